/*
 * Maps keys and menu ids to actions on one part. CommandOfKey turns a key into a command id, and
 * RunCommand carries out an id whether it came from a key or from the menu. Commands on the part
 * itself are handled in its switch, and the rest go to the canvas through three tables. UpdateMenu
 * reads two of those tables again to set check marks, and asks the canvas and the part what can be
 * done at the moment.
 */
#include "modules/symboleditor/frame/menu_commands.h"

#include <utility>

#include "framework/menus/menu.h"
#include "modules/symboleditor/autosymbol/auto_symbol_dialog.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/part/attribute_commands.h"
#include "modules/symboleditor/part/saving.h"
#include "modules/symboleditor/part/type_dialog.h"
#include "modules/symboleditor/pins/add_pins_dialog.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

// needsShift marks entries that count only with Shift held; for the others Shift makes no
// difference. Backspace and Delete run the same command.
constexpr struct {
    int code;
    int command;
    bool needsShift = false;
} kKeys[] = {
    {KeyWithControl('S'), res::kCmdSavePart},
    {KeyWithControl('B'), res::kCmdSavePartAs},
    {KeyWithControl('Z'), res::kCmdUndo},
    {KeyWithControl('X'), res::kCmdCut},
    {KeyWithControl('C'), res::kCmdCopy},
    {KeyWithControl('V'), res::kCmdPaste},
    {KeyWithControl('D'), res::kCmdDuplicate},
    {kKeyBackspace, res::kCmdClear},
    {kKeyDelete, res::kCmdClear},
    {KeyWithControl('A'), res::kCmdSelectAll},
    {KeyWithControl('G'), res::kCmdGroup},
    {KeyWithControl('U'), res::kCmdUngroup},
    {KeyWithControl('F'), res::kCmdFont},
    {KeyWithControl('E'), res::kCmdEnlarge, true},
    {KeyWithControl('N'), res::kCmdNormalSize, true},
    {KeyWithControl('R'), res::kCmdReduce, true},
};

// A canvas command needs a row here or in one of the two tables below to have an effect, since
// RunOnCanvas does nothing with an id that it cannot find.
constexpr std::pair<int, CanvasCommand> kCanvasCommands[] = {
    {res::kCmdUndo, CanvasCommand::Undo},
    {res::kCmdCut, CanvasCommand::Cut},
    {res::kCmdCopy, CanvasCommand::Copy},
    {res::kCmdPaste, CanvasCommand::Paste},
    {res::kCmdDuplicate, CanvasCommand::Duplicate},
    {res::kCmdClear, CanvasCommand::Clear},
    {res::kCmdSelectAll, CanvasCommand::SelectAll},
    {res::kCmdBringToFront, CanvasCommand::BringToFront},
    {res::kCmdSendToBack, CanvasCommand::SendToBack},
    {res::kCmdGroup, CanvasCommand::Group},
    {res::kCmdUngroup, CanvasCommand::Ungroup},
    {res::kCmdAlignLeft, CanvasCommand::AlignLeft},
    {res::kCmdAlignRight, CanvasCommand::AlignRight},
    {res::kCmdAlignTop, CanvasCommand::AlignTop},
    {res::kCmdAlignBottom, CanvasCommand::AlignBottom},
    {res::kCmdMoveToGrid, CanvasCommand::MoveToGrid},
    {res::kCmdEnlarge, CanvasCommand::Enlarge},
    {res::kCmdNormalSize, CanvasCommand::NormalSize},
    {res::kCmdReduce, CanvasCommand::Reduce},
    {res::kCmdFont, CanvasCommand::Font},
    {res::kCmdGrids, CanvasCommand::Grids},
};

// kMenuAlign is not an id that RunCommand acts on. It stands here in place of the four align
// commands, which UpdateMenu does not enable or disable one by one.
constexpr int kSelectionCommands[] = {
    res::kCmdCut,        res::kCmdCopy,  res::kCmdDuplicate, res::kCmdClear,  res::kCmdBringToFront,
    res::kCmdSendToBack, res::kCmdGroup, res::kCmdUngroup,   res::kMenuAlign, res::kCmdMoveToGrid,
};

