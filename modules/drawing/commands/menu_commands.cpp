/*
 * Ties command ids to a test of availability and an action in one table, both taking the current
 * circuit. MenuSetEnables walks the table to enable or disable the items, then sets the texts and
 * check marks that depend on state. DoMenuCommand offers an id to the added menus first and only
 * then looks it up in the table. It does not consult the test, so an action has to cope by itself
 * with a missing device or parent.
 */
#include "modules/drawing/commands/menu_commands.h"

#include "framework/menus/menu.h"
#include "framework/tasks/task_manager.h"
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/clipboard/edit_commands.h"
#include "modules/drawing/commands/added_menus.h"
#include "modules/drawing/commands/device_commands.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/bus_dialogs.h"
#include "modules/drawing/dialogs/external_dialogs.h"
#include "modules/drawing/dialogs/get_info.h"
#include "modules/drawing/dialogs/library_dialogs.h"
#include "modules/drawing/dialogs/library_update.h"
#include "modules/drawing/dialogs/settings_dialogs.h"
#include "modules/drawing/editing/pop_up.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/hierarchy/sub_circuit_commands.h"
#include "modules/drawing/packaging/packaging_commands.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/printing/printing.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/types/type_devices.h"
#include "modules/drawing/types/type_placing.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/undo/undo_record.h"
#include "modules/drawing/view/zoom.h"
#include "modules/drawing/windows/page_view.h"
#include "modules/drawing/windows/tool_palette.h"
#include "modules/drawing/windows/window_pairs.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// The object pop-up menu reports the same failure as 10769, so the code shows which menu it came
// from.
constexpr ErrorCode kErrPopUpWithoutParent = 10763;

// When a command is available.

bool Always(CircuitRec&) { return true; }
bool Editable(CircuitRec& c) { return !EditingLocked(c, true); }
// Asks about the design's own circuit, which may differ from the circuit on the page.
bool DesignEditable(CircuitRec& c) { return Editable(*c.design); }
bool HasObjects(CircuitRec& c) { return !CircuitIsEmpty(c); }
bool HasFile(CircuitRec& c) { return c.design->flags.Has(CircuitFlag::HasFile); }
bool HasParent(CircuitRec& c) { return ParentCircuit(c) != nullptr; }
bool HasSelection(CircuitRec& c) { return c.selectedCount > 0; }
bool CanEditSelection(CircuitRec& c) { return HasSelection(c) && Editable(c); }
bool CanPasteHere(CircuitRec& c) { return CanPaste() && Editable(c); }
bool HasDevice(CircuitRec& c) { return OnlySelectedDevice(c) != nullptr; }
bool CanEditDevice(CircuitRec& c) { return HasDevice(c) && Editable(c); }
// Detaching is offered for a selected device, and also without one when the circuit itself has a
// parent.
bool CanDetach(CircuitRec& c) { return (HasDevice(c) || HasParent(c)) && Editable(c); }
bool CanPackage(CircuitRec& c) { return PackagerPresent() && Editable(c); }

bool CanSave(CircuitRec& c) {
    // A design with a file can be saved even when nothing has changed; one without a file must
    // also have something to save. An empty design fails in both cases.
    return HasObjects(*c.design) && (HasFile(c) || CircuitNeedsSave(*c.design));
}

bool CanMakeUnique(CircuitRec& c) {
    return FunctionCodeOf(OnlySelectedDevice(c)) == Function::SubCircuit && Editable(c);
}

bool CanPush(CircuitRec& c) {
    DeviceRec* device = OnlySelectedDevice(c);
    // Holding Control lifts the locked restriction, since the key state goes in as
    // ignoreRestriction.
    return device && CanPushInto(*device, TSKGETKEYDOWN(TskKey::Control));
}

bool AppliesHere(const UndoRecord* step, CircuitRec& c) {
    // A step made on another page is not offered: with a step for page 2 and page 1 current, the
    // item is disabled until page 2 is current again.
    return step && step->page == c.currentPage && Editable(c);
}
// An undo limit of 0 turns undo off even if a step exists; redo has no such test.
bool CanUndo(CircuitRec& c) { return Settings().undoLimit > 0 && AppliesHere(c.undo, c); }
bool CanRedo(CircuitRec& c) { return AppliesHere(c.redo, c); }

// What it does.

template <CursorMode mode>
void PickTool(CircuitRec&) {
    SetToolMode(mode);
}

template <EditCommand command>
void Edit(CircuitRec&) {
    DoEditCommand(command);
}

template <Zoom zoom>
void ZoomPage(CircuitRec& c) {
    DoZoom(c, c.currentPage, zoom);
}

template <auto command>
void OnDevice(CircuitRec& c) {
    // The device is looked up again because the command can arrive by id while no single device is
    // selected; then nothing happens.
    if (DeviceRec* device = OnlySelectedDevice(c)) command(*device);
}

template <SxmScanAction action>
void ScanExternalReferences(CircuitRec& c) {
    SxmCctScanAction(c, {.scope = ScanScope::Design}, -1, action, SxmScanDialogs::AskScope);
}

