/*
 * Carries out the timing window's commands for options, finding a row and setting the time. Each
 * command runs a dialog and, if it was accepted, takes the result from it and changes the record
 * or the simulation itself; the dialogs leave both alone. The two that ask for text share
 * OneFieldDialog.
 */
#include "modules/timing/dialogs/window_dialogs.h"

#include <algorithm>

#include "core/strings/names.h"
#include "modules/clients/simulator_interface.h"
#include "modules/timing/dialogs/modal_dialog.h"
#include "modules/timing/rows/binding.h"
#include "modules/timing/view/timing_window.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

constexpr SimTime kProposedRetainSpan = 1000;
constexpr size_t kMaxPattern = 40;

// Edits copies of the two settings. A retain span of 0 stands for keeping only what is displayed,
// so span_ and retainsMore_ are held apart: switching to that choice and back brings the last
// valid span back.
class TWvxOptions : public ModalDialog {
public:
    TWvxOptions(SimTime retainSpan, bool shortNames)
        : span_(retainSpan), retainsMore_(retainSpan > 0), shortNames_(shortNames) {}

    SimTime RetainSpan() const { return retainsMore_ ? span_ : 0; }
    bool ShortNames() const { return shortNames_; }

    void WINCONTROL(int id, const ControlInfo& info) override {
        switch (id) {
            case res::kOk: return Accept();
            case res::kCancel: return Close(false);
            case res::kRetainDisplayed:
            case res::kRetainFor: return ChooseRetention(id == res::kRetainFor);
            case res::kHierarchicalNames:
            case res::kSimpleNames: shortNames_ = id == res::kSimpleNames; return CTLRADIOSET(id);
            case res::kRetainTime:
                // Text that is no valid span is passed over quietly here; Accept reads the field
                // again and complains.
                if (info.focusChange && !info.focusGained) ReadSpan();
                return;
            default: return;
        }
    }

private:
    void Shown() override {
        CTLRADIOSET(shortNames_ ? res::kSimpleNames : res::kHierarchicalNames);
        ChooseRetention(retainsMore_);
    }

    // Also rewrites the field from span_, which wipes out invalid text. If there is no span yet,
    // it proposes 1000.
    void ChooseRetention(bool more) {
        retainsMore_ = more;
        CTLRADIOSET(more ? res::kRetainFor : res::kRetainDisplayed);
        CtlEnabledSet(res::kRetainTime, more);
        if (!more) return;
        if (span_ == 0) span_ = kProposedRetainSpan;
        CTLTITLESET(res::kRetainTime, "%ld", span_);
        StartTypingIn(res::kRetainTime);
    }

    // Accepts 1 up to kMaxRetainSpan; anything else leaves span_ as it was.
    bool ReadSpan() {
        const SimTime span = StrToLong(CTLTITLEGET(res::kRetainTime));
        if (span <= 0 || span > kMaxRetainSpan) return false;
        span_ = span;
        return true;
    }

    void Accept() {
        // The field counts only while its choice is active, so bad text can't block the other one.
        // If 500 was the last valid span, typing 0 brings the alert and then 500 again.
        if (!retainsMore_ || ReadSpan()) return Close(true);
        AlertRes(res::kInvalidRetainTime);
        ChooseRetention(true);
    }

    SimTime span_;  // The last valid one.
    bool retainsMore_;
    bool shortNames_;
};

// A dialog that asks for one line of text.
class OneFieldDialog : public ModalDialog {
public:
    // What was typed; nothing if the user cancelled.
    std::optional<std::string> Ask() {
        // Run also answers false when the dialog could not be made, which callers see as a cancel.
        if (!Run(definitionId_)) return std::nullopt;
        return CTLTITLEGET(field_);
    }

protected:
    OneFieldDialog(int definitionId, int field) : definitionId_(definitionId), field_(field) {}

private:
    void Shown() override { StartTypingIn(field_); }

    int definitionId_;
    int field_;
};

class TWvxFind : public OneFieldDialog {
public:
    explicit TWvxFind(const TTIMINGREC& record)
        : OneFieldDialog(res::kFindDialog, res::kFindPattern), record_(record) {}

    // The first row whose name matches the pattern, without regard to case; groups' members are
    // not searched. Null for an empty pattern or none found.
    TDISPSIG* FindDispSignal(std::string_view pattern) const {
        if (pattern.empty()) return nullptr;
        // A longer pattern is matched by its first 40 characters only.
        pattern = pattern.substr(0, kMaxPattern);
        for (const auto& row : record_.rows) {
            if (STRCOMPAREPATTERN(pattern, row->name, LetterCase::Ignore)) return row.get();
        }
        return nullptr;
    }

private:
    const TTIMINGREC& record_;
};

class TForceEvlClear : public OneFieldDialog {
public:
    TForceEvlClear() : OneFieldDialog(res::kSetTimeDialog, res::kNewTime) {}
};

}  // namespace

void OptionsCommand(TimingParent& window) {
    TTIMINGREC& record = window.Timing();
    TimingFlags& flags = record.design.timing.flags;
    TWvxOptions dialog(record.retainSpan, flags.Has(TimingFlag::ShortNames));
    if (!dialog.Run(res::kOptionsDialog)) return;
    // Only a real difference marks the design as changed.
    if (dialog.RetainSpan() != record.retainSpan) {
        record.retainSpan = dialog.RetainSpan();
        MarkDesignChanged(record);
    }
    if (dialog.ShortNames() != flags.Has(TimingFlag::ShortNames)) {
        // Flipped before the rows are bound again and laid out, so that both steps run under the
        // new setting.
        flags.Toggle(TimingFlag::ShortNames);
        UnconfirmAllDispSigs(record);
        RebindDispSigs(record);
        window.Relayout();
    }
}

void FindCommand(TimingParent& window) {
    TWvxFind dialog(window.Timing());
    const auto pattern = dialog.Ask();
    if (!pattern || pattern->empty()) return;
    TDISPSIG* row = dialog.FindDispSignal(*pattern);
    // The old selection is given up only once a row has been found.
    if (!row) return AlertRes(res::kNothingFound);
    SelectAllRows(window.Timing(), false);
    row->selected = true;
    window.ShowRow(*row);
    window.RepaintPanes();
}

void SetTimeCommand(TimingParent& window) {
    if (const auto text = TForceEvlClear().Ask()) {
        // A negative time is raised to 0, so -5 restarts the simulation at 0.
        EvlClear(&window.Timing().design, std::max(StrToLong(*text), 0), EvlClearMode::Reset);
    }
}

}  // namespace timing
