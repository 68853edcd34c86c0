/*
 * Decides who computes each queued device: a client's model, a fast path for gates and other plain
 * devices, or an evaluator from a table. EvlEvaluateQueued walks a circuit's queue and enters
 * subcircuits by recursion, while EvlDeviceTimer handles timers that run out. Both consult
 * ModelFlags first, so a client that takes over a function gets its evaluations and its timers
 * alike. Changing a flag also changes what ReadsOldInputs answers, and so the wiring must be
 * forgotten.
 */
#include "modules/simulator/devices/evaluation.h"

#include <array>
#include <utility>

#include "modules/simulator/devices/checkers.h"
#include "modules/simulator/devices/combinational.h"
#include "modules/simulator/devices/flip_flops.h"
#include "modules/simulator/devices/gates.h"
#include "modules/simulator/devices/generators.h"
#include "modules/simulator/devices/passive.h"
#include "modules/simulator/devices/programmable.h"
#include "modules/simulator/devices/registers.h"
#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/readout.h"
#include "modules/simulator/engine/set_up.h"
#include "modules/simulator/engine/wiring.h"
#include "modules/simulator/engine/work_queues.h"
#include "modules/simulator/notifications/clients.h"

namespace simulator {
namespace {

constexpr size_t kFunctionCodes = 256;

using Evaluator = void (*)(DevicePins& pins);

void DoNothing(DevicePins&) {}

void Redraw(DevicePins& pins) {
    if (pins.Device().kind != Kind::Device) return;
    pins.Device().wiring.needsRedraw = true;
    readout.devicesChanged = true;
}

void EvaluateSubCircuit(DevicePins& pins) {
    // A nested circuit has its own queue, evaluated here within the outer circuit's walk; a device
    // without one does nothing.
    if (CircuitRec* inner = pins.Device().subCircuit) EvlEvaluateQueued(*inner);
}

void MissPromModel(DevicePins&) {
    static bool told = false;
    // The flag is set before the alert appears, so an evaluation during the alert can't raise it
    // again. PROM and PLA share this one warning.
    if (std::exchange(told, true)) return;
    Warn("No PROM/PLA Simulation",
         "PROM or PLA devices can not be simulated without the PROM/PLA Vorn module.");
}

void MissRamModel(DevicePins&) {
    static bool told = false;
    if (std::exchange(told, true)) return;
    Warn("No Ram Simulation", "Ram devices can not be simulated without the RAM Vorn module.");
}

void EvaluateAnyGate(DevicePins& pins) { EvaluateGate(pins.Device()); }

constexpr std::pair<Function, Evaluator> kBuiltIn[] = {
    {Function::Not, EvaluateNot},
    {Function::And, EvaluateAnyGate},
    {Function::Nand, EvaluateAnyGate},
    {Function::Or, EvaluateAnyGate},
    {Function::Nor, EvaluateAnyGate},
    {Function::Xor, EvaluateAnyGate},
    {Function::Xnor, EvaluateAnyGate},
    {Function::Buffer, EvaluateBuffer},
    {Function::TristateBuffer, EvaluateBuffer},
    {Function::Decoder, EvaluateDecoder},
    {Function::Multiplexor, EvaluateMultiplexor},
    {Function::Adder, EvaluateAdder},
    {Function::Subtractor, EvaluateSubtractor},

    {Function::DFlipFlop, EvaluateDFlipFlop},
    {Function::DFlipFlopEnable, EvaluateDFlipFlop},
    {Function::DFlipFlopNonInverting, EvaluateDFlipFlop},
    {Function::Latch, EvaluateDFlipFlop},
    {Function::JkFlipFlop, EvaluateJkFlipFlop},
    {Function::JkFlipFlopNonInverting, EvaluateJkFlipFlop},
    {Function::Register, EvaluateRegister},
    {Function::Counter, EvaluateCounter},
    {Function::ShiftRegister, EvaluateShiftRegister},
    {Function::AbelBuffer, EvaluateAbelBuffer},
    {Function::AbelRegister, EvaluateAbelRegister},

    {Function::Pullup, EvaluatePullup},
    {Function::Resistor, EvaluateResistor},
    {Function::TransGate, EvaluateTransGate},
    {Function::OneShot, EvaluateOneShot},
    {Function::Unknown, EvaluateUnknownDetector},
    {Function::SimulatorStop, EvaluateSimulatorStop},
    {Function::SetupAndHold, EvaluateSetupAndHold},
    {Function::GlitchDetect, EvaluateGlitchDetector},
    {Function::SubCircuit, EvaluateSubCircuit},
    {Function::Prom, MissPromModel},
    {Function::Pla, MissPromModel},
    {Function::Ram, MissRamModel},

    {Function::HexKeyboard, Redraw},
    {Function::Switch, Redraw},
    {Function::HexDisplay, Redraw},
    {Function::Probe, Redraw},
    {Function::SevenSegmentDisplay, Redraw},
    {Function::AsciiDisplay, Redraw},
    {Function::Led, Redraw},

    // A clock only acts on its timer; switches and ports are a part of resolving their nets.
    {Function::Clock, DoNothing},
    {Function::Spst, DoNothing},
    {Function::Spdt, DoNothing},
    {Function::PushbuttonSpdt, DoNothing},
    {Function::Breakout, DoNothing},
    {Function::PageConnector, DoNothing},
    {Function::Connector, DoNothing},
    {Function::SignalConnector, DoNothing},
    {Function::PortConnector, DoNothing},
};

// Indexed by function code, so the order of kBuiltIn is free. A code outside the table would fail
// to compile; one without an entry stays null.
constexpr auto kEvaluators = [] {
    std::array<Evaluator, kFunctionCodes> evaluators{};
    for (const auto& [function, evaluator] : kBuiltIn) {
        evaluators[static_cast<size_t>(function)] = evaluator;
    }
    return evaluators;
}();

// True sends a function to the clients' models. Functions without a built-in evaluator start that
// way, and EvlSetModelFlag can change each flag while the program runs.
constinit std::array<bool, kFunctionCodes> ModelFlags = [] {
    std::array<bool, kFunctionCodes> flags{};
    flags.fill(true);
    for (const auto& builtIn : kBuiltIn) flags[static_cast<size_t>(builtIn.first)] = false;
    return flags;
}();

// kFunctionCodes or more for a code that has no place in the tables.
size_t CodeOf(Function function) { return static_cast<uint16_t>(function); }

void AskModel(AnyDevice& device, int timer) {
    if (device.wiring.function == Function::Vorn) return;
    // The frame lives only for this call, so a client must not keep its address. Evaluate passes
    // kEvlNoPin as the timer, which tells an evaluation from a timer that ran out.
    EvlModelFrame frame = {CurrentSimTime(*device.circuit), &device, timer};
    NotifyClients(EvlModelKey(device.wiring.function), Kind::FunctionCode, mEvlNotMODEL, &frame);
}

void Evaluate(AnyDevice& device) {
    const size_t code = CodeOf(device.wiring.function);
    if (code >= kFunctionCodes) return;
    // Must come before the built-in paths, or a client that took over a gate would never be asked.
    if (ModelFlags[code]) return AskModel(device, kEvlNoPin);
    if (IsGate(device.wiring.function)) return EvaluateGate(device);
    if (EvaluateSingleInput(device)) return;
    DevicePins pins(device);
    // The entry is null when a function with no built-in evaluator has had its model flag cleared.
    if (kEvaluators[code]) kEvaluators[code](pins);
}

}  // namespace

void EvlEvaluateQueued(CircuitRec& circuit) {
    Wire(circuit);
    // Should the circuit be taken out of its design, its time stands still here.
    ScheduleCursor cursor = {.now = circuit.sim.time = CurrentSimTime(circuit)};
    CircuitEngine& engine = EngineOf(circuit);
    // Each device leaves the queue once evaluated; one queued again in this step is only taken
    // off by the commit.
    constexpr auto kDone = static_cast<uint8_t>(~(kQueuedWork | kMarkedWork));
    WorkQueue<AnyDevice>& queue = engine.deviceQueue;
    // Taken before the walk, since evaluating may add devices to the queue.
    const size_t count = queue.Size();
    const Runs runs(engine);
    WalkQueue(engine, queue, [&](int32_t index, const auto& record) {
        if (index >= 0) {
            DeviceState& state = runs.Device(index);
            const bool plain = runs.WiredDeviceAt(index).evaluation >= Evaluation::Gate;
            // The fast path works on the wired runs without fetching the device's record. A device
            // not yet set up goes the long way, where SetUpIfNeeded sees to it.
            if (plain && state.copies & kSetUpCopy) {
                EvaluateWired(circuit, engine, runs, cursor, index);
                state.work &= kDone;
                return false;
            }
        }
        AnyDevice& device = record();
        SetUpIfNeeded(device);
        Evaluate(device);
        device.state->work &= kDone;
        // Evaluators schedule events without this cursor, as the timing checkers do with
        // EvlScheduleWake, so it must not rely on what it remembered before.
        cursor.Forget();
        return true;
    });
    // Devices added during the walk don't count as done: with 5 at the start and 7 at the end, the
    // mark is 5. The outer max keeps it from moving back.
    engine.devicesDone = std::max(engine.devicesDone, std::min(count, queue.Size()));
}

void EvlDeviceTimer(AnyDevice& device, int timer) {
    SetUpIfNeeded(device);
    const Function function = device.wiring.function;
    if (CodeOf(function) >= kFunctionCodes) return;
    // A modelled function's timer goes to its client alone. Of the built-in ones, the clock acts
    // on whichever timer ran out, while the checkers need its number to close the right window.
    if (ModelFlags[CodeOf(function)]) return AskModel(device, timer);
    DevicePins pins(device);
    if (function == Function::Clock) TickClock(pins);
    if (function == Function::SetupAndHold || function == Function::GlitchDetect) {
        CloseCheckerWindow(pins, timer);
    }
}

void EvlSetModelFlag(Function function, bool modelled) {
    // An unchanged flag returns early, which spares the circuits a needless rewiring.
    if (CodeOf(function) >= kFunctionCodes || ModelFlags[CodeOf(function)] == modelled) return;
    ModelFlags[CodeOf(function)] = modelled;
    // The pins of such devices read old inputs or no longer do.
    ForgetWiring();
}

bool ModelReplaces(Function function) {
    return CodeOf(function) >= kFunctionCodes || ModelFlags[CodeOf(function)];
}

bool ReadsOldInputs(Function function) {
    const bool plain = IsGate(function) || function == Function::Not ||
                       function == Function::Buffer || function == Function::TristateBuffer;
    // The range test must precede the lookup, which would otherwise run past the table. A plain
    // gate answers false until a client's model takes it over, then true.
    return !plain || CodeOf(function) >= kFunctionCodes || ModelFlags[CodeOf(function)];
}

}  // namespace simulator
