#include "modules/drawing/check/structure_check.h"

#include <algorithm>
#include <iterator>

#include "core/util/scope_guard.h"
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
    CheckDevices,    CheckDevicePins,   CheckSignals,      CheckGroupNames, CheckSegments,
    CheckSignalPins, CheckEvents,       CheckTypes,        CheckBuses,      CheckCircuitLinks,
    CheckFirstPage,  CheckSignalTokens, CheckDeviceTokens, CheckTexts,      CheckPictures,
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

// Whether the walks of the run so far have seen that the step would find nothing.
bool Foreseen(const Foresight& foresight, Step step) {
    if (step == CheckDevicePins) return foresight.devicePinsSound;
    if (step == CheckDeviceTokens) return foresight.deviceTokensSound;
    const bool signalStep =
        std::find(std::begin(kSignalSteps), std::end(kSignalSteps), step) != std::end(kSignalSteps);
    return (signalStep || step == CheckBuses || step == CheckSignalTokens) &&
           foresight.signalsSound;
}

// Steps that walk none of the circuit's devices, signals or drawn objects.
constexpr Step kShortSteps[] = {CheckEvents, CheckTypes, CheckCircuitLinks, CheckFirstPage};

bool IsShort(Step step) {
    return std::find(std::begin(kShortSteps), std::end(kShortSteps), step) != std::end(kShortSteps);
}

// Whether a step foreseen to find nothing comes at the phase or after short steps only.
bool ForeseenAfterShortSteps(const Foresight& foresight, int phase) {
    for (; phase >= 1 && phase <= std::ssize(kSteps); ++phase) {
        const Step step = kSteps[phase - 1];
        if (Foreseen(foresight, step)) return true;
        if (!IsShort(step)) return false;
    }
    return false;
}

// A whole run passes over the steps that it has foreseen to find nothing.
void SkipForeseenSteps(const Foresight& foresight) {
    StructureCheckProgress& progress = CheckProgress();
    if (PendingErrorCode() != 0) return;
    while (progress.phase >= 1 && progress.phase <= std::ssize(kSteps) &&
           Foreseen(foresight, kSteps[progress.phase - 1])) {
        ++progress.phase;
    }
}

void EndRun(CircuitRec& circuit) {
    const bool clean = std::exchange(CheckProgress(), {}).clean;
    if (!clean || !circuit.flags.Has(CircuitFlag::ErrorReported)) return;
    circuit.flags.Clear(CircuitFlag::ErrorReported);
    Dialogs().AlertRes(res::kCheckCompleted);
}

// True when it found a problem or reported an error code.
bool TakeStep(CircuitRec* circuit) {
    if (StructureCheckSuspended()) return false;
    StructureCheckProgress& progress = CheckProgress();
    if (const ErrorCode code = PendingErrorCode()) {
        const Finding error = {static_cast<Problem>(code), PendingErrorObject()};
        progress = {.phase = 0, .clean = false};
        ErrorClear();
        ReportFinding(circuit, error);
        return true;
    }
    if (!circuit || progress.phase == 0) return false;
    if (progress.phase > std::ssize(kSteps)) {
        EndRun(*circuit);
        return false;
    }

    const Finding finding = kSteps[progress.phase++ - 1](*circuit);
    if (!finding) return false;
    progress.clean = false;
    if (!circuit->flags.Has(CircuitFlag::ErrorReported)) ReportFinding(circuit, finding);
    return true;
}

// An idle pass goes on over what its walks foresaw, and takes the short steps that stand between
// those, since a later pass would have to walk the design again to see what this one saw.
void PassOverForeseenSteps(CircuitRec* circuit, const Foresight& foresight) {
    StructureCheckProgress& progress = CheckProgress();
    for (;;) {
        SkipForeseenSteps(foresight);
        const int phase = progress.phase;
        if (PendingErrorCode() != 0 || !ForeseenAfterShortSteps(foresight, phase)) return;
        if (TakeStep(circuit) || progress.phase == phase) return;
    }
}

}  // namespace

Foresight*& RunForesight() {
    static Foresight* foresight = nullptr;
    return foresight;
}

void StructureCheckRequest() { CheckProgress().phase = 1; }

bool StructureCheckRunning() { return CheckProgress().phase != 0; }

void StructureCheck(CircuitRec* circuit) {
    // What a step's walk foresees of the steps right after it holds until this pass ends, so those
    // steps are passed over now rather than walked again in later passes.
    Foresight foresight;
    const ScopedValue seen(RunForesight(), &foresight);
    if (circuit) SkipSoundSignalSteps(*circuit);
    if (!TakeStep(circuit)) PassOverForeseenSteps(circuit, foresight);
}

void RunStructureCheck(CircuitRec& circuit) {
    StructureCheckRequest();
    Foresight foresight;
    const ScopedValue seen(RunForesight(), &foresight);
    while (StructureCheckRunning() && !StructureCheckSuspended()) {
        SkipForeseenSteps(foresight);
        SkipSoundSignalSteps(circuit);
        if (TakeStep(&circuit)) foresight = {};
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
