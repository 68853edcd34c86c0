/*
 * Shows the first selected pin of the current part and writes edits back when exactly one pin is
 * selected. Changes made elsewhere only mark the window stale, and the next idle step while it is
 * visible reloads the controls through Refresh. Typed text goes the other way through Commit,
 * which runs on Enter, on a list or kind button, when the focus leaves, on closing and on request
 * from outside. Commit has to come before the selection moves or the controls are reloaded: it
 * writes to whichever pin is selected at that moment, and a reload overwrites the text.
 */
#include "modules/symboleditor/pins/pin_info_window.h"

#include <algorithm>
#include <utility>

#include "core/strings/bounded_string.h"
#include "framework/dialogs/message_box.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/part/edit_record.h"
#include "modules/symboleditor/part/environment.h"
#include "modules/symboleditor/pins/shared_window.h"
#include "platform/application.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

constexpr int kMaxPinSteps = 200;

// The order is that of the rows in the type list: WinCreateDone adds the names in it, and
// ShowPinType and ChoosePinType use a row's index as the index here. A pin of type Bus has no row.
constexpr struct {
    const char* name;
    PinType type;
} kPinTypes[] = {
    {"Input", PinType::Input},
    {"Output", PinType::Output},
    {"TriState", PinType::ThreeState},
    {"BiDirectional", PinType::Bidirectional},
    {"Open Collector", PinType::OpenCollector},
    {"Open Emitter", PinType::OpenEmitter},
    {"Tied High", PinType::High},
    {"Tied Low", PinType::Low},
    {"Latched Input", PinType::LatchedInput},
    {"Latched Output", PinType::LatchedOutput},
    {"Clocked Input", PinType::ClockedInput},
    {"Clocked Output", PinType::ClockedOutput},
    {"Clock Input", PinType::ClockInput},
    {"No Connection", PinType::NoConnect},
};

constexpr struct {
    int id;
    PinKind kind;
} kKindButtons[] = {
    {res::kInfoNormal, PinKind::Pin},
    {res::kInfoBus, PinKind::Bus},
    {res::kInfoBusInternal, PinKind::BusMember},
};

constexpr int kListButtons[] = {res::kInfoPromote, res::kInfoDemote, res::kInfoCollect,
                                res::kInfoDelete,  res::kInfoTop,    res::kInfoBottom};

bool IsField(int id) {
    return id == res::kInfoName || id == res::kInfoNumber || id == res::kInfoLength;
}

// Null unless exactly one pin is selected: with three selected, an edit has no single target and
// the callers do nothing. `part` may be null.
PinEntry* OnlySelectedPin(const TDEVICEEDITREC* part) {
    return part && part->pins.SelectedCount() == 1 ? part->pins.FirstSelected() : nullptr;
}

bool Confirm(std::string_view title, std::string_view text) {
    return MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::OkCancel, 1, title, text) == MsgAnswer::Ok;
}

bool DeleteSelectedPins(TDEVICEEDITREC& part) {
    const PinChain& pins = part.pins.Entries();
    const bool anyPort = std::any_of(pins.begin(), pins.end(),
                                     [](const auto& pin) { return pin->selected && pin->isPort; });
    // Both questions come before anything is touched, so a refusal leaves the list and the canvas
    // as they were.
    if (!Confirm("", "OK to delete pins.")) return false;
    if (anyPort && !Confirm("Delete Ports", "OK to delete pins associated with circuit ports.")) {
        return false;
    }
    part.pins.DeleteSelected([&](PinEntry& pin) {
        if (pin.shape) part.canvas->Drawing().Destroy(*pin.shape);
    });
    return true;
}

void Convert(PinEntry& pin, PinKind kind) {
    pin.kind = kind;
    // The type alone tells a stored bus from a pin.
    if (kind != PinKind::Bus && pin.pinType == PinType::Bus) pin.pinType = PinType::Input;
}

// False if nothing was done.
bool EditList(TDEVICEEDITREC& part, int button) {
    PinList& pins = part.pins;
    switch (button) {
        case res::kInfoPromote: pins.MoveSelectedUp(); return true;
        case res::kInfoDemote: pins.MoveSelectedDown(); return true;
        case res::kInfoCollect: pins.MoveSelected(PinList::Place::AtFirstSelected); return true;
        case res::kInfoTop: pins.MoveSelected(PinList::Place::Top); return true;
        case res::kInfoBottom: pins.MoveSelected(PinList::Place::Bottom); return true;
        case res::kInfoDelete: return DeleteSelectedPins(part);
        default: break;
    }
    PinEntry* pin = OnlySelectedPin(&part);
    // A placed pin keeps its kind, since a shape is bound to an entry of its own kind.
    // EnableControls disables these buttons by the same test.
    for (const auto& [id, kind] : kKindButtons) {
        if (id != button || !pin || pin->HasShape()) continue;
        Convert(*pin, kind);
        return true;
    }
    return false;
}

