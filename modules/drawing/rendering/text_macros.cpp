/*
 * Expands the macros of a free text in one pass from left to right. ExpandMiscText copies
 * characters into a bounded block; at a sign it asks the expander for that sign for a value and
 * for the number of characters to skip. Values come from the circuit, its page, the print pass,
 * the clock or the design's fields. An inserted value is not scanned again, so a macro inside a
 * field's value stays as written.
 */
#include "modules/drawing/rendering/text_macros.h"

#include <algorithm>

#include "core/strings/ascii.h"
#include "core/util/date_time.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/text/text_list.h"
#include "modules/drawing/windows/drawing_window.h"

namespace drawing {
namespace {

// Holds references, so it must not outlive the call that builds it.
struct Source {
    const CircuitRec& circuit;
    int page;
    const PrintPass& print;
};

// Zero or less counts as not set: without a print page number, $PRINTPAGENUM on page 3 gives 3.
std::string NumberOr(int number, int otherwise) {
    return std::to_string(number > 0 ? number : otherwise);
}

std::string PrintedPage(const Source& s) { return NumberOr(s.print.pageNumber, s.page); }

std::string ShortDate(int64_t time) { return UTLDATE(DateForm::Short, time); }

std::string FileName(const Source& s) {
    const std::string_view name = AttrListGetByNum(s.circuit.design->attributes, kFieldCctName);
    // An empty or absent field falls back to the circuit's title.
    return name.empty() ? GetCircuitTitle(s.circuit) : std::string(name);
}

std::string PageTitle(const Source& s) {
    const PageRec* page = s.circuit.Page(s.page);
    // A missing page gives an empty value, so the macro vanishes instead of staying as written.
    return page ? page->title : "";
}

// The first that matches counts, whatever follows it.
constexpr struct {
    // A keyword that begins another must stand after it. With PRINTPAGENUM first, $PRINTPAGENUMBER
    // would give the number followed by BER.
    std::string_view keyword;
    std::string (*value)(const Source&);
} kKeywords[] = {
    {"PAGENUM", [](const Source& s) { return std::to_string(s.page); }},
    {"NUMPAGES", [](const Source& s) { return std::to_string(s.circuit.PageCount()); }},
    {"PRINTPAGENUMBER", PrintedPage},
    {"PRINTPAGENUM", PrintedPage},
    {"PRINTNUMPAGES",
     [](const Source& s) { return NumberOr(s.print.pageCount, s.circuit.PageCount()); }},
    {"DATENOW", [](const Source&) { return ShortDate(TimeStampNow()); }},
    {"TIMENOW", [](const Source&) { return UTLTIME(TimeStampNow()); }},
    {"DATECREATED", [](const Source& s) { return ShortDate(s.circuit.creationTime); }},
    {"TIMECREATED", [](const Source& s) { return UTLTIME(s.circuit.creationTime); }},
    {"DATEMODIFIED", [](const Source& s) { return ShortDate(s.circuit.modificationTime); }},
    {"TIMEMODIFIED", [](const Source& s) { return UTLTIME(s.circuit.modificationTime); }},
    {"CIRCUITNAME", [](const Source& s) { return GetCircuitTitle(s.circuit); }},
    {"FILENAME", FileName},
    {"PAGETITLE", PageTitle},
};

struct Macro {
    size_t length;  // Without its sign.
    std::string value;
};

// Case matters, and no separator is needed after a keyword: on page 3, $PAGENUMx becomes 3x.
std::optional<Macro> ExpandDollarMacro(const Source& source, std::string_view rest) {
    for (const auto& [keyword, value] : kKeywords) {
        if (rest.starts_with(keyword)) return Macro{keyword.size(), value(source)};
    }
    return std::nullopt;
}

// The name is the whole run of letters and digits, so &Rev2 looks for Rev2 and does not fall back
// to Rev. An unknown or overlong name yields no macro and is left as written.
std::optional<Macro> ExpandAmpersandMacro(const Source& source, std::string_view rest) {
    const auto inName = [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); };
    const std::string_view name(rest.begin(), std::find_if_not(rest.begin(), rest.end(), inName));
    if (name.empty() || name.size() > kMaxNameLength) return std::nullopt;
    const AttrEntry* entry = AttrObjFindEntry(source.circuit, name);
    if (!entry) return std::nullopt;
    return Macro{name.size(), entry->value};
}

}  // namespace

std::optional<std::string> ExpandMiscText(const CircuitRec& circuit, const MiscTextRec& text,
                                          const PrintPass& print) {
    const Source source{circuit, text.page, print};
    TextBlock result(kMaxValueLength + 1);
    for (std::string_view rest = text.text; !rest.empty();) {
        const std::string_view first = rest.substr(0, 1);
        rest.remove_prefix(1);
        std::optional<Macro> macro;
        if (first == "$") macro = ExpandDollarMacro(source, rest);
        if (first == "&") macro = ExpandAmpersandMacro(source, rest);
        // A sign without a macro is copied alone and the scan goes on right behind it: on page 3,
        // $$PAGENUM becomes $3. If the block is full, the part built so far is dropped.
        if (!result.Append(macro ? macro->value : first)) return std::nullopt;
        if (macro) rest.remove_prefix(macro->length);
    }
    return result.Text();
}

}  // namespace drawing
