/*
 * Drives unknown values out of a running design by force. Events that carry unknowns are dropped
 * and undecided memory outputs are given definite values; then steps alternate with marking one
 * more undecided device, until no unknown net is left or progress stops. The Forced flag ties the
 * phases together: it keeps a device from being picked twice, and names those to evaluate again at
 * the end.
 */
#include <optional>

#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/attribute_values.h"
#include "modules/simulator/engine/clear.h"
#include "modules/simulator/engine/pin_driving.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/engine/work_queues.h"
#include "modules/simulator/notifications/clients.h"
#include "resources/simulator/ids.h"

namespace simulator {
namespace {

// Counts passes in a row that do not beat the lowest number of unknown nets so far; a new lowest
// starts the count again.
constexpr int kPassesWithoutProgress = 6;

// High impedance is not counted as unknown, so a net that nothing drives does not keep the run
// going.
bool IsUnknown(EvlValue value) { return !IsLowOrHigh(ValidValue(value)) && value != kHighZ; }

// Wider than IsUnknown, since an output at high impedance is undecided too.
bool IsUndecidedOutput(AnyDevice& device, int index) {
    const PinState* pin = device.StateOfPin(index);
    return pin && PinTypeDrives(TypeOfPin(device, index)) &&
           !IsLowOrHigh(ValidValue(pin->values->oldInput));
}

// The devices that are simulated, without those that stand for a circuit. False ends the walk.
template <typename Visit>
bool ForEachLeafDevice(CircuitRec& circuit, const Visit& visit) {
    bool goOn = true;
    ForEachDevice(circuit, [&](AnyDevice& device) {
        const Function function = device.Type().function;
        // ForEachDevice cannot be stopped from here, so once a visit has answered false the
        // remaining devices are merely passed over.
        if (!goOn || function == Function::Symbol) return;
        if (function != Function::SubCircuit) {
            // Scope is tested for each circuit by itself: the devices of one out of scope are
            // skipped, but the sub-circuits within it are still walked.
            goOn = !InScope(circuit) || visit(device);
        } else if (device.subCircuit) {
            goOn = ForEachLeafDevice(*device.subCircuit, visit);
        }
    });
    return goOn;
}

// The visit may dispose of the event.
template <typename Visit>
void ForEachUnknownEvent(CircuitRec& design, Visit visit) {
    ForEachCircuitFrom(design, [&](CircuitRec& circuit) {
        for (EvlEvent* at = InScope(circuit) ? circuit.sim.next : nullptr; at;) {
            // The walk moves on to the later event before the visit, because the visit may dispose
            // of this one.
            EvlEvent& event = *std::exchange(at, at->later);
            if (event.target && IsUnknown(event.value)) visit(circuit, event);
        }
    });
}

int CountUnknownNets(CircuitRec& design) {
    int count = 0;
    ForEachCircuitFrom(design, [&](CircuitRec& circuit) {
        if (!InScope(circuit)) return;
        ForEachNet(circuit,
                   [&](const AnySignal& net) { count += IsUnknown(net.state->values.oldValue); });
    });
    return count;
}

// Nothing for a device without memory.
std::optional<EvlValue> ClearedValue(const AnyDevice& device, int index, bool firstOutput) {
    using enum Function;
    switch (device.Type().function) {
        case DFlipFlop:
        case JkFlipFlop:
        case Latch:
        case DFlipFlopEnable:
        case OneShot:
        case DFlipFlopNonInverting:
        case JkFlipFlopNonInverting:
        // The first output forced goes low and the others high, so a flip-flop with both outputs
        // undecided gets opposite levels.
        case AbelRegister: return Level(!firstOutput);
        case Counter: return Level(index == PinCountOf(device));  // The ripple carry is active low.
        case ShiftRegister:
        case Register: return kLow;
        default: return std::nullopt;
    }
}

bool ClearOneFlipFlop(AnyDevice& device) {
    bool forced = false;
    for (int index = 1; index <= PinCountOf(device); ++index) {
        if (!IsUndecidedOutput(device, index)) continue;
        // Until something has been forced, the output at hand counts as the first. An initial
        // value on the pin takes precedence over the level chosen here.
        const std::optional<EvlValue> cleared = ClearedValue(device, index, !forced);
        if (!cleared) break;
        const auto initial = EvlReadInitialValue(*device.PinRecord(index), kFieldInitialPin);
        DrivePinByNumber(device, index, initial.value_or(*cleared), 0);
        forced = true;
    }
    // Also clears a flag left on a device where nothing was forced.
    device.flags.Set(DeviceFlag::Forced, forced);
    return true;
}

// Ends the walk at the first device that it marks.
bool ClearOneDevice(AnyDevice& device) {
    if (device.flags.Has(DeviceFlag::Forced)) return true;
    for (int index = 1; index <= PinCountOf(device); ++index) {
        if (!IsUndecidedOutput(device, index)) continue;
        // The flag makes the next pass go on to another device, and stays until ReevaluateIfForced
        // clears it.
        device.flags.Set(DeviceFlag::Forced);
        EvlMarkDevice(device);
        return false;
    }
    return true;
}

bool ReevaluateIfForced(AnyDevice& device) {
    if (device.flags.Has(DeviceFlag::Forced)) EvlMarkDevice(device);
    device.flags.Clear(DeviceFlag::Forced);
    return true;
}

// Steps for as long as that lessens the unknown nets; answers how many are left.
int StepWhileItHelps(CircuitRec& design, int unknown) {
    while (unknown > 0) {
        StepAtAnySpeed(design, EvlStepMode::Advance);
        // Unknowns that the step has scheduled are dropped before the count, or they would reach
        // their nets in a later step.
        ForEachUnknownEvent(design, EvlDisposeEventRecord);
        const int before = std::exchange(unknown, CountUnknownNets(design));
        // With 5 unknown nets, then 3, then 3 again, the loop ends after two steps and answers 3.
        if (unknown >= before) break;
    }
    return unknown;
}

void ForceUnknownsAway(CircuitRec& design) {
    ForEachUnknownEvent(design, EvlDisposeEventRecord);
    ForEachLeafDevice(design, ClearOneFlipFlop);
    int unknown = CountUnknownNets(design);
    for (int best = unknown, tries = 0; unknown > 0 && tries < kPassesWithoutProgress;) {
        unknown = StepWhileItHelps(design, unknown);
        // From a best of 4, results of 4, 4 and 3 make tries 1, 2 and 0. Keeping the minimum
        // matters because a pass can also end with more unknowns than it began with.
        tries = unknown < best ? 0 : tries + 1;
        best = std::min(best, unknown);
        if (unknown == 0) break;
        ReadUnknownsAsLow();
        ForEachLeafDevice(design, ClearOneDevice);
    }
    EvlForgetInputMap();
}

}  // namespace

int EvlClearUnknownsRun(CircuitRec& circuit) {
    // Whichever circuit is passed, the whole design that owns it is worked on. An answer of 0 can
    // also mean that the design cannot be simulated, in which case nothing is announced or
    // changed.
    CircuitRec& design = *circuit.ownerDesign;
    if (!CanSimulate(design)) return 0;
    NotifyTime(design, mEvlNotUNKNOWNS, design.sim.time);
    ForceUnknownsAway(design);
    ForEachLeafDevice(design, ReevaluateIfForced);
    // Evaluates the devices just marked, so that the count below includes unknowns that return
    // once nothing is forced.
    StepAtAnySpeed(design, EvlStepMode::Advance);

    int remaining = CountUnknownNets(design);
    // Two unknown nets and one pending unknown event make 3.
    ForEachUnknownEvent(design, [&](CircuitRec&, EvlEvent&) { ++remaining; });
    if (remaining > 0) Warn("", EvlResString(res::kUnknownsRemain));
    return remaining;
}

}  // namespace simulator
