/*
 * Supplies the ready-made report forms and carries the user's choice into the context that will
 * run them. Signal, device and type reports have one form for each separator, while each SPICE
 * netlist has a single form. The forms are written in the language of form files, a statement to a
 * line, and the lines end in LF as FormReader needs.
 */
#include "modules/report/form/built_in_forms.h"

#include "modules/report/run/report_context.h"

namespace report {
namespace {

// Each by separator: blank, tab, columns.
constexpr std::string_view kSignalForms[] = {
    "$CREATEREPORT($CIRCUITNAME.SIG) $PROMPT\n"
    "$AUTONUMBER(3)\n"
    "$ASSIGNNAMES $SIGNALS\n"
    "$ASSIGNNAMES $DEVICES\n"
    "$SORT $SIGNALS $SIGNAME\n"
    "$SIGNALS$SIGNAME $PINS\n",

    "$CREATEREPORT($CIRCUITNAME.SIG) $PROMPT\n"
    "$AUTONUMBER(3)\n"
    "$ITEMSEPARATOR(^I)\n"
    "$ASSIGNNAMES $DEVICES\n"
    "$ASSIGNNAMES $SIGNALS\n"
    "$SORT $SIGNALS $SIGNAME\n"
    "$SIGNALS$SIGNAME^I$PINS\n",

    "$CREATEREPORT($CIRCUITNAME.SIG) $PROMPT\n"
    "$AUTONUMBER(3)\n"
    "$ALIGNCOLSON\n"
    "$ASSIGNNAMES $DEVICES\n"
    "$ASSIGNNAMES $SIGNALS\n"
    "$SORT $SIGNALS $SIGNAME\n"
    "$SIGNALS$SIGNAME$COL(18)$PINS\n",
};

// The second form separates with ^I, which the form reader turns into a tab: 'I' is 73 and '@' is
// 64, which leaves 9. The third has $COL(18) in the separator's place.
constexpr std::string_view kDeviceForms[] = {
    "$CREATEREPORT($CIRCUITNAME.KZD) $PROMPT\n"
    "$COMBDEVSON\n"
    "$ASSIGNNAMES $DEVICES\n"
    "$SORT $DEVICES $DEVNAME\n"
    "$DEVICES$DEVNAME $TYPENAME\n",

    "$CREATEREPORT($CIRCUITNAME.KZD) $PROMPT\n"
    "$COMBDEVSON\n"
    "$ITEMSEPARATOR(^I)\n"
    "$ASSIGNNAMES $DEVICES\n"
    "$SORT $DEVICES $DEVNAME\n"
    "$DEVICES$DEVNAME^I$TYPENAME\n",

    "$CREATEREPORT($CIRCUITNAME.KZD) $PROMPT\n"
    "$COMBDEVSON\n"
    "$ALIGNCOLSON\n"
    "$ASSIGNNAMES $DEVICES\n"
    "$SORT $DEVICES $DEVNAME\n"
    "$DEVICES$DEVNAME$COL(18)$TYPENAME\n",
};

// These sort by $TYPENAME, and $SORT comes before $ASSIGNNAMES, the other way round than in the
// device forms. A line has three fields, so the third form needs a second column, 24.
constexpr std::string_view kTypeForms[] = {
    "$CREATEREPORT($CIRCUITNAME.TYP) $PROMPT\n"
    "$COMBDEVSON\n"
    "$SORT $DEVICES $TYPENAME\n"
    "$ASSIGNNAMES $DEVICES\n"
    "$DEVICES$TYPENAME $COUNT $DEVNAME\n",

    "$CREATEREPORT($CIRCUITNAME.TYP) $PROMPT\n"
    "$ITEMSEPARATOR(^I)\n"
    "$COMBDEVSON\n"
    "$SORT $DEVICES $TYPENAME\n"
    "$ASSIGNNAMES $DEVICES\n"
    "$DEVICES$TYPENAME^I$COUNT^I$DEVNAME\n",

    "$CREATEREPORT($CIRCUITNAME.TYP) $PROMPT\n"
    "$ALIGNCOLSON\n"
    "$COMBDEVSON\n"
    "$SORT $DEVICES $TYPENAME\n"
    "$ASSIGNNAMES $DEVICES\n"
    "$DEVICES$TYPENAME$COL(18)$COUNT$COL(24)$DEVNAME\n",
};

// $CHECK asks about a list only if it has items, so the $FIND before it picks the devices that
// lack the Spice field. The $FIND after it has no condition, which brings the other devices back.
// These checks stand before $CREATEREPORT so that the user can cancel before a file is opened.
constexpr std::string_view kCommercialSpiceForm =
    "$CHECK(This form file is only valid with FLAT designs) $PURE $PHYSICAL\n"
    "$FIND $DEVICES $NOT &Spice\n"
    "$CHECK(Spice field missing in one or more devices!) $DEVICES\n"
    "$DEVPINSEQUENCE &PinSequence\n"
    "$FIND $DEVICES\n"
    "$CREATEREPORT($DESIGNNAME.CIR) $PROMPT\n"
    "$COMBDEVSOFF\n"
    "$ASSIGNNAMES $SIGNALS\n"
    "$DEVPINSEQUENCE &PinSequence\n"
    "$DESIGNNAME   $DATE   $TIME\n"
    "$SORT $DEVICES $DEVNAME\n"
    "$DEVPINFORMAT $SIGNAME\n"
    "&Spice\n"
    ".PROBE\n"
    "$DEVICES$DEVNAME &(Spice.Pre) $PINS &Spice\n"
    ".END\n";

// Pins are written as $SIGSEQ(0) here, not as $SIGNAME, and the signals are sorted by $SIGSOURCE
// before $SIGNAME. The checks come first for the same reason as above.
constexpr std::string_view kBerkeleySpiceForm =
    "$CHECK(This form file is only valid with FLAT designs) $PURE $PHYSICAL\n"
    "$FIND $DEVICES $NOT &Spice\n"
    "$CHECK(Spice field missing in one or more devices!) $DEVICES\n"
    "$FIND $DEVICES\n"
    "$SIGSOURCE(0)\n"
    "$DEVPINSEQUENCE &PinSequence\n"
    "$CREATEREPORT($DESIGNNAME.IN) $PROMPT\n"
    "$COMBDEVSOFF\n"
    "$ASSIGNNAMES $SIGNALS\n"
    "$DESIGNNAME   $DATE   $TIME\n"
    "$DEVPINFORMAT $SIGSEQ(0)\n"
    "$SORT $SIGNALS $SIGSOURCE $SIGNAME\n"
    "$SORT $DEVICES $DEVNAME\n"
    "&Spice\n"
    "$DEVICES$DEVHIERNAME $PINS &Spice\n"
    ".END\n";

// The separator's enum value is the index, so the forms in each array must keep the order of
// Separator: Columns is 2 and takes the third. The SPICE types ignore it.
std::string_view FormOf(const GeneratorChoice& choice) {
    const auto separator = static_cast<size_t>(choice.separator);
    switch (choice.type) {
        case ReportType::Devices: return kDeviceForms[separator];
        case ReportType::Types: return kTypeForms[separator];
        case ReportType::CommercialSpice: return kCommercialSpiceForm;
        case ReportType::BerkeleySpice: return kBerkeleySpiceForm;
        case ReportType::Signals: break;
    }
    return kSignalForms[separator];
}

}  // namespace

// The options that the dialog disables for a type do not reach it: without its null signals, a
// SPICE netlist would lose nodes.
std::string PrepareBuiltInForm(const GeneratorChoice& choice, ReportContext& context) {
    // IsSpice compares by enum order, so a new type placed after CommercialSpice would also skip
    // these settings.
    if (!choice.IsSpice()) {
        context.options.Set(Option::NullSignals, choice.includeNullSignals);
        context.options.Set(Option::CombinePins, choice.combinePins);
        // At most one of these two is on; a blank separator turns both off, whatever the context
        // held before.
        context.options.Set(Option::TabFields, choice.separator == Separator::Tab);
        context.options.Set(Option::AlignColumns, choice.separator == Separator::Columns);
        context.lineWidth = choice.lineWidth;
        context.rowsPerPage = choice.linesPerPage;
    }
    return std::string(FormOf(choice));
}

}  // namespace report
