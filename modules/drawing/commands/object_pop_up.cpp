/*
 * Shows a context menu for what was hit on a page and runs the item chosen from it. MenuFor picks
 * a menu resource and its table of rows; the tests in the rows enable the items, and the row whose
 * id comes back runs with the same hit. Rows differ in how they treat undo: some drop the history,
 * most text edits are wrapped as one step, and others pass an id to DoMenuCommand. A row fits only
 * a table whose menu guarantees the object or entry that it reads.
 */
#include "modules/drawing/commands/object_pop_up.h"

#include <span>

#include "core/util/scope_guard.h"
#include "framework/menus/menu.h"
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/frame_edits.h"
#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/commands/device_commands.h"
#include "modules/drawing/commands/menu_commands.h"
#include "modules/drawing/dialogs/attribute_list_dialog.h"
#include "modules/drawing/dialogs/bus_dialogs.h"
#include "modules/drawing/dialogs/pin_info_dialogs.h"
#include "modules/drawing/dialogs/settings_dialogs.h"
#include "modules/drawing/dialogs/single_attribute_dialog.h"
#include "modules/drawing/editing/pop_up.h"
#include "modules/drawing/editing/rotation.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/undo/undo_record.h"
#include "modules/drawing/windows/page_view.h"
#include "modules/drawing/windows/window_pairs.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

using Hit = const PopUpHit&;

constexpr ErrorCode kErrPopUpWithoutParent = 10769;

// Serves the device rows and the pin rows alike, so it needs an object that has a device.
DeviceRec& DeviceOf(Hit hit) { return *SourceDeviceOf(hit.object); }
PinRec& PinOf(Hit hit) { return *hit.object->as<PinRec>(); }

// When an item is available.

bool Always(Hit) { return true; }
bool Editable(Hit hit) { return !EditingLocked(hit.circuit, true); }
bool Closed(Hit hit) { return !DeviceSubCircuitOpen(DeviceOf(hit), false); }
bool EditableAndClosed(Hit hit) { return Editable(hit) && Closed(hit); }
// Leaves ignoreRestriction false, so a locked device stays shut here even with Control held,
// unlike in the menu bar.
bool Pushable(Hit hit) { return CanPushInto(DeviceOf(hit)); }
bool HasParent(Hit hit) { return hit.circuit.parentDevice != nullptr; }
bool FrameEditable(Hit hit) {
    return Editable(hit) && !hit.entry->flags.Has(AttrFlag::FrameLocked);
}

bool EditableBusPin(Hit hit) {
    // The type pin may be missing, so it is tested before its kind. On a device that is not a
    // part, only a port connector qualifies.
    const TypePinRec* typePin = PinOf(hit).TypePin();
    return typePin && typePin->pinType == PinType::Bus && Editable(hit) &&
           (!IsNonPartDevice(hit.object) || IsPortConnector(hit.object));
}

// What it does.

template <int command>
void AsInMenuBar(Hit) {
    // The hit is not passed on: the command works on the current page view, so hit.circuit has to
    // be the current circuit for the two to agree.
    DoMenuCommand(command);
}

// For changes that the undo history cannot follow.
template <auto action>
void WithoutUndo(Hit hit) {
    // Cleared first, because the circuit may no longer exist after the action.
    UndoClear(hit.circuit);
    action(hit);
}

template <auto action>
void AsUndoStep(Hit hit) {
    // The object is marked before the action touches it, and a commit that fails ends the call
    // before the action runs. Afterwards the object is added to the step in its new state, and
    // only then is the step closed.
    UndoOpen(hit.circuit, hit.page, UndoOperation::Attribute);
    MarkObjChanged(hit.circuit, *hit.object);
    if (!UndoCommit(hit.circuit)) return;
    action(hit);
    UndoAddObj(hit.circuit, *hit.object);
    UndoClearOpen(hit.circuit);
    MarkDesignChanged(hit.circuit, ChangeLevel::Graphics);
}

template <Orientation transform>
void TurnDevice(Hit hit) {
    RotateSelection(DeviceOf(hit), transform);
}

void EditAttributes(Hit hit) {
    // The history goes only when the dialog returns true; otherwise the earlier steps remain.
    if (SxmAttrObjDialog(*hit.object)) UndoClear(hit.circuit);
}

void EditName(Hit hit) {
    if (DoSingleAttrDialog(*hit.object, kFieldName)) UndoClear(hit.circuit);
}

