/*
 * Shows Get Info for a pin or a port connector, and lists the pins on a signal. DoPinInfoDialog is
 * the entry that sorts pins by kind: ports, signals and buses go to their own dialogs, the rest to
 * TPinInfoDialog. The pin dialogs hold a pointer to the current pin, which Next and Previous move,
 * and redraw their text from it. DoSigPinList works on a snapshot of the signal's pins and selects
 * the chosen one in the circuit.
 */
#include "modules/drawing/dialogs/pin_info_dialogs.h"

#include "modules/clients/circuit_notifications.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/attribute_list_dialog.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/dialogs/signal_info_dialogs.h"
#include "modules/drawing/naming/object_names.h"
#include "modules/drawing/queries/code_names.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/page_references.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/undo/undo.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

std::string NameOr(const AttrList& list, std::string_view otherwise) {
    const std::string_view name = AttrGetName(list);
    return std::string(name.empty() ? otherwise : name);
}

// A bus member is named as such whether or not it has a stub; for other pins the stub decides.
const char* VisibilityText(const TypePinRec& pin) {
    if (pin.direction == Orientation::BusMember) return "/Bus Internal";
    return IsStubless(pin.direction) ? "/Invisible" : "/Visible";
}

class TPinInfoDialog : public OkCancelDialog {
public:
    explicit TPinInfoDialog(PinRec& pin)
        : pin_(&pin), locked_(EditingLocked(*pin.device->circuit, true)) {}

private:
    // Runs at the start and again whenever pin_ changes, so everything shown for a pin is read
    // here afresh, including visible_.
    void Fill() override {
        const TypePinRec& typePin = *pin_->TypePin();
        const SignalRec* inner = PinSignalInSubCircuit(*pin_);
        visible_ = !pin_->flags.Has(PinFlag::NumberHidden);
        CTLTITLESET(res::kPinInfoTitle, "Information on device %s pin %s",
                    NameOr(pin_->device->attributes, "Unnamed"), typePin.name);
        CTLTITLESET(res::kPinInfoOrdinal, "Pin Ordinal Number: %d", pin_->index);
        CTLTITLESET(res::kPinInfoType,
                    "Pin Type: " + PinTypeName(typePin.pinType) + VisibilityText(typePin));
        CTLTITLESET(res::kPinInfoInternal,
                    inner ? "Associated internal signal: " + NameOr(inner->attributes, "Unnamed")
                          : "No associated internal signal");
        CTLTITLESET(res::kPinInfoNumber, pin_->numberText);
        CtlEnabledSet(res::kPinInfoNumber, !locked_);
        CtlEnabledSet(res::kInfoAttributes, !locked_);
        FocusAndSelect(res::kPinInfoNumber);
    }
    void Shown() override { FocusAndSelect(res::kPinInfoNumber); }

    void Refresh() override {
        // A pin without a stub shows the box clear and disabled, whatever visible_ holds.
        const bool drawn = !IsStubless(pin_->TypePin()->direction);
        CtlEnabledSet(res::kPinInfoVisible, drawn && !locked_);
        CtlCheckedSet(res::kPinInfoVisible, drawn && visible_);
    }

    // Writes back the number and its visibility, but only when one of them changed and the circuit
    // isn't locked. Undo is cleared just for a real change.
    void StoreNumber() {
        const std::string number = EditText(res::kPinInfoNumber, kMaxPinNumberLength);
        // visible_ and NumberHidden are opposites, so being unequal means unchanged: a number
        // shown before and now has true against false. With the box cleared it is false against
        // false, and the pin is stored.
        const bool same =
            number == pin_->numberText && visible_ != pin_->flags.Has(PinFlag::NumberHidden);
        if (locked_ || same) return;
        SetPinNumberText(*pin_, number,
                         {.show = visible_, .notify = true, .mode = RedrawMode::Invalidate});
        UndoClear(*pin_->device->circuit);
    }

    void Changed(int id, const ControlInfo&) override {
        if (id == res::kPinInfoVisible) visible_ = !visible_;
        if (id == res::kInfoAttributes) {
            // The attribute editor returns the pin to go on with, which may be another record, so
            // the old pointer is replaced before filling again.
            pin_ = &EditPinAttributes(*pin_);
            Fill();
        } else if (id == res::kPinInfoNext || id == res::kPinInfoPrevious) {
            // Must come before pin_ moves, since Fill then overwrites the edit field with the next
            // pin's number.
            StoreNumber();
            pin_ = &PinAfter(*pin_, id == res::kPinInfoNext ? 1 : -1);
            Fill();
        }
    }

    bool Accept() override {
        StoreNumber();
        return true;
    }

    PinRec* pin_;
    bool locked_;
    bool visible_ = true;
};

class TPortConnDialog : public OkCancelDialog {
public:
    explicit TPortConnDialog(PinRec& pin) : pin_(&pin) {}

private:
    // Port indexes count from 1, so 0 or less means that no parent pin is tied to this one. The
    // parent device's type is preferred, and the circuit's owning type serves when there is no
    // parent device. An index without a pin gives an empty name.
    std::string ParentPinName() const {
        if (pin_->portIndex <= 0) return "None";
        const CircuitRec& circuit = *pin_->device->circuit;
        const DevTypeRec* owner =
            circuit.parentDevice ? &circuit.parentDevice->Type() : circuit.owningType;
        if (!owner) {
            // A design's own ports have no parent; a circuit below one must have an owner.
            if (!circuit.IsDesign()) RecordDialogError(DialogError::PortWithoutOwner, pin_->device);
            return "";
        }
        const TypePinRec* parent = owner->Pin(pin_->portIndex);
        return parent ? parent->name : "";
    }

