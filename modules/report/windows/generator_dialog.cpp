#include "modules/report/windows/generator_dialog.h"

#include "core/strings/bounded_string.h"
#include "framework/dialogs/centred_dialog.h"
#include "resources/report/ids.h"

namespace report {

TQXReportDialog::Outcome TQXReportDialog::Run() {
    if (WINCREATERES(res::kGeneratorDialog) != EWINWINDOW::Created) return outcome_;
    CTLTITLESET(res::kLineWidth, "%d", choice_.lineWidth);
    CTLTITLESET(res::kLinesPerPage, "%d", choice_.linesPerPage);
    UpdateControls();
    WinRunCentred(*this);
    return outcome_;
}

void TQXReportDialog::UpdateControls() {
    CTLRADIOSET(res::kTypeSignals + static_cast<int>(choice_.type));
    CTLRADIOSET(res::kSeparatorBlank + static_cast<int>(choice_.separator));
    CTLRADIOSET(choice_.includeNullSignals ? res::kNullSignalsOn : res::kNullSignalsOff);
    CTLRADIOSET(choice_.combinePins ? res::kCombinePinsOn : res::kCombinePinsOff);
    for (int id = res::kSeparatorBlank; id <= res::kLinesPerPage; ++id) {
        const bool forSignalsOnly = id >= res::kNullSignalsOn && id <= res::kCombinePinsOff;
        CtlEnabledSet(id,
                      forSignalsOnly ? choice_.type == ReportType::Signals : !choice_.IsSpice());
    }
}

void TQXReportDialog::WINCONTROL(int id, const ControlInfo& /*info*/) {
    if (id == res::kGeneratorOk) {
        ReadNumber(res::kLineWidth, 3, choice_.lineWidth);
        ReadNumber(res::kLinesPerPage, 2, choice_.linesPerPage);
        return End(Outcome::BuiltIn);
    }
    if (id == res::kGeneratorCancel) return End(Outcome::Cancelled);
    if (id == res::kGeneratorFormFile) return End(Outcome::FormFile);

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

// A text that is no number in range is ignored.
void TQXReportDialog::ReadNumber(int id, int least, int& number) const {
    const int32_t typed = StrToLong(CTLTITLEGET(id));
    if (typed >= least && typed <= INT16_MAX) number = typed;
}

void TQXReportDialog::End(Outcome outcome) {
    outcome_ = outcome;
    WinDestroy();
}

}  // namespace report