void EditText(Hit hit) {
    if (DoSingleAttrDialog(*hit.object, hit.entry->number)) UndoClear(hit.circuit);
}

void JustifyText(Hit hit) {
    // frameIndex must be valid for the entry's frames. An empty result leaves both the text and
    // the history as they were.
    const auto alignment =
        DoOrientDialog(hit.entry->frames[static_cast<size_t>(hit.frameIndex)].alignment);
    if (!alignment) return;
    UndoClear(hit.circuit);
    AttrSetFrameAlign(*hit.object, *hit.entry, hit.frameIndex, *alignment, true);
    MarkDesignChanged(hit.circuit, ChangeLevel::Graphics);
}

void ShowPinInfo(Hit hit) { DoPinInfoDialog(PinOf(hit), true); }
void ShowBusPinInfo(Hit hit) { DoBusPinDialog(PinOf(hit)); }
void StepThroughPinAttributes(Hit hit) { EditPinAttributes(PinOf(hit)); }

void PopUp(Hit hit) {
    if (!PopUpToParent(hit.circuit)) ErrorSetCode(kErrPopUpWithoutParent);
}

void PushIntoHitDevice(Hit hit) { PushInto(DeviceOf(hit)); }
void PushIntoAtPin(Hit hit) { PushInto(DeviceOf(hit), PinOf(hit).index); }

// Hiding names the one frame that was hit, whereas ClearText passes no frame.
void HideText(Hit hit) { AttrRemoveObjField(*hit.object, *hit.entry, {.frame = hit.frameIndex}); }
void ClearText(Hit hit) { AttrRemoveObjField(*hit.object, *hit.entry); }
void DuplicateText(Hit hit) { AttrDuplicateFrame(*hit.object, *hit.entry, hit.frameIndex); }

template <bool anticlockwise>
void TurnText(Hit hit) {
    AttrTurnFrame(*hit.object, *hit.entry, hit.frameIndex, anticlockwise, true);
}

void ToggleFieldName(Hit hit) {
    // The flag is kept on the entry, not on the frame that was hit, and is switched before the
    // refresh so that the refresh sees the new value.
    hit.entry->flags.Toggle(AttrFlag::ShowFieldName);
    AttrRefreshObjName(*hit.object);
    SetCircuitUpdate(hit.circuit, kUpdateCurrentView, {});
}

struct Item {
    int id;
    bool (*available)(Hit);
    void (*run)(Hit);
};

constexpr Item kSignalItems[] = {
    {res::kPopSignalInfo, Always, WithoutUndo<AsInMenuBar<res::kCmdGetInfo>>},
    {res::kPopSignalAttributes, Editable, EditAttributes},
    {res::kPopSignalName, Editable, EditName},
    {res::kPopSignalCut, Editable, AsInMenuBar<res::kCmdCut>},
    {res::kPopSignalCopy, Always, AsInMenuBar<res::kCmdCopy>},
    {res::kPopSignalDuplicate, Editable, AsInMenuBar<res::kCmdDuplicate>},
    {res::kPopSignalClear, Editable, AsInMenuBar<res::kCmdClear>},
};

// Turning, cutting and duplicating need an editable circuit and a closed sub-circuit; copying
// needs only the latter, as it leaves the circuit alone.
constexpr Item kDeviceItems[] = {
    {res::kPopDeviceInfo, Always, WithoutUndo<AsInMenuBar<res::kCmdGetInfo>>},
    {res::kPopDeviceAttributes, Editable, EditAttributes},
    {res::kPopDeviceName, Editable, EditName},
    {res::kPopDevicePushInto, Pushable, WithoutUndo<PushIntoHitDevice>},
    {res::kPopDeviceRotateLeft, EditableAndClosed, TurnDevice<Orientation::North>},
    {res::kPopDeviceRotateRight, EditableAndClosed, TurnDevice<Orientation::South>},
    {res::kPopDeviceFlipVertical, EditableAndClosed, TurnDevice<Orientation::EastFlip>},
    {res::kPopDeviceFlipHorizontal, EditableAndClosed, TurnDevice<Orientation::WestFlip>},
    {res::kPopDeviceCut, EditableAndClosed, AsInMenuBar<res::kCmdCut>},
    {res::kPopDeviceCopy, Closed, AsInMenuBar<res::kCmdCopy>},
    {res::kPopDeviceDuplicate, EditableAndClosed, AsInMenuBar<res::kCmdDuplicate>},
    {res::kPopDeviceClear, Editable, AsInMenuBar<res::kCmdClear>},
};

