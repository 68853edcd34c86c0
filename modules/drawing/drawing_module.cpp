/*
 * Connects the drawing editor to the host's module life cycle. The numbered start steps install
 * hooks, check for required modules, subscribe to part choices, and create the palette. The first
 * wake-up then opens an untitled design if needed and starts the idle timer, whose existence marks
 * the module as ready. Quitting has two stages: TskQuitRequest closes the designs and may be
 * refused, and TSKQUITDO frees what remains.
 */
#include "modules/drawing/drawing_module.h"

#include "framework/dialogs/message_box.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/pld_interface.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/dialogs/dialog_hooks.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/memory.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/idle_work.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/types/type_placing.h"
#include "modules/drawing/windows/activation.h"
#include "modules/drawing/windows/schematic_editor.h"
#include "modules/drawing/windows/tool_palette.h"
#include "modules/drawing/windows/window_pairs.h"

namespace drawing {
namespace {

// Always false, so that a start step can report and fail in one statement.
bool ReportMissingModule(std::string_view text) {
    MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 0, "Required Modules", text);
    return false;
}

// A part was chosen in the parts palette.
bool NOTIFYFROMBKV(void*, int32_t, void*, uint32_t events, void* data) {
    if (!BKVAVAILABLE() && !Settings().trapBkv) return false;
    const auto view = CurrentPageView();
    auto* frame = static_cast<BkvNotifyFrame*>(data);
    if (view && (events & kBkvPartChosen) && frame && frame->type) {
        if (view->page.controlWindow) view->page.controlWindow->WinFront();
        // The part type is moved out of the sender's frame, which no longer owns it afterwards.
        NotifyFromBkvType(std::move(frame->type), frame->id);
    }
    // True even if no page was open to take the part.
    return true;
}

// A saved timing setup shows its window after the page, and that window would keep the focus and
// hide the tool palette.
void FrontPageOf(const CircuitRec* design) {
    const PageRec* page = design ? design->Page(design->currentPage) : nullptr;
    if (page && page->controlWindow) page->controlWindow->WinFront();
}

}  // namespace

DrawingVornModule::DrawingVornModule()
    : TskVornModule("Drawing", {.awaken = true, .userVisible = true}) {
    SetThisModule(this);
}

DrawingVornModule::~DrawingVornModule() {
    InstalledHooks() = {};
    SetThisModule(nullptr);
}

int DrawingVornModule::TSKINIT1() {
    InstalledHooks().editor = &SchematicEditorHooks();
    InstalledHooks().dialogs = &WindowDialogHooks();
    InstalledHooks().files = &DesignFileHooks();
    ReadDebugSettings();
    return true;
}

// The trapBkv setting waives the first module only; the second is required in any case.
int DrawingVornModule::TSKINIT2() {
    if (!BKVAVAILABLE() && !Settings().trapBkv) {
        return ReportMissingModule(
            "The Vorn module LibIO (bkv.bqx) is required for Drawing to operate.");
    }
    if (!PLAAVAILABLE()) {
        return ReportMissingModule(
            "The Vorn module Prom/Pld/Ram (pld.bqx) is required for Quindarvel/Drawing to "
            "operate.");
    }
    return true;
}

int DrawingVornModule::TSKINIT3() {
    // With the library module absent but waived, there is nothing to subscribe to, and the start
    // still succeeds.
    if (Settings().trapBkv && !BKVAVAILABLE()) return true;
    return BkvNotifyLib(kBkvPartChosen, nullptr, NOTIFYFROMBKV, true);
}

int DrawingVornModule::TSKINIT4() {
    if (!ToolPalCreate()) return false;
    ReadFontColourSettings();
    ErrorReset();
    SetToolMode(CursorMode::Point);
    return true;
}

bool DrawingVornModule::TSKINITFILE(const FilePath& file) {
    if (!OpenStartupFile(file)) return false;
    FrontPageOf(FindOpenDesign(file));
    return true;
}

void DrawingVornModule::TSKWAKEUP() {
    // Taken before NewDesign below, so the later WinFront concerns a page that was already open,
    // not the new untitled one.
    const auto view = CurrentPageView();
    // An existing timer means that this is not the first wake-up. With a page open, it is enough
    // to bring its window forward and restore it.
    if (idleTimer_ && view && view->page.controlWindow) {
        view->page.controlWindow->WinFront();
        view->page.controlWindow->WINSHOWSTATE(EWINSHOW::Normal);
        return;
    }
    if (Designs().openDesigns.empty() && !Settings().noUntitled) NewDesign(true);
    // The palettes of other modules were shown after the files of the command line opened.
    if (view && view->page.controlWindow) view->page.controlWindow->WinFront();
    if (!idleTimer_) {
        idleTimer_ = std::make_unique<IdleTimer>();
        idleTimer_->TMRSTART();
    }
}

void DrawingVornModule::TSKMENUHIT(int id, KeyModifiers, const FilePath* file) {
    // Menu commands are ignored until the first wake-up has created the timer.
    if (!idleTimer_) return;
    if (id == kTskCmdNewDesign) SxmNewDesign(true);
    if (id == kTskCmdOpenDesign) {
        FrontPageOf(SxmOpenNamedDesign(file, true));
    }
    ToolPalUpdate(CurrentCircuit());
}

void DrawingVornModule::TSKVORNSUSPEND() {
    DeactivateCurrentCircuit();
    ToolPalHide();
}

void DrawingVornModule::TSKVORNRESUME() { ToolPalShow(); }

bool DrawingVornModule::TskQuitRequest() {
    // Closing one design may close others.
    const std::vector<CircuitRec*>& open = Designs().openDesigns;
    while (!open.empty()) {
        // A refusal stops the quit, but designs closed in earlier rounds stay closed.
        if (!Files().CloseDesign(*open.front(), true)) return false;
    }
    return true;
}

void DrawingVornModule::TSKQUITDO() {
    // The timer goes first, so that it cannot fire while the designs are being freed.
    idleTimer_.reset();
    // Loops over a copy, so that it stays valid if disposing a design alters the list of open
    // ones.
    for (CircuitRec* design : std::vector(Designs().openDesigns)) DisposeCircuitWithWindows(design);
    DisposeScratchDesigns();
    TypeListPurge();
    StatusWindowDelete();
    ToolPalDelete();
    CDMemoryCleanUp();
}

}  // namespace drawing