void GoToSelection(CircuitRec& c) {
    FindCurrentSelection(c);
    // A page number of 0 or below opens no window, but the zoom still runs. The zoom reads
    // currentPage again, after the other page's window has been opened.
    const int page = ObjectPageNumber(c.lastSelected);
    if (page > 0 && page != c.currentPage) OpenPageWindow(c, page, true);
    DoZoom(c, c.currentPage, Zoom::GoToSelection, true);
}

void PopUp(CircuitRec& c) {
    // Can be reached without a parent, as an id runs even when its item is disabled, so the
    // failure is recorded.
    if (!PopUpToParent(c)) ErrorSetCode(kErrPopUpWithoutParent);
}

void NewBreakout(CircuitRec& c) {
    DevTypeRec* type = DoBreakoutDialog(c);
    // Placement starts only when the dialog gave a type and the type could be put in the circuit.
    if (type && TypePlaceInCircuit(*type, c.Page(c.currentPage)->orientation, c, true)) {
        Editor().CctPlaceDesign(PlacementDesign());
    }
}

void NotSupported(CircuitRec&) { AlertWarning("That feature is not supported in Quindarvel."); }

// One row of the table. Lambdas without captures convert to plain function pointers, which lets
// the whole table be constexpr.
struct Command {
    int id;
    bool (*available)(CircuitRec&);
    void (*run)(CircuitRec&);
};

// An id must occur only once: DoMenuCommand does not stop at the first match and would run a
// second row on a circuit that the first, such as closing the design, may have disposed of.
constexpr Command kCommands[] = {
    {res::kCmdCloseDesign, Always, [](CircuitRec& c) { SxmCloseDesign(*c.design); }},
    {res::kCmdSaveDesign, CanSave, [](CircuitRec& c) { SxmSaveDesign(*c.design); }},
    {res::kCmdSaveDesignAs, HasObjects,
     [](CircuitRec& c) { SxmSaveDesignAs(*c.design, nullptr, true); }},
    {res::kCmdRevert, HasFile, RevertDesign},
    {res::kCmdPrintDesign, Always, [](CircuitRec&) { PrintDesign(); }},
    {res::kCmdPrintOptions, Always, DoPrintScaling},
    {res::kCmdPrintSetup, Editable, [](CircuitRec& c) { PageSetupChange(*c.design, true); }},

    {res::kCmdUndo, CanUndo, CctUndo},
    {res::kCmdRedo, CanRedo, CctRedo},
    {res::kCmdCut, CanEditSelection, Edit<EditCommand::Cut>},
    {res::kCmdCopy, HasSelection, Edit<EditCommand::Copy>},
    {res::kCmdPaste, CanPasteHere, Edit<EditCommand::Paste>},
    {res::kCmdClear, CanEditSelection, Edit<EditCommand::Clear>},
    {res::kCmdDuplicate, CanEditSelection, Edit<EditCommand::Duplicate>},
    {res::kCmdSelectAll, Always, Edit<EditCommand::SelectAll>},
    {res::kCmdPointTool, Always, PickTool<CursorMode::Point>},
    {res::kCmdNameTool, Always, PickTool<CursorMode::Name>},
    {res::kCmdZapTool, Always, PickTool<CursorMode::Zap>},
    {res::kCmdSignalTool, Always, PickTool<CursorMode::DrawSignal>},
    {res::kCmdBusTool, Always, PickTool<CursorMode::DrawBus>},
    {res::kCmdAttributeTool, Always, PickTool<CursorMode::ShowAttribute>},
    {res::kCmdToolPalette, Always,
     [](CircuitRec&) { ToolPalVisible() ? ToolPalTurnOff() : ToolPalTurnOn(); }},

    {res::kCmdGoToSelection, HasSelection, GoToSelection},
    {res::kCmdOrientation, Always, DoOrientationDialog},
    {res::kCmdGetInfo, Always, DoGetInfo},
    {res::kCmdNewBreakout, Always, NewBreakout},
    {res::kCmdDesignPreferences, Always, DoDesignPrefsDialog},
    {res::kCmdNormalSize, Always, ZoomPage<Zoom::NormalSize>},
    {res::kCmdReduceToFit, Always, ZoomPage<Zoom::ReduceToFit>},
    {res::kCmdEnlarge, Always, ZoomPage<Zoom::Enlarge>},
    {res::kCmdReduce, Always, ZoomPage<Zoom::Reduce>},
    {res::kCmdMagnify, Always, PickTool<CursorMode::Magnify>},
    {res::kCmdCentreInPage, Editable, [](CircuitRec& c) { CentrePage(c, c.currentPage); }},
    {res::kCmdDesignAttributes, DesignEditable, [](CircuitRec& c) { SxmAttrObjDialog(*c.design); }},
    {res::kCmdDefineFields, DesignEditable, [](CircuitRec& c) { SxmAttrObjTableDialog(c); }},

    {res::kCmdPushInto, CanPush, OnDevice<[](DeviceRec& device) { PushInto(device); }>},
    {res::kCmdPopUp, HasParent, PopUp},
    {res::kCmdAttachSubCircuit, CanEditDevice, OnDevice<AttachSubCircuitFile>},
    {res::kCmdDetachSubCircuit, CanDetach, DetachSubCircuit},
    {res::kCmdDiscardSubCircuit, CanEditDevice, OnDevice<DiscardSubCircuit>},
    {res::kCmdUpdateExternal, Editable, ScanExternalReferences<SxmScanAction::UpdateExternal>},
    {res::kCmdClearExternal, Editable, ScanExternalReferences<SxmScanAction::ClearExternal>},
    {res::kCmdLoadSubCircuits, Always,
     [](CircuitRec& c) { c.design->designFlags.Toggle(DesignFlag::LoadSubCircuits); }},
    {res::kCmdExternalSubCircuit, CanEditDevice, OnDevice<DoAttachExtCctDialog>},
    {res::kCmdUpdateFromLibrary, CanEditDevice, OnDevice<DoUpdateFromLibDialog>},
    {res::kCmdSaveToLibrary, HasDevice, OnDevice<DoSaveToLibDialog>},
    {res::kCmdMakeUnique, CanMakeUnique, OnDevice<DevMakeUniqueCommand>},

    {res::kCmdAutoPackaging, CanPackage,
     [](CircuitRec& c) { SetAutoPackaging(c, !IsPackagingOn(c)); }},
    {res::kCmdNamePrefix, CanPackage, DoDefPrefixDialog},
    {res::kCmdRepackage, CanPackage, ConfirmRepack},
    {res::kCmdRescanPackaging, CanPackage, [](CircuitRec& c) { RescanDesignPackaging(c, true); }},
    {res::kCmdUnusedGates, CanPackage, WriteUnusedGates},
    {res::kCmdRenameLevel, CanPackage, RenameLevelDevices},

    {res::kCmdUnsupported1, Editable, NotSupported},
    {res::kCmdUnsupported2, Editable, NotSupported},
    {res::kCmdUnsupported3, Editable, NotSupported},
};

