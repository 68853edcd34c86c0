/*
 * Ties each command id to a test and an action in one table, which the menu bar, the shortcuts and
 * most of the pop-up menu go through. EnableCommands shows the results of the tests in the menu,
 * and DoCommand repeats the test right before it runs the action. Actions may therefore rely on
 * what their test in the table promises, such as a selected row. The pop-up's info and schematic
 * items skip the table, because they concern the row that was clicked and not the selection.
 */
#include "modules/timing/view/commands.h"

#include <algorithm>

#include "framework/clipboard/clipboard.h"
#include "framework/menus/menu.h"
#include "modules/clients/drawing_interface.h"
#include "modules/timing/dialogs/info_dialogs.h"
#include "modules/timing/dialogs/window_dialogs.h"
#include "modules/timing/editing/stimulus_edits.h"
#include "modules/timing/editing/transfer.h"
#include "modules/timing/module/alerts.h"
#include "modules/timing/module/settings.h"
#include "modules/timing/rows/display_list.h"
#include "modules/timing/view/display_control.h"
#include "modules/timing/view/printing.h"
#include "platform/application.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

bool Always(const TTIMINGREC&) { return true; }
bool HasRows(const TTIMINGREC& record) { return !record.rows.empty(); }
bool HasSelectedRows(const TTIMINGREC& record) { return !SelectedRows(record).empty(); }
bool IsOn(const TTIMINGREC& record) { return record.IsDisplayOn(); }
bool IsOff(const TTIMINGREC& record) { return !record.IsDisplayOn(); }
bool CanUndo(const TTIMINGREC& record) { return record.undo.has_value(); }
// Copying needs both a selected stretch of time and selected rows.
bool CanCopy(const TTIMINGREC& record) { return record.selection && HasSelectedRows(record); }
bool CanPaste(const TTIMINGREC& record) {
    return IsSelectionEditable(record) && CLPTEXTAVAILABLE();
}

template <Zoom Step>
bool CanZoom(const TTIMINGREC& record) {
    // A step that would leave the resolution as it is counts as disabled.
    return ZoomStepValue(record.axis.timeRes, Step) != record.axis.timeRes;
}
template <Zoom Step>
void DoZoom(TimingParent& window) {
    window.ResolutionStep(Step);
}

// The edit and its arguments are template parameters, so that each instance is a plain function
// that fits Command::run. The layout is redone afterwards because the edit can change which rows
// there are and where they stand.
template <auto Edit, auto... Arguments>
void EditRows(TimingParent& window) {
    Edit(window.Timing(), Arguments...);
    window.Relayout();
}

template <auto Action>
void OnTopSelectedRow(TimingParent& window) {
    // The list runs from the bottom up, so the last selected row is the top one. back() needs at
    // least one, so pair this with HasSelectedRows in the table.
    Action(window, *SelectedRows(window.Timing()).back());
}

void GoToSchematic(TimingParent&, TDISPSIG& row) {
    // A group without a signal of its own is represented by its first member, the least
    // significant bit. The signal can still be null either way, and then there is only a beep.
    SignalRec* signal =
        row.signal || row.members.empty() ? row.signal : row.members.front()->signal;
    if (!signal) return platform::Beep();
    SxmSelectObj(signal, RedrawMode::Invalidate, {.alone = true, .reveal = true});
}

void SelectAll(TimingParent& window) {
    TTIMINGREC& record = window.Timing();
    SelectAllRows(record, true);
    std::optional<Interval> span = EventSpan(record);
    // The selection reaches back at least to the left edge of the window: events from 300 to 900
    // with the edge at 100 select 100 to 900. Without events the span stays empty and is passed on
    // as such.
    if (span) span->start = std::min(span->start, record.axis.leftTime);
    window.SetInterval(span);
}

struct Command {
    int id;
    bool (*isEnabled)(const TTIMINGREC&);
    void (*run)(TimingParent&);
};

