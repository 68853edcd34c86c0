#include "modules/drawing/check/structure_check.h"

#include <algorithm>
#include <iterator>

#include "modules/drawing/check/findings.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/records/error_state.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

using Step = Finding (*)(CircuitRec&);

// The phase of a run is the number, from 1, of its next step.
constexpr Step kSteps[] = {
    CheckDevices,
    CheckDevicePins,
    CheckSignals,
    CheckGroupNames,
    CheckSegments,
    CheckSignalPins,
    CheckEvents,
    CheckTypes,
    CheckBuses,
    CheckCircuitLinks,
    CheckFirstPage,
    [](CircuitRec& circuit) { return DoTokenCheck(circuit, Tokens::OfSignals, false); },
    [](CircuitRec& circuit) { return DoTokenCheck(circuit, Tokens::OfDevices, false); },
    CheckTexts,
    CheckPictures,
};

// The steps that SignalStepsFindNothing looks ahead over, in the order they run.
constexpr Step kSignalSteps[] = {CheckSignals, CheckGroupNames, CheckSegments, CheckSignalPins};

bool AtSignalSteps(int phase) {
    if (phase < 1 || phase - 1 + std::ssize(kSignalSteps) > std::ssize(kSteps)) return false;
    return std::equal(std::begin(kSignalSteps), std::end(kSignalSteps), &kSteps[phase - 1]);
}

// Steps that would find nothing show nothing, and nothing can change the circuit between the steps
// of a whole run but a report, so a run may pass over them at once.
void SkipSoundSignalSteps(CircuitRec& circuit) {
    StructureCheckProgress& progress = CheckProgress();
    if (!AtSignalSteps(progress.phase) || PendingErrorCode() != 0) return;
    if (SignalStepsFindNothing(circuit)) progress.phase += std::ssize(kSignalSteps);
}

void EndRun(CircuitRec& circuit) {
    const bool clean = std::exchange(CheckProgress(), {}).clean;
    if (!clean || !circuit.flags.Has(CircuitFlag::ErrorReported)) return;
    circuit.flags.Clear(CircuitFlag::ErrorReported);
    Dialogs().AlertRes(res::kCheckCompleted);
}

}  // namespace

void StructureCheckRequest() { CheckProgress().phase = 1; }

bool StructureCheckRunning() { return CheckProgress().phase != 0; }

void StructureCheck(CircuitRec* circuit) {
    if (StructureCheckSuspended()) return;
    StructureCheckProgress& progress = CheckProgress();
    if (const ErrorCode code = PendingErrorCode()) {
        const Finding error = {static_cast<Problem>(code), PendingErrorObject()};
        progress = {.phase = 0, .clean = false};
        ErrorClear();
        return ReportFinding(circuit, error);
    }
    if (!circuit || progress.phase == 0) return;
    if (progress.phase > std::ssize(kSteps)) return EndRun(*circuit);

    const Finding finding = kSteps[progress.phase++ - 1](*circuit);
    if (!finding) return;
    progress.clean = false;
    if (!circuit->flags.Has(CircuitFlag::ErrorReported)) ReportFinding(circuit, finding);
}

void RunStructureCheck(CircuitRec& circuit) {
    StructureCheckRequest();
    while (StructureCheckRunning() && !StructureCheckSuspended()) {
        SkipSoundSignalSteps(circuit);
        StructureCheck(&circuit);
    }
}

bool CompleteBugCheck(CircuitRec* circuit) {
    if (!circuit) circuit = CurrentCircuit();
    if (!Settings().msgCheck || !circuit || circuit->IsInstance()) return false;
    RunStructureCheck(*circuit);
    return true;
}

bool& StructureCheckSuspended() {
    static bool suspended = false;
    return suspended;
}

}  // namespace drawing
