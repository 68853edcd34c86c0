/*
 * Edits a copy of a trigger's settings and stores it on OK. Buttons change the copy at once and
 * Refresh shows the result, while the four text fields are not read until Commit. Commit checks
 * the times, replaces the trigger's settings, writes the design's triggers and resets this one.
 * Cancel drops the copy.
 */
#include "modules/simulator/dialogs/trigger_dialog.h"

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "modules/simulator/dialogs/modal_dialog.h"
#include "modules/simulator/engine/circuit_engine.h"
#include "modules/simulator/engine/set_up.h"
#include "modules/simulator/engine/text_reader.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/triggers/saved_triggers.h"
#include "modules/simulator/triggers/triggers.h"
#include "resources/simulator/ids.h"

namespace simulator {
namespace {

constexpr size_t kMaxTextLength = 100;
constexpr int32_t kBottomMargin = 12 * kUnitsPerPixel;

// The first of a group stands for every condition that has no button.
using ConditionButton = std::pair<int, Condition>;
constexpr ConditionButton kTimeButtons[] = {
    {res::kTimeAny, Condition::None},      {res::kTimeEvery, Condition::Every},
    {res::kTimeBefore, Condition::Less},   {res::kTimeAt, Condition::Equal},
    {res::kTimeAfter, Condition::Greater},
};
constexpr ConditionButton kDelayButtons[] = {
    {res::kDelayNone, Condition::None},
    {res::kDelayAfter, Condition::After},
    {res::kDelayStableLonger, Condition::Greater},
    {res::kDelayStableShorter, Condition::Less},
};

struct ActionBox {
    int id;
    EvlTriggerAction action;
    // Such a box is greyed out unless timingPresent is set.
    bool needsTiming = false;
};
constexpr ActionBox kActionBoxes[] = {
    {res::kTriggerBeep, EvlTriggerAction::Beep},
    {res::kTriggerStop, EvlTriggerAction::Stop},
    {res::kTriggerEnableNext, EvlTriggerAction::EnableNext},
    {res::kTriggerDisplayOn, EvlTriggerAction::TimingDisplayOn, true},
    {res::kTriggerDisplayOff, EvlTriggerAction::TimingDisplayOff, true},
    {res::kTriggerReferenceLine, EvlTriggerAction::ReferenceLine, true},
};

class TTriggerDLOG : public ModalDialog {
public:
    TTriggerDLOG(CircuitRec& design, TTRIG& trigger)
        : design_(design), trigger_(trigger), settings_(trigger.settings) {}

    void WinCreateDone() override {
        WINTITLESET("Simulation Trigger Setup for T%d", trigger_.number);
        CTLTITLESET(res::kTriggerEnableNext, "Enable T%d", trigger_.number + 1);
        CTLTITLESET(res::kTriggerNames, settings_.names);
        CTLTITLESET(res::kTriggerValues, settings_.values);
        CTLTITLESET(res::kTriggerTime, "%ld", settings_.timeValue);
        CTLTITLESET(res::kTriggerHold, "%ld", settings_.holdValue);
        // Has to come before StartIn below, which asks whether the time field has been enabled.
        Refresh();
        CutOffHiddenControls();
        StartIn(CTLISENABLED(res::kTriggerTime) ? res::kTriggerTime : res::kTriggerNames);
    }

    // OK closes the dialog even if Commit complained about a value; the old value then stays in
    // force.
    void WINCONTROL(int id, const ControlInfo&) override {
        if (id == res::kOk) Commit();
        if (id == res::kOk || id == res::kCancel) return Close();
        // The tables are searched for the control's id, and an id that is in none of them changes
        // nothing.
        for (const auto& [button, condition] : kTimeButtons) {
            if (id == button) settings_.timeCondition = condition;
        }
        for (const auto& [button, condition] : kDelayButtons) {
            if (id == button) settings_.delayCondition = condition;
        }
        for (const ActionBox& box : kActionBoxes) {
            if (id == box.id) settings_.actions.Toggle(box.action);
        }
        if (id == res::kTriggerEnabled) settings_.enabled = !settings_.enabled;
        Refresh();
    }

private:
    // Ends the window just below the Cancel button, so that controls placed further down in the
    // resource are out of view.
    void CutOffHiddenControls() {
        LRCT client = WINRECTCLIENTGET();
        client.bottom = CTLRECTOUTERGET(res::kCancel).bottom + kBottomMargin;
        WINMOVE(client);
    }