class TInfoWin final : public WinWindow {
public:
    TInfoWin()
        : WinWindow(ThisModule(), nullptr, EWINLAYER::Palette, EWINNAVIGATE::NoDefaultButton) {}

    void MarkStale() { stale_ = true; }
    void Refresh();
    void Commit();

    void WinCreateDone() override;
    void WINIDLEEXPIRY() override;
    void WINCONTROL(int id, const ControlInfo& info) override;
    void WinKey(KeyPress key) override;
    void WinFocusGiven() override;
    void WINFOCUSTAKEN() override;
    void WinClose() override;

private:
    void ShowPin(const PinEntry* pin);
    void ShowPinType(const PinEntry* pin);
    void EnableControls(const TDEVICEEDITREC* part);
    void FocusLastField();
    void ChoosePinType(TDEVICEEDITREC& part);

    int lastField_ = res::kInfoName;
    bool hasFocus_ = false;
    bool focusPending_ = false;
    // Starts true, so that Commit writes nothing until the controls have been filled once.
    bool stale_ = true;
};

void TInfoWin::WinCreateDone() {
    for (const auto& item : kPinTypes) CTLLISTITEMADD(res::kInfoType, kListEnd, item.name);
    WinIdleStart();
}

void TInfoWin::WINIDLEEXPIRY() {
    // The request is used up even if the focus has gone again or a field already has it, so it
    // can't take effect at some later idle step.
    if (std::exchange(focusPending_, false) && hasFocus_ && !IsField(CTLFRONTGET())) {
        FocusLastField();
    }
    if (stale_ && WINISVISIBLE()) Refresh();
}

// With several pins selected, the values of the first are shown but can't be edited, because
// EnableControls asks for a single pin.
void TInfoWin::Refresh() {
    stale_ = false;
    const TDEVICEEDITREC* part = CurrentPart();
    ShowPin(part ? part->pins.FirstSelected() : nullptr);
    EnableControls(part);
    if (hasFocus_) FocusLastField();
}

void TInfoWin::ShowPin(const PinEntry* pin) {
    CTLTITLESET(res::kInfoName, pin ? pin->name : "");
    CTLTITLESET(res::kInfoNumber, pin ? pin->number : "");
    CTLTITLESET(res::kInfoLength, pin ? std::to_string(pin->LengthInGrid()) : "");
    CtlCheckedSet(res::kInfoPort, pin && pin->isPort);
    CtlCheckedSet(res::kInfoPlaced, pin && pin->HasShape());
    for (const auto& [id, kind] : kKindButtons) {
        CtlVisibleSet(id, pin != nullptr);
        if (pin && pin->kind == kind) CTLRADIOSET(id);
    }
    ShowPinType(pin);
}

// Rows that don't match are cleared one by one, so that a null pin or a type without a row leaves
// nothing selected in the list.
void TInfoWin::ShowPinType(const PinEntry* pin) {
    int index = 0;
    for (const auto& item : kPinTypes) {
        if (pin && pin->pinType == item.type) {
            CTLLISTITEMSELECTEDSET(res::kInfoType, index);
        } else if (CTLLISTITEMISSELECTED(res::kInfoType, index)) {
            CTLLISTITEMSELECTEDCLEAR(res::kInfoType, index);
        }
        ++index;
    }
}

void TInfoWin::EnableControls(const TDEVICEEDITREC* part) {
    const PinEntry* pin = OnlySelectedPin(part);
    for (const int id : {res::kInfoName, res::kInfoNumber, res::kInfoType}) {
        CtlEnabledSet(id, pin != nullptr);
    }
    // The length belongs to the shape, so an unplaced pin has none to edit.
    CtlEnabledSet(res::kInfoLength, pin && pin->HasShape());
    for (const auto& button : kKindButtons) CtlEnabledSet(button.id, pin && !pin->HasShape());
    if (pin) CtlVisibleSet(res::kInfoType, pin->kind != PinKind::Bus);
    for (const int id : kListButtons) CtlEnabledSet(id, part && part->pins.SelectedCount() > 0);
}

// The remembered field may be disabled for the new pin: after Enter in the length of a placed pin,
// an unplaced one gets the focus in its name. If the name is disabled too, the focus stays where
// it is. The whole text is selected so that typing replaces it.
void TInfoWin::FocusLastField() {
    const int field = CTLISENABLED(lastField_) ? lastField_ : res::kInfoName;
    if (!CTLISENABLED(field)) return;
    CTLFRONTSET(field);
    CTLEDITTEXTSELECT(field, 0, kTextEnd);
}

