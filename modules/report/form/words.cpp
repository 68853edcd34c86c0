/*
 * Ties each word of a form's top level to its kind and to the function that carries it out. The
 * interpreter finds a word through TopLevelWords and calls its act with the reader just after the
 * word. The act takes what belongs to the word, then changes the current context, writes to the
 * report or starts a listing. What it leaves unread is treated as more of the form and may be
 * printed, so even words without effect have to read their arguments.
 */
#include "modules/report/form/words.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "core/strings/bounded_string.h"
#include "core/util/date_time.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/listing/listings.h"
#include "modules/report/lists/list_statements.h"
#include "modules/report/lists/object_values.h"
#include "modules/report/lists/signal_sources.h"
#include "modules/report/run/report_run.h"
#include "resources/report/ids.h"

namespace report {
namespace {

using Context = ReportContext;
using enum Word::Kind;

constexpr size_t kShortText = 63;
constexpr size_t kLongText = 255;
constexpr size_t kLongestPinTypeWord = 15;
constexpr int kRowsForNoLimit = 32000;

// Settings of one kind

template <Option option, bool on>
void Switch(ReportRun& run, FormReader& /*form*/) {
    run.Context().options.Set(option, on);
}

// The option keeps the wish, but the list is combined only if it is already sorted. On an unsorted
// list, $COMBDEVSON sets the option and leaves the list uncombined.
template <ListKind kind, Option option, bool on>
void Combine(ReportRun& run, FormReader& /*form*/) {
    run.Context().options.Set(option, on);
    ItemList& list = run.Context().List(kind);
    list.combined = on && list.sorted;
}

// An argument that gives no number leaves the setting as it was, unlike SetText, where a missing
// argument empties it.
template <int Context::* setting>
void SetNumber(ReportRun& run, FormReader& form) {
    if (const auto number = run.NumberArgument(form)) run.Context().*setting = *number;
}

template <auto setting, size_t capacity>
void SetText(ReportRun& run, FormReader& form) {
    run.Context().*setting = run.Argument(form, capacity).value_or("");
}

// The argument is read and dropped; left in the reader, it would end up in the report as text.
template <size_t capacity>
void IgnoreArgument(ReportRun& run, FormReader& form) {
    run.Argument(form, capacity);
}

// The interpreter still applies the word's kind: a Setting such as $QUIT keeps its statement from
// writing a newline, a Field such as $PAGEINFO does not.
void DoNothing(ReportRun& /*run*/, FormReader& /*form*/) {}

// No listing writes lines or events, but their formats may set the offsets of the sequences.
void IgnoreFormat(ReportRun& run, FormReader& form) { CompileFormat(run, form); }

// Settings of their own

void SetRows(ReportRun& run, FormReader& form) {
    if (const auto rows = run.NumberArgument(form)) {
        // A number of 0 or -5 becomes 32000, while 1 stays 1.
        run.Context().rowsPerPage = *rows < 1 ? kRowsForNoLimit : *rows;
    }
}

void SetSignalPinFormat(ReportRun& run, FormReader& form) {
    Context& context = run.Context();
    context.signalPinFormat = CompileFormat(run, form);
    // The kind of device name follows the signal pin format; $DEVPINFORMAT stores its format
    // without touching it.
    context.pinNameKind = context.signalPinFormat.deviceNameKind;
}

void SetBothPinFormats(ReportRun& run, FormReader& form) {
    SetSignalPinFormat(run, form);
    run.Context().devicePinFormat = run.Context().signalPinFormat;
}

// Words are replaced in order, so a statement with two tokens changes the first two and keeps the
// rest. Longer tokens are cut to 15 characters.
void SetPinTypeWords(ReportRun& run, FormReader& form) {
    for (std::string& word : run.Context().pinTypeWords) {
        form.SkipBlanks();
        if (form.AtStatementEnd()) return;
        word = form.TakeToken().substr(0, kLongestPinTypeWord);
    }
    form.SkipBlanks();
    // Text after the last word goes to the report. The interpreter writes no newline after a
    // Setting, so this function adds one, but only when there was such text.
    if (form.AtStatementEnd()) return;
    while (!form.AtStatementEnd()) run.writer.Write(form.TakeCharacter());
    run.writer.Newline();
}

// The attribute may be given with an & or as a plain argument. Without either, the sequence is
// cleared rather than kept.
void SetPinSequence(ReportRun& run, FormReader& form) {
    form.SkipBlanks();
    run.Context().pinSequenceAttr =
        form.Take("&") ? form.TakeAttributeName() : run.Argument(form, kMaxNameLength).value_or("");
}

// $USERNUM and $ATTRNUM share the template and the counter, so starting one ends the other: both
// the placeholder and the attribute are emptied here, and the caller sets its own afterwards. The
// counter is read from the whole start text, not from the template, which is cut to
// kMaxNameLength.
void StartNumbering(Context& context, const std::string& start) {
    context.userNumPlaceholder.clear();
    context.userNumAttr.clear();
    context.userNumTemplate = start.substr(0, kMaxNameLength);
    context.userNumCounter = STRDEC2BIN(start);
}

void SetUserNumbering(ReportRun& run, FormReader& form) {
    form.SkipBlanks();
    const std::string placeholder = form.TakeToken();
    form.SkipBlanks();
    StartNumbering(run.Context(), form.TakeName());
    // Has to follow StartNumbering, which would clear it.
    run.Context().userNumPlaceholder = placeholder.substr(0, kMaxNameLength);
}

void SetAttributeNumbering(ReportRun& run, FormReader& form) {
    StartNumbering(run.Context(), run.Argument(form, kMaxNameLength).value_or(""));
    form.SkipBlanks();
    if (form.Take("&")) run.Context().userNumAttr = form.TakeAttributeName();
}

void SetHierarchy(ReportRun& run, FormReader& form) {
    using enum HierarchyMode;
    static constexpr struct {
        std::string_view word;
        HierarchyMode mode;
    } kModes[] = {{"$FLATDOWN", FlatDown},     {"$FLAT", Flat},         {"$CIRCUIT", Circuit},
                  {"$TOPCIRCUIT", TopCircuit}, {"$PUREDOWN", PureDown}, {"$PURE", Pure}};
    // A reference into the context: if the statement names no mode, the checks below still run on
    // the mode in force.
    HierarchyMode& mode = run.Context().hierarchyMode;
    form.SkipBlanks();
    if (const auto* named = form.TakeWord(kModes)) mode = named->mode;

    CircuitRec* design = run.Context().design;
    if (!design) return;
    // A flat design packages each sub-circuit as one part, so it is reported as its top level.
    if (SxmInfo(design, info::kFlatMode)) mode = TopCircuit;
    // Tested after the step above, so $FLAT on a flat design has already become TopCircuit and
    // passes, while $FLAT or $FLATDOWN on a pure design is reported as a failure.
    if ((mode == Flat || mode == FlatDown) && SxmInfo(design, info::kPureMode)) {
        run.problems.Fail(Problem::FlatReportOfPureDesign, res::kNoFlatReportOfPureDesign);
    }
}

void SetUnselectedPins(ReportRun& run, FormReader& form) {
    static constexpr struct {
        std::string_view word;
        Option option;
        bool on;
    } kSwitches[] = {{"$ON", Option::ListUnselectedPins, true},
                     {"$OFF", Option::ListUnselectedPins, false},
                     {"$WARN", Option::WarnOfUnselectedPins, true},
                     {"$NOWARN", Option::WarnOfUnselectedPins, false}};
    // One statement may hold several words. Listing and warning are separate options, so $ON $WARN
    // turns both on, while after $ON $OFF the later word wins. Characters that start no known word
    // are dropped here to keep them out of the report.
    while (!form.AtStatementEnd()) {
        if (const auto* word = form.TakeWord(kSwitches)) {
            run.Context().options.Set(word->option, word->on);
        } else {
            form.TakeCharacter();
        }
    }
}

// Fields

template <ListKind kind>
void WriteCount(ReportRun& run, FormReader& /*form*/) {
    const ItemList& list = run.Context().List(kind);
    // Combined items count once for each group: five items in two groups give 2 when combined and
    // 5 when not.
    run.writer.WriteNumber(list.combined ? list.GroupCount() : std::ssize(list.Items()));
}

void WritePinCount(ReportRun& run, FormReader& /*form*/) {
    // An empty value means that there is no count, which differs from a count of 0: both print 0,
    // but only the empty one brings a warning.
    const std::optional<int> pins = run.Context().pinsListed;
    if (!pins) run.problems.Warn(Problem::PinCountWithoutListing, res::kNoPinListing);
    run.writer.WriteNumber(pins.value_or(0));
}

void WriteChangeCount(ReportRun& run, FormReader& /*form*/) {
    CircuitRec* circuit = run.Context().circuit;
    run.writer.WriteNumber(circuit ? SxmInfo(circuit, info::kRevision) : 0);
}

// In English, whatever the user's language: other programs read these.
void WriteNow(ReportRun& run, const char* format) {
    const std::time_t now = UTLTIMEGET();
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    // put_time follows the strftime codes: at five past two in the afternoon, $TIME gives the hour
    // as 02 and $EDIFDATE gives it as 14.
    text << std::put_time(&local, format);
    run.writer.Write(text.str());
}

void WriteShortName(ReportRun& run, FormReader& /*form*/) {
    run.writer.Write(ShortCircuitName(run));
}

// The word itself is printed, so it stays visible in the report, and each caller passes a Problem
// of its own.
void WriteObsolete(ReportRun& run, std::string_view word, Problem problem) {
    run.writer.Write(word);
    run.problems.Warn(problem, res::kObsoleteWords);
}

// Makes a lambda without captures, which converts to the plain function pointer that Word holds.
// The variadic parameter lets an action contain commas.
#define ACT(...) [](ReportRun& run, [[maybe_unused]] FormReader& form) { __VA_ARGS__; }

// The kind decides who ends the line: the interpreter writes no newline after a statement with a
// Setting or a Listing, but does after one of plain text and Fields. Some words are two names for
// one setting: $ROWS and $LINESUSED, $COLUMNS and $LINEWIDTH, $DEVPINFORMAT and $SIGNALFORMAT.
// $DEVCOUNT, $PINCOUNT, $PAGE and $MAXITEMSPERLINE are also words of a device line, where the
// device listing reads them itself, so a change here does not reach them there.
constexpr Word kWords[] = {
    // States, files and designs.
    {"$SAVESTATE", Setting, ACT(run.PushContext())},
    {"$RESTORESTATE", Setting, ACT(run.PopContext())},
    {"$QUIT", Setting, DoNothing},
    {"$CREATEREPORT", Setting, CreateReport},
    {"$CLOSEREPORT", Setting, ACT(run.writer.CloseFile())},
    {"$NEWPAGE", Setting, ACT(run.writer.PageBreak())},
    {"$FOLDER", Setting, SetFolder},
    {"$OPENCIRCUIT", Setting, OpenCircuit},
    {"$CLOSECIRCUIT", Setting, ACT(run.CloseDesign())},

    // The page and its lines.
    {"$ROWS", Setting, SetRows},
    {"$LINESUSED", Setting, SetRows},
    {"$COLUMNS", Setting, SetNumber<&Context::lineWidth>},
    {"$LINEWIDTH", Setting, SetNumber<&Context::lineWidth>},
    {"$PAGELENGTH", Setting, SetNumber<&Context::pageLength>},
    {"$SPACE", Setting, SetNumber<&Context::columnSpacing>},
    {"$MAXITEMSPERLINE", Setting, SetNumber<&Context::maxItemsPerLine>},
    {"$FILESUFFIX", Setting, SetText<&Context::fileSuffix, kLongText>},
    {"$FILECREATOR", Setting, IgnoreArgument<kLongText>},
    {"$CONTSTART", Setting, SetText<&Context::contStart, kLongText>},
    {"$CONTEND", Setting, SetText<&Context::contEnd, kLongText>},
    {"$ITEMSEPARATOR", Setting, SetText<&Context::itemSeparator, kShortText>},
    {"$LINETERMINATOR", Setting, IgnoreArgument<kMaxNameLength>},

    // Names, values and pins.
    {"$BLANKREPLACE", Setting, SetText<&Context::blankReplace, kShortText>},
    {"$UNNAMEDDEVS", Setting, SetText<&Context::unnamedDeviceText, kMaxNameLength>},
    {"$UNNAMEDSIGS", Setting, SetText<&Context::unnamedSignalText, kMaxNameLength>},
    {"$HIERNAMESEPARATOR", Setting,
     ACT(run.SetHierarchySeparator(run.Argument(form, kShortText).value_or("")))},
    {"$USERNUM", Setting, SetUserNumbering},
    {"$ATTRNUM", Setting, SetAttributeNumbering},
    {"$AUTONUMBER", Setting, SetNumber<&Context::autoNumberLimit>},
    {"$PINTYPEFORMAT", Setting, SetPinTypeWords},
    {"$SIGPINFORMAT", Setting, SetSignalPinFormat},
    {"$DEVPINFORMAT", Setting, ACT(run.Context().devicePinFormat = CompileFormat(run, form))},
    {"$SIGNALFORMAT", Setting, ACT(run.Context().devicePinFormat = CompileFormat(run, form))},
    {"$PINFORMAT", Setting, SetBothPinFormats},
    {"$LINEFORMAT", Setting, IgnoreFormat},
    {"$EVENTFORMAT", Setting, IgnoreFormat},
    {"$DEVPINSEQUENCE", Setting, SetPinSequence},
    {"$SIGSOURCE", Setting, ACT(ReadSource(run, form, SourceKind::Signal))},
    {"$PINSIGSOURCE", Setting, ACT(ReadSource(run, form, SourceKind::Pin))},
    {"$DESIGNSIGSOURCE", Setting, ACT(ReadDesignSources(run, form, SourceKind::Signal))},
    {"$DESIGNPINSIGSOURCE", Setting, ACT(ReadDesignSources(run, form, SourceKind::Pin))},

    // Modes and switches.
    {"$HIERARCHY", Setting, SetHierarchy},
    {"$UNSELECTEDPINS", Setting, SetUnselectedPins},
    {"$COMBDEVSON", Setting, Combine<ListKind::Devices, Option::CombineDevices, true>},
    {"$COMBDEVSOFF", Setting, Combine<ListKind::Devices, Option::CombineDevices, false>},
    {"$COMBSIGSON", Setting, Combine<ListKind::Signals, Option::CombineSignals, true>},
    {"$COMBSIGSOFF", Setting, Combine<ListKind::Signals, Option::CombineSignals, false>},
    {"$COMBPINSON", Setting, Switch<Option::CombinePins, true>},
    {"$COMBPINSOFF", Setting, Switch<Option::CombinePins, false>},
    {"$ONEPINSON", Setting, Switch<Option::OnePins, true>},
    {"$ONEPINSOFF", Setting, Switch<Option::OnePins, false>},
    {"$ALIGNCOLSON", Setting, Switch<Option::AlignColumns, true>},
    {"$ALIGNCOLSOFF", Setting, Switch<Option::AlignColumns, false>},
    {"$TABFIELDSON", Setting, Switch<Option::TabFields, true>},
    {"$TABFIELDSOFF", Setting, Switch<Option::TabFields, false>},
    {"$REPEATITEMON", Setting, Switch<Option::RepeatItem, true>},
    {"$REPEATITEMOFF", Setting, Switch<Option::RepeatItem, false>},
    {"$CONTREPEATON", Setting, Switch<Option::RepeatLineHead, true>},
    {"$CONTREPEATOFF", Setting, Switch<Option::RepeatLineHead, false>},
    {"$NULLSIGSON", Setting, Switch<Option::NullSignals, true>},
    {"$NULLSIGSOFF", Setting, Switch<Option::NullSignals, false>},
    {"$UNCONNPINSON", Setting, Switch<Option::UnconnectedPins, true>},
    {"$UNCONNPINSOFF", Setting, Switch<Option::UnconnectedPins, false>},
    {"$EDIFNAMESON", Setting, Switch<Option::EdifNames, true>},
    {"$EDIFNAMESOFF", Setting, Switch<Option::EdifNames, false>},
    {"$INCLUDEPORTSON", Setting, Switch<Option::IncludePorts, true>},
    {"$INCLUDEPORTSOFF", Setting, Switch<Option::IncludePorts, false>},
    {"$CONVPRIMSON", Setting, DoNothing},
    {"$CONVPRIMSOFF", Setting, DoNothing},

    // The lists.
    {"$SORT", Setting, Sort},
    {"$FIND", Setting, Find},
    {"$CHECK", Setting, Check},
    {"$ASSIGNNAMES", Setting, ACT(AssignNames(run, form, NameKind::Name))},
    {"$ASSIGNINSTNAMES", Setting, ACT(AssignNames(run, form, NameKind::Instance))},
    {"$DEVICES", Listing, ListDevices},
    {"$SIGNALS", Listing, ListSignals},

    // Fields.
    {"$COL", Field, ACT(run.writer.GoToColumn(run.NumberArgument(form).value_or(0)))},
    {"$NEWLINE", Field, ACT(run.writer.Newline())},
    {"$SIGCOUNT", Field, WriteCount<ListKind::Signals>},
    {"$DEVCOUNT", Field, WriteCount<ListKind::Devices>},
    {"$PINCOUNT", Field, WritePinCount},
    {"$CHANGECOUNT", Field, WriteChangeCount},
    {"$DATE", Field, ACT(WriteNow(run, "%A, %B %d, %Y"))},
    {"$TIME", Field, ACT(WriteNow(run, "%I:%M %p"))},
    {"$EDIFDATE", Field, ACT(WriteNow(run, "%Y %B %d %H %M %S"))},
    {"$PAGE", Field, ACT(run.writer.WriteNumber(run.writer.PageNumber()))},
    {"$FILENAME", Field, ACT(run.writer.Write(NameOf(run.Context().circuit)))},
    {"$DESIGNNAME", Field, WriteShortName},
    {"$CIRCUITNAME", Field, WriteShortName},
    {"$TYPECOUNT", Field, ACT(WriteObsolete(run, "$TYPECOUNT", Problem::ObsoleteTypeCount))},
    {"$ATTRIBUTES", Field, ACT(WriteObsolete(run, "$ATTRIBUTES", Problem::ObsoleteAttributes))},
    {"$PAGEINFO", Field, DoNothing},
};

#undef ACT

}  // namespace

// The table has static storage, so the span stays valid for the whole program.
std::span<const Word> TopLevelWords() { return kWords; }

}  // namespace report
