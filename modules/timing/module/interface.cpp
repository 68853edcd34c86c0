// The functions that the module exports.
#include "modules/clients/timing_interface.h"
#include "modules/timing/module/notifications.h"
#include "modules/timing/module/settings.h"
#include "modules/timing/view/display_control.h"

using namespace timing;

namespace {

// A code other than NormalSize and Enlarge counts as a step down.
Zoom StepOf(WvxZoomCode code) {
    if (code == WvxZoomCode::NormalSize) return Zoom::Normal;
    return code == WvxZoomCode::Enlarge ? Zoom::Enlarge : Zoom::Reduce;
}

}  // namespace

// A circuit without a timing record needs no past kept for it, so its current time is the answer;
// no circuit gives 0.
int32_t WvxGetRetainTime(CircuitRec* circuit) {
    if (!circuit) return 0;
    const TTIMINGREC* record = RecordOf(circuit);
    return record ? RetainTime(*record) : CurrentSimTime(*circuit);
}

void WvxZoom(WvxZoomCode code) {
    if (TimingParent* window = WindowOf(currentDesign)) window->ResolutionStep(StepOf(code));
}

bool WvxCanZoom(WvxZoomCode code) {
    const TTIMINGREC* record = RecordOf(currentDesign);
    if (!record) return false;
    const int resolution = record->axis.timeRes;
    // A step is possible if it would change the resolution; at the end of the range the step
    // yields the same value. Normal size needs no such test.
    return code == WvxZoomCode::NormalSize || ZoomStepValue(resolution, StepOf(code)) != resolution;
}

bool WvxForceWindowOpen(CircuitRec& circuit) {
    currentDesign = circuit.ownerDesign;
    return ForceWindowOpen(*currentDesign);
}

void WvxSetWvxFlags(CircuitRec& circuit, bool isNew) {
    // The assignment replaces whatever flags a new circuit had; an existing one keeps its own and
    // just gains ShortNames.
    if (isNew) circuit.timing.flags = TimingFlag::AddAutomatically;
    circuit.timing.flags.Set(TimingFlag::ShortNames);
}

bool WvxWindowWanted() { return Settings().windowAtStartup; }
