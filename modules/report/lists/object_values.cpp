#include "modules/report/lists/object_values.h"

#include "core/strings/ascii.h"
#include "core/strings/format.h"
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/run/problems.h"
#include "modules/report/run/report_context.h"
#include "resources/report/ids.h"

namespace report {
namespace {

// Letters become capitals, and any other character outside digits and the underscore becomes its
// three-digit code between underscores. An underscore that is already there is shared, so "a+b"
// gives "A_043_B" and "a++" gives "A_043_043_".
std::string EdifName(std::string_view name) {
    std::string converted;
    for (const char c : name) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_') {
            converted += AsciiUpper(c);
        } else {
            if (!converted.ends_with('_')) converted += '_';
            // The cast keeps codes above 127 positive where char is signed.
            converted += StrFormat("%03d_", static_cast<unsigned char>(c));
        }
    }
    return converted;
}

std::string WithBlanksReplaced(std::string_view name, std::string_view replacement) {
    std::string replaced;
    for (const char& c : name) replaced += c == ' ' ? replacement : std::string_view(&c, 1);
    return replaced;
}

}  // namespace

std::string NameOf(Record* object, NameKind kind) {
    if (!object) return {};
    if (kind == NameKind::Hierarchical) return std::string(SxmInfo(object, info::kHierName));
    return std::string(SxmInfo(object, kind == NameKind::Name ? info::kName : info::kInstName));
}

std::string TypeNameOf(Record* device) {
    const DeviceRec* placed = SourceDeviceOf(device);
    if (!placed || !placed->type) return std::string(SxmInfo(device, info::kTypeName));
    const DevTypeRec& type = placed->type->master ? *placed->type->master : *placed->type;
    return type.name;
}

bool ReportedAsOnePart(const Record* device) {
    constexpr int kReportAsOne = 0x1;
    // "1" and "3" give true, "2" gives false and "8" gives true; an empty value or one of two
    // characters, such as "12", gives false.
    const std::string digit = AttributeOf(device, "Restrict");
    if (digit.size() != 1) return false;
    // Any other character than a digit of the three bits stands for all of them.
    if (digit[0] < '0' || digit[0] > '7') return true;
    return ((digit[0] - '0') & kReportAsOne) != 0;
}

std::string NameOf(const ReportItem& item, NameKind kind) {
    return NameOf(item.object, item.sourceNumber > 0 ? NameKind::Name : kind);
}

std::string AttributeOf(const Record* object, std::string_view name) {
    if (!object || name.empty()) return {};
    return std::string(SxmAttrGetObjValueByName(*object, name).value_or(""));
}

std::string NameWithDefaults(const ReportContext& context, const ReportItem& item, NameKind kind) {
    std::string name = NameOf(item, kind);
    if (name.empty()) {
        name = As<AnyDevice>(item.object) ? context.unnamedDeviceText : context.unnamedSignalText;
    }
    if (context.options.Has(Option::EdifNames)) name = EdifName(name);
    return context.blankReplace ? WithBlanksReplaced(name, *context.blankReplace) : name;
}

std::string NumberedAttribute(ReportContext& context, const Record* object, std::string_view name) {
    // The counter moves on only when a number is really written, so objects that take none leave
    // no gap.
    const auto nextNumber = [&] {
        return NumberInTemplate(context.userNumTemplate, context.userNumCounter++);
    };
    std::string value = AttributeOf(object, name);
    // An object without the attribute still gets a number if this is the numbered attribute. The
    // test for an empty name keeps it from matching an attribute setting that is empty too.
    if (value.empty()) return !name.empty() && name == context.userNumAttr ? nextNumber() : value;
    // An empty placeholder would be found at position 0 of any value, and the number would
    // overwrite the first character.
    if (context.userNumPlaceholder.empty()) return value;
    const size_t place = value.find(context.userNumPlaceholder);
    return place == std::string::npos ? value : value.replace(place, 1, nextNumber());
}

std::string NumberInTemplate(std::string_view pattern, int number) {
    const std::string digits = std::to_string(number);
    // Cuts as many characters as the number has digits: "00000" and 42 give "00042". A number
    // longer than the template is written whole, so "00" and 123 give "123".
    pattern.remove_suffix(std::min(pattern.size(), digits.size()));
    return std::string(pattern) + digits;
}

std::string_view SideWord(Orientation side) {
    // Indexed by the numeric value of the orientation, so the words must stay in the order of that
    // enum. The check comes before the lookup.
    constexpr std::string_view kWords[] = {"N1", "S1", "W1", "E1", "??", "??",
                                           "??", "??", "N2", "S2", "W2", "E2"};
    return IsDeviceOrientation(side) ? kWords[static_cast<int>(side)] : "??";
}

std::vector<std::string> CommaItems(std::string_view value, size_t capacity, Problems& problems) {
    std::vector<std::string> items;
    while (!value.empty()) {
        // The last item has no comma after it; both calls of min then stop at the end of the
        // value.
        const size_t end = std::min(value.find(','), value.size());
        const std::string_view item = TrimSpace(value.substr(0, end));
        value.remove_prefix(std::min(end + 1, value.size()));
        // Length is measured after trimming, and an item of exactly the capacity still fits. Blank
        // items vanish, so "1, ,2" gives two items.
        if (item.size() > capacity) problems.Warn(Problem::ListItemTooLong, res::kOverflow);
        if (!item.empty()) items.emplace_back(item.size() > capacity ? "#" : item);
    }
    return items;
}

}  // namespace report
