/*
 * Runs the modal dialog that sets up a built-in report and tells its caller how the user left it.
 * Each click on a radio button goes through WINCONTROL into choice_, and UpdateControls then
 * redraws the buttons from choice_, so the two stay in step. The two number fields are read only
 * when OK is pressed, and a bad one keeps the window open. Several steps compute with control ids,
 * so the order of the ids in the resources matters.
 */
#include "modules/report/windows/generator_dialog.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "core/strings/resource_string.h"
#include "framework/dialogs/centred_dialog.h"
#include "framework/dialogs/message_box.h"
#include "resources/report/ids.h"

namespace report {
namespace {

// Trims spaces, then requires from_chars to use up the rest: " 80 " gives 80, while "80x", "8 0",
// "+80" and a number too large for int give nothing. A minus sign is accepted here, and
// ReadNumber's lower bound refuses the result.
std::optional<int> WholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

TQXReportDialog::Outcome TQXReportDialog::Run() {
    // Without a window, outcome_ still has its initial value, Cancelled.
    if (WINCREATERES(res::kGeneratorDialog) != EWINWINDOW::Created) return outcome_;
    CTLTITLESET(res::kLineWidth, "%d", choice_.lineWidth);
    CTLTITLESET(res::kLinesPerPage, "%d", choice_.linesPerPage);
    UpdateControls();
    WinRunCentred(*this);
    return outcome_;
}

void TQXReportDialog::UpdateControls() {
    // The radio buttons of a group need consecutive ids in the order of the enumerators;
    // WINCONTROL subtracts the same base to get back from id to value.
    CTLRADIOSET(res::kTypeSignals + static_cast<int>(choice_.type));
    CTLRADIOSET(res::kSeparatorBlank + static_cast<int>(choice_.separator));
    CTLRADIOSET(choice_.includeNullSignals ? res::kNullSignalsOn : res::kNullSignalsOff);
    CTLRADIOSET(choice_.combinePins ? res::kCombinePinsOn : res::kCombinePinsOff);
    // Walks all ids from the first separator to the lines per page, so these must be consecutive.
    // The null signal and pin options are open for the Signals type alone, the others for every
    // type that is not SPICE.
    for (int id = res::kSeparatorBlank; id <= res::kLinesPerPage; ++id) {
        const bool forSignalsOnly = id >= res::kNullSignalsOn && id <= res::kCombinePinsOff;
        CtlEnabledSet(id,
                      forSignalsOnly ? choice_.type == ReportType::Signals : !choice_.IsSpice());
    }
}

void TQXReportDialog::WINCONTROL(int id, const ControlInfo& /*info*/) {
    if (id == res::kGeneratorOk) {
        // The second field is read only if the first is good, so the user gets one complaint at a
        // time. With 80 and 1, the width 80 is already stored when the 1 is refused.
        if (ReadNumber({res::kLineWidth, 3, res::kBadLineWidth}, choice_.lineWidth) &&
            ReadNumber({res::kLinesPerPage, 2, res::kBadLinesPerPage}, choice_.linesPerPage)) {
            End(Outcome::BuiltIn);
        }
        return;
    }
    if (id == res::kGeneratorCancel) return End(Outcome::Cancelled);
    if (id == res::kGeneratorFormFile) return End(Outcome::FormFile);

    // Only upper bounds are tested, so the groups' ids must ascend in this order, and the buttons
    // must be dealt with above. An id past the last group changes nothing in choice_.
    if (id <= res::kTypeBerkeleySpice) {
        choice_.type = static_cast<ReportType>(id - res::kTypeSignals);
    } else if (id <= res::kSeparatorColumns) {
        choice_.separator = static_cast<Separator>(id - res::kSeparatorBlank);
    } else if (id <= res::kNullSignalsOff) {
        choice_.includeNullSignals = id == res::kNullSignalsOn;
    } else if (id <= res::kCombinePinsOff) {
        choice_.combinePins = id == res::kCombinePinsOn;
    }
    UpdateControls();
}

// A disabled field is left as it is. Any other text must be one whole number in range: the user
// hears what is wrong and the field keeps the focus.
bool TQXReportDialog::ReadNumber(const NumberField& field, int& number) {
    if (!CTLISENABLED(field.id)) return true;
    // The upper bound is 32767: 32768 fits an int but is refused, and number keeps its old value.
    if (const std::optional<int> typed = WholeNumber(CTLTITLEGET(field.id));
        typed && *typed >= field.least && *typed <= INT16_MAX) {
        number = *typed;
        return true;
    }
    MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Report Generator", "%s",
             STRRES(WINMODULE(), field.complaint));
    CTLFRONTSET(field.id);
    // With the whole text selected, the next key typed replaces it.
    CTLEDITTEXTSELECT(field.id, 0, kTextEnd);
    return false;
}

void TQXReportDialog::End(Outcome outcome) {
    // Must be set before the window goes, since Run returns it once the window's loop ends.
    outcome_ = outcome;
    WinDestroy();
}

}  // namespace report
