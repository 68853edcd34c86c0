#include "modules/drawing/idle_work.h"

#include "modules/clients/records.h"
#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/mouse/mouse_editing.h"
#include "modules/drawing/mouse/text_editing.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/windows/tool_palette.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrBadCurrentCircuit = 7424;

void ValidateCurrentCircuit() {
    const CircuitRec* circuit = CurrentCircuit();
    if (!circuit || circuit->currentPage == 0 || circuit->Page(circuit->currentPage)) return;
    ErrorSet(kErrBadCurrentCircuit, circuit);
    Designs().currentCircuit = nullptr;
}

void AdvanceStructureCheck() {
    if (Settings().noErrorCheck || CurrentCursorMode() == CursorMode::Place || CctIsBusy()) return;
    StructureCheck(CurrentCircuit());
    if (CurrentCircuit() && StructureCheckRunning()) TmrMoreToDo();
}

}  // namespace

TmrResult IdleTimer::TmrExpiry() {
    ResumeSelectQuestion();
    ValidateCurrentCircuit();
    ErrorIdle(CurrentCircuit() != nullptr);
    AdvanceStructureCheck();
    CctTextEditSettled();

    // A flag that a closed sub-circuit passed up waits for a change of the circuit's own; until
    // then it would start the check again at every pass, and the check would never end.
    const CircuitRec* circuit = CurrentCircuit();
    if (circuit && circuit->changeRecord &&
        circuit->flags.HasAny({CircuitFlag::StructureChanged, CircuitFlag::Fresh})) {
        StructureCheckRequest();
    }
    if (ProcessChangeQueue()) ToolPalUpdate(CurrentCircuit());
    return TmrResult::Keep;
}

}  // namespace drawing