void TInfoWin::Commit() {
    TDEVICEEDITREC* part = CurrentPart();
    PinEntry* pin = OnlySelectedPin(part);
    // While stale, the controls may still show another pin than the one now selected, and its text
    // would go into the wrong entry.
    if (stale_ || !pin) return;

    const std::string name = CTLTITLEGET(res::kInfoName);
    const std::string number = CTLTITLEGET(res::kInfoNumber);
    const int steps = StrToLong(CTLTITLEGET(res::kInfoLength));
    const bool lengthDiffers = pin->HasShape() && steps != pin->LengthInGrid();
    // Returning before the checks keeps the window from beeping when it is left without an edit.
    if (name == pin->name && number == pin->number && !lengthDiffers) return;
    // All checks precede the first assignment, so refused input changes nothing in the pin. The
    // pin itself is left out of the name check, or changing its number alone would be refused. An
    // empty name is refused, as it is never unique.
    if ((lengthDiffers && (steps < 1 || steps > kMaxPinSteps)) || name.size() > kMaxNameLength ||
        number.size() > kMaxPinNumberLength || !IsPinNameUnique(part->pins.Entries(), name, pin)) {
        return platform::Beep();
    }

    pin->name = name;
    pin->number = number;
    if (lengthDiffers) part->canvas->Drawing().SetPinLength(*pin->shape, steps);
    if (pin->HasShape()) part->canvas->Drawing().RefreshPin(*pin->shape);
    part->PinsEdited();
}

void TInfoWin::ChoosePinType(TDEVICEEDITREC& part) {
    PinEntry* pin = OnlySelectedPin(&part);
    const auto index = CTLLISTSELECTEDFIRSTINDEX(res::kInfoType);
    if (!pin || !index) return;
    // The list already shows the new choice, so after the beep the stored type is selected again.
    if (pin->kind == PinKind::Bus || pin->isPort) {
        platform::Beep();
        return ShowPinType(pin);
    }
    pin->pinType = kPinTypes[*index].type;
    part.partChanged = true;
}

void TInfoWin::WINCONTROL(int id, const ControlInfo& info) {
    if (IsField(id)) {
        // A report that a field lost the focus does not count, or the field left behind could
        // replace the one just entered.
        if (!info.focusChange || info.focusGained) lastField_ = id;
        return;
    }
    lastField_ = res::kInfoName;
    TDEVICEEDITREC* part = CurrentPart();
    if (!part) return;
    if (id == res::kInfoType) return ChoosePinType(*part);

    // The refresh that follows would drop what has been typed.
    Commit();
    if (EditList(*part, id)) part->PinsEdited();
}

void TInfoWin::WinKey(KeyPress key) {
    TDEVICEEDITREC* part = CurrentPart();
    if (key.code != kKeyEnter || !part) return;
    Commit();
    using Step = PinList::Step;
    // Enter goes to the next pin, Shift+Enter to the previous, Control+Enter to the last and
    // Control+Shift+Enter to the first.
    const Step backwards = key.control ? Step::First : Step::Previous;
    const Step forwards = key.control ? Step::Last : Step::Next;
    part->pins.KeySelect(key.shift ? backwards : forwards);
    // Fast typing may go on before the next idle step.
    Refresh();
}

void TInfoWin::WinFocusGiven() {
    hasFocus_ = true;
    // Not at once: when a click in a field brought the focus, the field takes it itself, and the
    // window would take it back from there once it is active.
    focusPending_ = true;
}

void TInfoWin::WINFOCUSTAKEN() {
    // Cleared before the commit, so that a Refresh from here on doesn't pull the focus back.
    hasFocus_ = false;
    Commit();
}

// The window is only hidden. Being stale, it ignores later Commit calls until it has been
// refreshed.
void TInfoWin::WinClose() {
    Commit();
    MarkStale();
    WINHIDE();
}

SharedWindow<TInfoWin> infoWindow;

}  // namespace

void ShowPinInfo() {
    // High over the part, just left of the parts palette.
    const WinPlacement besidePalettes{.left = {EWINPOS::KeepSize},
                                      .top = {EWINPOS::Percent, 12},
                                      .right = LeftOfPalettes(190 * kUnitsPerPixel),
                                      .bottom = {EWINPOS::KeepSize}};
    if (TInfoWin* window = infoWindow.Show(res::kPinInfoWindow, besidePalettes)) window->Refresh();
}

void MarkPinInfoStale() {
    if (TInfoWin* window = infoWindow.Get()) window->MarkStale();
}

void CommitPinInfo() {
    if (TInfoWin* window = infoWindow.Get()) window->Commit();
}

void PinInfoSuspend(bool resuming) { infoWindow.Suspend(resuming); }

void PinInfoDestroy() { infoWindow.Destroy(); }

}  // namespace symboleditor