// `firstString` is the text for no step at all.
std::string UndoItemText(int firstString, const UndoRecord* step) {
    // The text is found by position: the enum value is added to firstString, so the strings must
    // follow the order of UndoOperation. Param and the values above it take two fixed slots
    // instead, measured from kCannotUndo. The same distances are used from kCannotRedo, so the
    // undo and redo blocks must be laid out alike. A null step counts as None.
    const UndoOperation operation = step ? step->operation : UndoOperation::None;
    int offset = static_cast<int>(operation);
    if (operation == UndoOperation::Param) offset = res::kUndoParam - res::kCannotUndo;
    if (operation > UndoOperation::Param) offset = res::kUndoOther - res::kCannotUndo;
    return GetResString(firstString + offset);
}

}  // namespace

void MenuSetEnables(MenMenu& bar) {
    const auto view = CurrentPageView();
    // Opening a frame's menu makes its page current, so this means the lists are broken.
    if (!view) AlertWarning("Menu SetEnables(), I didn't think I could get here.");
    for (const Command& command : kCommands) {
        // Without a view the test stops before the circuit is read, and the table's items are
        // disabled.
        bar.MenEnabledSet(command.id, view && command.available(view->circuit));
    }
    if (view) {
        CircuitRec& c = view->circuit;
        // Uses the same test as the item itself, so a step recorded on page 2 is not named while
        // page 1 is current; the text is then the one for no step.
        bar.MENITEMTEXTSET(res::kCmdUndo,
                           UndoItemText(res::kCannotUndo, CanUndo(c) ? c.undo : nullptr));
        bar.MENITEMTEXTSET(res::kCmdRedo,
                           UndoItemText(res::kCannotRedo, CanRedo(c) ? c.redo : nullptr));
        bar.MenCheckedSet(res::kCmdLoadSubCircuits,
                          c.design->designFlags.Has(DesignFlag::LoadSubCircuits));
        bar.MenCheckedSet(res::kCmdAutoPackaging, IsPackagingOn(c));
    }
    // The palette's state does not come from the circuit, so this text is set with or without a
    // view.
    bar.MENITEMTEXTSET(
        res::kCmdToolPalette,
        GetResString(ToolPalVisible() ? res::kHideToolPalette : res::kShowToolPalette));
    bar.MENWINDOWUPDATE();
}

void DoMenuCommand(int id, KeyModifiers modifiers) {
    const auto view = CurrentPageView();
    if (!view) return;
    // An id inside an added menu's range does not reach the table, so the table's ids must stay
    // out of the blocks handed out from 4000 upwards.
    if (!MenuBarHitAdded(&view->circuit, id, modifiers)) {
        for (const Command& command : kCommands) {
            if (command.id == id) command.run(view->circuit);
        }
    }
    // Asks for the current circuit anew, since the command may have closed the one in view.
    ToolPalUpdate(CurrentCircuit());
}

}  // namespace drawing