// Lookup is by id alone, so a pop-up item needs an entry of its own even where the menu bar has
// the same edit. The tests and actions must convert to plain function pointers, which the lambdas
// do because they capture nothing.
constexpr Command kCommands[] = {
    {res::kCmdImport, Always, OpenTimingFile},
    {res::kCmdExport, Always, ExportTiming},
    {res::kCmdPrint, IsOn, PrintTiming},
    {res::kCmdPrintSetup, Always, PrintSetup},
    {res::kCmdUndo, CanUndo, EditRows<DoUndo>},
    {res::kCmdCopy, CanCopy, CopyTiming},
    {res::kCmdPaste, CanPaste, PasteTiming},
    {res::kCmdSelectAll, HasRows, SelectAll},
    {res::kCmdFind, HasRows, FindCommand},
    {res::kCmdDisplayOn, IsOff, [](TimingParent& window) { SetDisplayOn(window, true); }},
    {res::kCmdDisplayOff, IsOn, [](TimingParent& window) { SetDisplayOn(window, false); }},
    {res::kCmdNormalSize, Always, DoZoom<Zoom::Normal>},
    {res::kCmdEnlarge, CanZoom<Zoom::Enlarge>, DoZoom<Zoom::Enlarge>},
    {res::kCmdReduce, CanZoom<Zoom::Reduce>, DoZoom<Zoom::Reduce>},
    {res::kCmdOptions, Always, OptionsCommand},
    {res::kCmdGetInfo, HasSelectedRows, OnTopSelectedRow<ShowSignalInfo>},
    {res::kCmdGoToSchematic, HasSelectedRows, OnTopSelectedRow<GoToSchematic>},
    {res::kCmdRemove, HasSelectedRows, EditRows<RemoveSelectedDispSigs>},
    {res::kCmdGroup, HasSelectedRows, EditRows<GroupSelected>},
    {res::kCmdUngroup, HasSelectedRows, EditRows<UngroupSelected>},
    {res::kPopRemove, HasSelectedRows, EditRows<RemoveSelectedDispSigs>},
    {res::kPopGroup, HasSelectedRows, EditRows<GroupSelected>},
    {res::kPopUngroup, HasSelectedRows, EditRows<UngroupSelected>},
    {res::kPopCollect, HasSelectedRows, EditRows<MoveSelectedDispSigs, MoveTo::Together>},
    {res::kPopToTop, HasSelectedRows, EditRows<MoveSelectedDispSigs, MoveTo::Top>},
    {res::kPopToBottom, HasSelectedRows, EditRows<MoveSelectedDispSigs, MoveTo::Bottom>},
};

constexpr KeyPress Control(char letter) { return {KeyWithControl(letter), false, true}; }
constexpr KeyPress ControlShift(char letter) { return {KeyWithControl(letter), true, true}; }

constexpr std::pair<KeyPress, int> kShortcuts[] = {
    {Control('A'), res::kCmdSelectAll},
    {Control('C'), res::kCmdCopy},
    {Control('G'), res::kCmdGroup},
    {Control('I'), res::kCmdGetInfo},
    {Control('M'), res::kCmdFind},
    {Control('U'), res::kCmdUngroup},
    {Control('V'), res::kCmdPaste},
    {Control('Z'), res::kCmdUndo},
    {ControlShift('E'), res::kCmdEnlarge},
    {ControlShift('N'), res::kCmdNormalSize},
    {ControlShift('R'), res::kCmdReduce},
    {{.code = kKeyInsert, .control = true}, res::kCmdCopy},
    {{.code = kKeyInsert, .shift = true}, res::kCmdPaste},
};

// F4 and F5 try out the report of internal errors.
void DoServiceKey(TimingParent& window, int code) {
    // Only the key code arrives here, so these keys work with any modifiers.
    if (code == kKeyF4) {
        TimingError(ErrorCode::Test1);
    } else if (code == kKeyF5) {
        for (auto error : {ErrorCode::Test2, ErrorCode::Test3, ErrorCode::Test4})
            TimingError(error);
    } else if (code == kKeyF6 && Settings().trapEvlClear) {
        // F6 does nothing unless the trapEvlClear setting is on.
        SetTimeCommand(window);
    }
}

}  // namespace

void EnableCommands(TimingParent& window, MenMenu& menu) {
    for (const Command& command : kCommands) {
        menu.MenEnabledSet(command.id, command.isEnabled(window.Timing()));
    }
    menu.MENWINDOWUPDATE();
}

void DoCommand(TimingParent& window, int id) {
    for (const Command& command : kCommands) {
        // The state may have changed since the menu was last updated, and a shortcut gets here
        // without any menu, hence the test at this point. An unknown id falls through without
        // effect.
        if (command.id == id && command.isEnabled(window.Timing())) return command.run(window);
    }
}

void DoKey(TimingParent& window, KeyPress key) {
    for (const auto& [shortcut, id] : kShortcuts) {
        // Both modifiers must match exactly, so Control+Shift+C does not copy.
        if (key.code == shortcut.code && key.shift == shortcut.shift &&
            key.control == shortcut.control) {
            // A shortcut ends the search even if its command is disabled, and is not tried as a
            // service key.
            return DoCommand(window, id);
        }
    }
    DoServiceKey(window, key.code);
}

void SignalPopUp(TimingParent& window, TDISPSIG& row, LPNT onScreen) {
    MenMenu menu(theModule);
    if (!menu.MENCREATERES(res::kSignalPopUp)) return;
    const std::optional<int> id = menu.MENPOPUP(onScreen);
    // The row may have gone from the list while the menu was open, so its address is looked up
    // before anything reads the row. No id means that nothing was chosen.
    if (!id || !IsListed(window.Timing(), &row)) return;
    // These two act on the clicked row itself; through the table they would take the top selected
    // row instead.
    if (id == res::kPopGetInfo) return ShowSignalInfo(window, row);
    if (id == res::kPopGoToSchematic) return GoToSchematic(window, row);
    // The remaining items work on the selection, and their tests still apply.
    DoCommand(window, *id);
}

}  // namespace timing