constexpr Item kPinItems[] = {
    {res::kPopPinInfo, Always, WithoutUndo<ShowPinInfo>},
    {res::kPopPinAttributes, Editable, WithoutUndo<StepThroughPinAttributes>},
    {res::kPopBusPinInfo, EditableBusPin, WithoutUndo<ShowBusPinInfo>},
    {res::kPopPinPushInto, Pushable, PushIntoAtPin},
};

constexpr Item kPageItems[] = {
    {res::kPopNormalSize, Always, AsInMenuBar<res::kCmdNormalSize>},
    {res::kPopReduceToFit, Always, AsInMenuBar<res::kCmdReduceToFit>},
    {res::kPopEnlarge, Always, AsInMenuBar<res::kCmdEnlarge>},
    {res::kPopReduce, Always, AsInMenuBar<res::kCmdReduce>},
    {res::kPopPopUp, HasParent, PopUp},
    {res::kPopCircuitInfo, Always, WithoutUndo<AsInMenuBar<res::kCmdGetInfo>>},
    {res::kPopCentreInPage, Editable, AsInMenuBar<res::kCmdCentreInPage>},
};

constexpr Item kTextItems[] = {
    {res::kPopTextEdit, Editable, EditText},
    {res::kPopTextJustification, FrameEditable, JustifyText},
    {res::kPopTextHide, Editable, AsUndoStep<HideText>},
    {res::kPopTextClear, Editable, AsUndoStep<ClearText>},
    {res::kPopTextDuplicate, FrameEditable, AsUndoStep<DuplicateText>},
    {res::kPopTextRotateLeft, FrameEditable, AsUndoStep<TurnText<true>>},
    {res::kPopTextRotateRight, FrameEditable, AsUndoStep<TurnText<false>>},
    {res::kPopTextShowFieldName, FrameEditable, AsUndoStep<ToggleFieldName>},
};

struct PopUpMenu {
    int id;
    std::span<const Item> items;
};

PopUpMenu MenuFor(Hit hit) {
    // Tested before the kind, because a text hit also carries its owner: the name of a device
    // gives the text menu, not the device menu.
    if (hit.object && hit.entry) return {res::kTextPopUp, kTextItems};
    switch (ObjectKind(hit.object)) {
        case Kind::Signal: return {res::kSignalPopUp, kSignalItems};
        case Kind::Device: return {res::kDevicePopUp, kDeviceItems};
        case Kind::Pin: return {res::kPinPopUp, kPinItems};
        default: return {res::kPagePopUp, kPageItems};
    }
}

void PopUpSetEnables(MenMenu& menu, std::span<const Item> items, Hit hit) {
    for (const Item& item : items) menu.MenEnabledSet(item.id, item.available(hit));
    // Runs for the other menus too, though only the text table has this item; without an entry the
    // mark is false.
    menu.MenCheckedSet(res::kPopTextShowFieldName,
                       hit.entry && hit.entry->flags.Has(AttrFlag::ShowFieldName));
}

}  // namespace

void ObjectPopUp(const PopUpHit& hit) {
    const DrawingWindow* window = PageDrawingWindow(hit.circuit, hit.page);
    const auto onScreen = window ? window->WINTRANSLATEPNT(nullptr, hit.point) : std::nullopt;
    const auto [id, items] = MenuFor(hit);
    MenMenu menu(ThisModule());
    // No menu appears when the page has no window, when the point cannot be translated or when the
    // menu resource cannot be created.
    if (!onScreen || !menu.MENCREATERES(id)) return;
    PopUpSetEnables(menu, items, hit);

    // Holds until the function returns, so it covers the chosen command as well as the time the
    // menu is open.
    const ScopedValue noCheck(StructureCheckSuspended(), true);
    const std::optional<int> chosen = menu.MENPOPUP(*onScreen);
    for (const Item& item : items) {
        // An empty choice equals no id, so a dismissed menu runs nothing. The hit must not be read
        // after run, since its object and circuit may be gone; the loop goes on with only the
        // static table.
        if (item.id == chosen) item.run(hit);
    }
}

}  // namespace drawing