// Used in both directions: RunOnCanvas looks up the degrees for an id, and UpdateMenu checks the
// id whose degrees match the canvas. With a rotation of 90, only kCmdRotate90 gets a check mark.
constexpr std::pair<int, int> kRotations[] = {
    {res::kCmdRotate0, 0},
    {res::kCmdRotate90, 90},
    {res::kCmdRotate180, 180},
    {res::kCmdRotate270, 270},
};

constexpr std::pair<int, EUTLANCHOR> kJustifications[] = {
    {res::kCmdJustifyTopLeft, EUTLANCHOR::TopLeft},
    {res::kCmdJustifyTopRight, EUTLANCHOR::TopRight},
    {res::kCmdJustifyBottomLeft, EUTLANCHOR::BottomLeft},
    {res::kCmdJustifyBottomRight, EUTLANCHOR::BottomRight},
    {res::kCmdJustifyTop, EUTLANCHOR::TopCentre},
    {res::kCmdJustifyLeft, EUTLANCHOR::LeftMiddle},
    {res::kCmdJustifyBottom, EUTLANCHOR::BottomCentre},
    {res::kCmdJustifyRight, EUTLANCHOR::RightMiddle},
    {res::kCmdJustifyCentre, EUTLANCHOR::Centre},
};

// Goes through all three tables without stopping at a match, so an id must stand in just one of
// them, and once, to run a single action.
void RunOnCanvas(TEditWin& canvas, int command) {
    for (const auto& [id, canvasCommand] : kCanvasCommands) {
        if (id == command) canvas.Run(canvasCommand);
    }
    for (const auto& [id, degrees] : kRotations) {
        if (id == command) canvas.SetRotation(degrees);
    }
    for (const auto& [id, anchor] : kJustifications) {
        if (id == command) canvas.SetJustification(anchor);
    }
}

}  // namespace

std::optional<int> CommandOfKey(KeyPress key) {
    for (const auto& entry : kKeys) {
        // The first matching row wins. Control with S saves with or without Shift, while Control
        // with E but no Shift matches no row and gives nullopt.
        if (entry.code == key.code && (key.shift || !entry.needsShift)) return entry.command;
    }
    return std::nullopt;
}

void UpdateMenu(const TDEVICEEDITREC& part, MenMenu& menu) {
    const CanvasMenuState canvas = part.canvas->MenuState();
    // A part that is in no library has a null id, so plain saving stays disabled for it however
    // much it has changed; kCmdSavePartAs is left as it is.
    menu.MenEnabledSet(res::kCmdSavePart, part.partId && part.IsChanged());
    menu.MenEnabledSet(res::kCmdUndo, canvas.canUndo);
    menu.MenEnabledSet(res::kCmdPaste, canvas.canPaste);
    menu.MenEnabledSet(res::kCmdSelectAll, canvas.hasObjects);
    menu.MenEnabledSet(res::kCmdPinAttributes, part.pins.SelectedCount() > 0);
    for (const int id : kSelectionCommands) menu.MenEnabledSet(id, canvas.hasSelection);
    // Each item is either checked or unchecked here, so the mark of the previous rotation goes as
    // well.
    for (const auto& [id, degrees] : kRotations) menu.MenCheckedSet(id, degrees == canvas.rotation);
    for (const auto& [id, anchor] : kJustifications) {
        menu.MenCheckedSet(id, anchor == canvas.justification);
    }
    menu.MENWINDOWUPDATE();
}

void RunCommand(TDEVICEEDITREC& part, int command) {
    switch (command) {
        case res::kCmdSavePart: SavePart(part); break;
        case res::kCmdSavePartAs: SavePartAs(part); break;
        case res::kCmdAddPins: ShowAddPins(); break;
        case res::kCmdAutoSymbol: RunAutoSymbolDialog(part); break;
        case res::kCmdPartType: EditPartType(part); break;
        case res::kCmdPartAttributes: EditPartAttributes(part); break;
        case res::kCmdPinAttributes: EditPinAttributes(part); break;
        default: RunOnCanvas(*part.canvas, command); break;
    }
    // A pasted picture may have brought pins.
    if (command == res::kCmdPaste) part.MatchPinsWithPorts();
}

}  // namespace symboleditor
