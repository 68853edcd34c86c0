/*
 * Drives the simulation from an idle timer that starts as it is constructed. An expiry steps the
 * current design when its speed says that a step is due, then paints what has been flagged as
 * changed in `readout` and in the devices. While a design at Run still has work, the timer asks
 * for more time at once and paints at most one frame in 16 ms.
 */
#include "modules/simulator/module/idle_timer.h"

#include <algorithm>
#include <utility>

#include "modules/clients/drawing_interface.h"
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/readout.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/engine/work_queues.h"
#include "modules/simulator/module/current.h"
#include "modules/simulator/palette/palette.h"

namespace simulator {
namespace {

constexpr uint32_t kJogMilliseconds = 17;
constexpr uint32_t kFrameMilliseconds = 16;

// The interval doubles with each speed value: 1 gives 17 ms, 2 gives 34 and 4 gives 136. Values
// beyond Ooze count as Ooze. The value must be at least 1, since a shift by a negative count is
// undefined; Pace asks only for speeds above Run.
uint32_t StepInterval(EvlSpeed speed) {
    return kJogMilliseconds << (static_cast<int>(std::min(speed, EvlSpeed::Ooze)) - 1);
}

void RedrawChangedDevices(CircuitRec& circuit) {
    for (DeviceRec& device : DevicesOf(circuit)) {
        // The exchange clears the flag as it reads it, so a device is drawn once for each change.
        // The sub-circuit is searched even if the device itself is unchanged, since the change may
        // lie inside.
        if (std::exchange(device.wiring.needsRedraw, false)) SxmDrawObj(&device, RedrawMode::Now);
        if (device.subCircuit) RedrawChangedDevices(*device.subCircuit);
    }
}

void PaintFrame() {
    if (std::exchange(readout.timeChanged, false)) UpdatePaletteTime();
    if (!std::exchange(readout.devicesChanged, false)) return;
    // The user may have turned to another design since the last frame.
    SxmScanObjects(nullptr, ScanKind::Designs, {}, [](Record& design) {
        RedrawChangedDevices(*design.as<CircuitRec>());
        return true;
    });
}

}  // namespace

TIdle::TIdle() : TmrTimer(ETMRTYPE::Idle) { TmrTimer::TMRSTART(); }

bool TIdle::Pace(CircuitRec& design, uint32_t now) {
    const EvlSpeed speed = design.sim.speed;
    if (speed > EvlSpeed::Run) {
        // The signed difference holds when the millisecond counter wraps: with stepDue_ at 5 and
        // now at 0xFFFFFFFE it is -7, so the step is not yet due.
        if (static_cast<int32_t>(now - stepDue_) < 0) return false;
        stepDue_ = now + StepInterval(speed);
    }
    EvlStep(design, EvlStepMode::Advance);
    // The speed is read afresh, because the step may have changed it.
    return design.sim.speed == EvlSpeed::Run && HasWork(design);
}

TmrResult TIdle::TmrExpiry() {
    CircuitRec* design = EvlCurrentDesign();
    if (!design) return TmrResult::Keep;
    const uint32_t now = TMRELAPSE();
    const bool busy = Pace(*design, now);
    if (busy) {
        TmrMoreToDo();
    } else {
        // The user edits the circuit on the screen, between two passes of this timer.
        ForgetEditLookups(*design);
        if (CircuitRec* circuit = EvlCurrentCircuit(); circuit && circuit != design) {
            ForgetEditLookups(*circuit);
        }
    }
    if (!busy || now - lastFrame_ >= kFrameMilliseconds) {
        lastFrame_ = now;
        PaintFrame();
    }
    ReportPendingError();
    return TmrResult::Keep;
}

}  // namespace simulator