    // All the text is built here rather than in Fill, so moving pin_ in Changed is enough to show
    // the next pin.
    void Refresh() override {
        const TypePinRec& typePin = *pin_->TypePin();
        const bool several = pin_->device->PinCount() > 1;
        CTLTITLESET(res::kPortInfoTitle, "Information on port connector " +
                                             NameOr(pin_->device->attributes, "Unnamed") +
                                             (several ? " pin " + typePin.name : ""));
        CTLTITLESET(res::kPortInfoParent, "Associated parent pin: " + ParentPinName());
        CTLTITLESET(res::kPortInfoType,
                    "Pin type of parent pin: " +
                        PinTypeName(static_cast<PinType>(PinTypeIsInput(typePin.pinType))) +
                        VisibilityText(typePin));
        // With a single pin there is nowhere to step to.
        CtlEnabledSet(res::kPortInfoNext, several);
        CtlEnabledSet(res::kPortInfoPrevious, several);
    }
    void Changed(int id, const ControlInfo&) override {
        // Every control other than Next steps back.
        pin_ = &PinAfter(*pin_, id == res::kPortInfoNext ? 1 : -1);
    }

    PinRec* pin_;
};

class TSigPinList : public OkCancelDialog {
public:
    TSigPinList(SignalRec& signal, const DeviceRec* preselected, bool goTo)
        : signal_(signal),
          preselected_(preselected),
          goTo_(goTo),
          pins_(Snapshot(PinsOfNet(signal))) {}

    // Stays null unless OK is accepted with a pin selected.
    PinRec* chosen = nullptr;

private:
    void Fill() override {
        CTLTITLESET(res::kPinListSignal, NameOr(signal_.attributes, "unnamed"));
        int row = 0;
        for (PinRec* pin : pins_) {
            // A pin of a non-part device is listed by the name of its type, other pins by their
            // own name. A page reference, if there is one, follows in brackets.
            std::string line = IsNonPartDevice(pin) ? pin->device->type->name : PinNameText(*pin);
            if (const std::string place = FormatDevicePageRef(*pin->device); !place.empty())
                line += "(" + place + ")";
            CTLLISTITEMADD(res::kPinListPins, row, line);
            if (pin->device == preselected_) CTLLISTITEMSELECTEDSET(res::kPinListPins, row);
            ++row;
        }
        // Without Go To the list is for reading only: OK is disabled, and a double click does
        // nothing either.
        CtlEnabledSet(res::kOk, goTo_);
    }
    void Changed(int, const ControlInfo& info) override {
        if (info.doubleClick && goTo_) PressOk();
    }
    bool Accept() override {
        // NthOrNull counts from 1 and rows from 0, so row 2 asks for item 3. With no selection, -1
        // becomes 0, which is no item, and chosen is left null; the dialog still closes.
        if (PinRec** pin = NthOrNull(pins_, SelectedRow(res::kPinListPins) + 1)) chosen = *pin;
        return true;
    }

    SignalRec& signal_;
    const DeviceRec* preselected_;
    bool goTo_;
    std::vector<PinRec*> pins_;
};

}  // namespace

void DoPinInfoDialog(PinRec& pin, bool goTo) {
    // The dialogs below follow both pointers without testing them.
    if (!pin.device || !pin.TypePin())
        return RecordDialogError(DialogError::PinWithoutDevice, &pin);
    // The order of the tests matters: port connectors are taken out first, and page connectors are
    // kept from the signal dialogs. A non-part pin without a signal falls through to the plain pin
    // dialog.
    if (IsPortConnector(&pin)) return DoPortConnDialog(pin);
    if (IsNonPartDevice(&pin) && !IsPageConnector(&pin) && pin.signal) {
        return pin.signal->IsBus() ? DoBusInfoDialog(*pin.signal)
                                   : DoSignalDialog(*pin.signal, goTo);
    }
    DeviceRec& device = *pin.device;
    // A locked circuit can be looked at and closed with OK, but then no notice is sent and undo is
    // kept.
    if (!TPinInfoDialog(pin).Ask(res::kPinInfoDialog) || EditingLocked(*device.circuit, true))
        return;
    SxmNotifyDevice(mSxmNotENVIR, device, device.circuit);
    UndoClear(*device.circuit);
}

void DoPortConnDialog(PinRec& pin) { TPortConnDialog(pin).Ask(res::kPortInfoDialog); }

bool DoSigPinList(SignalRec& signal, const DeviceRec* preselected, bool goTo) {
    TSigPinList dialog(signal, preselected, goTo);
    if (!dialog.Ask(res::kPinListDialog) || !dialog.chosen) return false;
    Record* target = dialog.chosen;
    // A device with a single pin is selected as a whole; with more pins, the pin itself is
    // selected.
    if (dialog.chosen->device->PinCount() <= 1) target = dialog.chosen->device;
    SelectObject(*target, RedrawMode::Invalidate, {.clearFirst = true, .bringIntoView = true});
    return true;
}

}  // namespace drawing