    // Selects the button for the condition and enables its field unless the first button is
    // chosen. A delay condition of Equal, for example, has no button: it shows as the first one
    // with the hold field disabled, yet stays in the settings until another button is pressed.
    void ShowCondition(std::span<const ConditionButton> buttons, Condition condition, int field) {
        int chosen = buttons.front().first;
        for (const auto& [button, itsCondition] : buttons) {
            if (itsCondition == condition) chosen = button;
        }
        CTLRADIOSET(chosen);
        CtlEnabledSet(field, chosen != buttons.front().first);
    }

    void Refresh() {
        ShowCondition(kTimeButtons, settings_.timeCondition, res::kTriggerTime);
        ShowCondition(kDelayButtons, settings_.delayCondition, res::kTriggerHold);
        CtlCheckedSet(res::kTriggerEnabled, settings_.enabled);
        for (const ActionBox& box : kActionBoxes) {
            const bool available = timingPresent || !box.needsTiming;
            CtlEnabledSet(box.id, available);
            // An unavailable action shows as unchecked but is not taken out of the settings, so OK
            // keeps it for when timing is present.
            CtlCheckedSet(box.id, available && settings_.actions.Has(box.action));
        }
    }

    // Tells the user about text that gives no number from 0 to INT32_MAX, and returns nothing for
    // it. The complaint must hold one %s, for that text.
    std::optional<SimTime> ReadTime(int field, const char* complaint) {
        const std::string text = CTLTITLEGET(field);
        const std::optional<SimTime> time = NumberInField(text, 0, INT32_MAX);
        if (!time) Inform("Setup Value Error", StrFormat(complaint, text));
        return time;
    }

    // A time that is of no use is left as it was; everything else is taken.
    void Commit() {
        const auto time =
            ReadTime(res::kTriggerTime,
                     "The setup value '%s' is not valid.  Please provide a valid number.");
        // An empty result does not equal 0, so a value already complained about gets no second
        // message. A zero is refused just for Every; with the other conditions it is stored.
        if (time == 0 && settings_.timeCondition == Condition::Every) {
            Warn("", EvlResString(res::kEveryZero));
        } else if (time) {
            settings_.timeValue = *time;
        }
        const auto hold = ReadTime(
            res::kTriggerHold, "The hold value '%s' is not valid.  Please provide a valid number.");
        // Falls back on the former hold value when the field could not be read.
        settings_.holdValue = hold.value_or(settings_.holdValue);
        // Longer text is cut without a message: of 130 characters the first 100 are kept.
        settings_.names = CTLTITLEGET(res::kTriggerNames).substr(0, kMaxTextLength);
        settings_.values = CTLTITLEGET(res::kTriggerValues).substr(0, kMaxTextLength);

        // The trigger must have its new settings before the two calls below, which write and reset
        // it.
        trigger_.settings = settings_;
        WriteTriggers(design_);
        ResetTrigger(design_, trigger_);
    }

    CircuitRec& design_;
    TTRIG& trigger_;
    TriggerSettings settings_;
};

}  // namespace

void TriggerCommand(CircuitRec& design, int number) {
    // That reads the saved triggers, which would otherwise be written over.
    EvlSetUpCircuit(design);
    // A reference into the design's engine, so the assignment below is remembered for the next
    // call with a number below 1.
    int& lastEdited = EngineOf(design).lastEditedTrigger;
    if (number >= 1) lastEdited = number;
    TTriggerDLOG(design, FindOrMakeTrigger(design, lastEdited)).Run(res::kTriggerDialog);
}

}  // namespace simulator
