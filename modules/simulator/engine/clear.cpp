/*
 * Restarts a circuit and the circuits inside it at a given time. Old events go first, then Restart
 * sets up and wires each circuit and goes down into sub-circuits as it meets their devices. In
 * Reset mode it also restarts the devices, queues nets that disagree with their pins and applies
 * initial values. Listeners hear mEvlNotCLEAR before a circuit's restart and mEvlNotCLEARED at its
 * end.
 */
#include "modules/simulator/engine/clear.h"

#include "core/containers/ram_array.h"
#include "modules/simulator/devices/checkers.h"
#include "modules/simulator/engine/attribute_values.h"
#include "modules/simulator/engine/pin_driving.h"
#include "modules/simulator/engine/readout.h"
#include "modules/simulator/engine/set_up.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/wiring.h"
#include "modules/simulator/engine/work_queues.h"
#include "modules/simulator/notifications/clients.h"

namespace simulator {
namespace {

// The initial values are only known once everything is set up.
void SetUpAndStickConstants(CircuitRec& circuit) {
    EvlSetUpCircuit(circuit);
    ForEachDevice(circuit, [](AnyDevice& device) { SetUpIfNeeded(device); });
    Wire(circuit);
    ForEachNet(circuit, [](AnySignal& net) {
        SetUpIfNeeded(net);
        StickIfConstant(net);
    });
}

void RestartClock(AnyDevice& clock) {
    // The wake has no delay, while the low level on pin 1 waits for that pin's own delay. A clock
    // without that pin is still woken.
    EvlScheduleWake(clock, 0, kEvlFirstTimer);
    if (const PinState* output = clock.StateOfPin(1))
        DrivePinByNumber(clock, 1, kLow, output->delay);
    clock.flags.Clear(DeviceFlag::State);
}

void ResetChecker(AnyDevice& checker, int output) {
    checker.model.reset();
    // The State flag has to be read before it is cleared below: only a checker that has it set
    // lets go of its output.
    if (checker.flags.Has(DeviceFlag::State)) DrivePinByNumber(checker, output, kHighZ, 0);
    checker.flags.Clear(DeviceFlag::State);
}

void ApplyInitialValues(AnyDevice& device) {
    if (device.flags.Has(DeviceFlag::HasInitial)) {
        if (const auto value = EvlReadInitialValue(device, kFieldInitialKzd)) {
            // Any value but high clears the flag, so an initial X or Z starts the device as low
            // does.
            device.flags.Set(DeviceFlag::State, *value == kHigh);
        }
    }
    for (int index = 1; index <= PinCountOf(device); ++index) {
        const PinState* pin = device.StateOfPin(index);
        if (!pin || !pin->flags.Has(PinFlag::HasInitial)) continue;
        if (!PinTypeDrives(TypeOfPin(device, index))) continue;
        if (const auto value = EvlReadInitialValue(*device.PinRecord(index), kFieldInitialPin)) {
            DrivePinByNumber(device, index, *value, 0);
        }
    }
}

void ApplyInitialValue(AnySignal& net) {
    if (!net.flags.Has(SignalFlag::HasInitial)) return;
    if (const auto value = EvlReadInitialValue(net.Source(), kFieldInitialSig)) {
        EvlSchedule(*net.circuit, 0, {.target = &net, .value = *value});
    }
}

// A design read from its file may hold a net at a value that its pins do not put on it. Driving a
// pin again with what it already drives is no change, so such a net is resolved again instead.
void ResolveIfStale(CircuitRec& circuit, AnySignal& net) {
    if (net.flags.Has(SignalFlag::Stuck)) return;
    // High impedance is the start of the combination and also means that no pin drives the net,
    // which then keeps its value. If the driving pins combine to low while the net is resolved as
    // high, the net is queued.
    EvlValue driven = kHighZ;
    for (const PinState* pin : WiredPins(net)) {
        if (PinTypeDrives(pin->wiring.type)) driven = EvlCombine(driven, pin->values->driven);
    }
    if (driven != kHighZ && driven != net.state->values.resolved) EvlQueueNet(circuit, net);
}

void Reset(AnyDevice& device) {
    switch (device.Type().function) {
        case Function::Clock: RestartClock(device); break;
        case Function::SetupAndHold: ResetChecker(device, kSetupAndHoldOutput); break;
        case Function::GlitchDetect: ResetChecker(device, kGlitchOutput); break;
        // Restart has already dealt with the circuit inside, so the device itself is not marked
        // for evaluation.
        case Function::SubCircuit: break;
        default: EvlMarkDevice(device);
    }
    ApplyInitialValues(device);
}

void Restart(CircuitRec& circuit, SimTime time, EvlClearMode mode) {
    SetUpAndStickConstants(circuit);
    ForEachDevice(circuit, [&](AnyDevice& device) {
        if (CircuitRec* inner = device.subCircuit) {
            // EvlClearCircuit announces only the outermost circuit, so each inner one is announced
            // here; its mEvlNotCLEARED comes from its own Restart.
            NotifyTime(*inner, mEvlNotCLEAR, time);
            Restart(*inner, time, mode);
            // What was queued inside before the clear has lost its wake-up.
            if (HasQueuedDevices(*inner) || HasQueuedNets(*inner)) EvlScheduleWake(device, 0);
        }
        if (mode == EvlClearMode::Reset) Reset(device);
    });
    if (mode == EvlClearMode::Reset) {
        ForEachNet(circuit, [&](AnySignal& net) { ResolveIfStale(circuit, net); });
        ForEachNet(circuit, ApplyInitialValue);
    }
    NotifyTime(circuit, mEvlNotCLEARED, time);
}

}  // namespace

void EvlClearCircuit(CircuitRec& circuit, SimTime time, EvlClearMode mode) {
    circuit.sim.time = time;
    ShowPaletteTime(time);
    NotifyTime(circuit, mEvlNotCLEAR, time);
    // This must come before Restart, which schedules clock wakes and initial values that a later
    // disposal would throw away.
    ForEachCircuitFrom(circuit, DisposeAllEvents);
    Restart(circuit, time, mode);
}

}  // namespace simulator
