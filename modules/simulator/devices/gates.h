// The simple gates. They are most of the work in most circuits, so they are evaluated in line.
#pragma once

#include "modules/simulator/engine/input_view.h"
#include "modules/simulator/engine/pin_driving.h"

namespace simulator {

constexpr bool IsGate(Function function) {
    return (function >= Function::And && function <= Function::Xor) || function == Function::Xnor;
}

// All that a gate needs to know of its inputs.
enum GateInputs : unsigned {
    kSomeLow = 1u << static_cast<int>(kLow),
    kSomeHigh = 1u << static_cast<int>(kHigh),
    kSomeUnknown = 1u << static_cast<int>(kUnknown),
    kOddHighs = 1u << 3,
    kGateInputCases = 1u << 4,
};

constexpr EvlValue GateOutput(Function gate, unsigned inputs) {
    const bool unknown = (inputs & kSomeUnknown) != 0;
    switch (gate) {
        case Function::And: return inputs & kSomeLow ? kLow : unknown ? kUnknown : kHigh;
        case Function::Or: return inputs & kSomeHigh ? kHigh : unknown ? kUnknown : kLow;
        case Function::Xor: return unknown ? kUnknown : Level(inputs & kOddHighs);
        case Function::Nand: return Complement(GateOutput(Function::And, inputs));
        case Function::Nor: return Complement(GateOutput(Function::Or, inputs));
        case Function::Xnor: return Complement(GateOutput(Function::Xor, inputs));
        default: return kUnknown;
    }
}

// GateOutput as a table: which way the data goes cannot be predicted, so branches would be slow.
inline constexpr auto kGateOutputs = [] {
    std::array<std::array<EvlValue, kGateInputCases>, static_cast<size_t>(Function::Xnor) + 1>
        table;
    for (size_t gate = 0; gate < table.size(); ++gate) {
        for (unsigned inputs = 0; inputs < kGateInputCases; ++inputs) {
            table[gate][inputs] = GateOutput(static_cast<Function>(gate), inputs);
        }
    }
    return table;
}();

// The inputs come first, and the output is the last pin. A part drawn with other counts, or with
// an input for its last pin, does not fit a gate; that is the gate's own fault to report, and
// nothing is driven onto an input.
[[gnu::always_inline]] inline void EvaluateGate(const AnyDevice& gate) {
    const DeviceWiring& wiring = gate.wiring;
    if (wiring.pinCount != wiring.inputCount + 1 || wiring.inputCount < 0) [[unlikely]] {
        RecordError(Location::GatePinCount);
        if (wiring.pinCount == 0 || wiring.inputCount > wiring.pinCount) return;
    }
    const PinState& output = *wiring.pins[wiring.pinCount - 1];
    if (PinTypeInputOnly(output.wiring.type)) [[unlikely]] {
        return RecordError(Location::GatePinCount);
    }
    unsigned inputs = 0;
    for (int i = 0; i < wiring.inputCount; ++i) {
        const EvlValue view = ViewOf(*wiring.pins[i]);
        inputs |= 1u << static_cast<int>(view);
        inputs ^= static_cast<unsigned>(view == kHigh) * kOddHighs;
    }
    const EvlValue value = kGateOutputs[static_cast<size_t>(wiring.function)][inputs];
    EvlDriveDevicePin(output, OutputOf(output, value));
}

// A NOT, or a buffer of one bit without an enable: the one input and then the output. Anything
// else is left to the general evaluators. Whether it was evaluated here.
[[gnu::always_inline]] inline bool EvaluateSingleInput(const AnyDevice& device) {
    const DeviceWiring& wiring = device.wiring;
    if (wiring.pinCount != 2) return false;
    const bool inverts = wiring.function == Function::Not;
    if (!inverts && (wiring.function != Function::Buffer || wiring.outputCount != 1)) return false;
    const PinState& output = *wiring.pins[1];
    if (inverts && PinTypeInputOnly(output.wiring.type)) [[unlikely]] {
        RecordError(Location::GatePinCount);
        return true;
    }
    const EvlValue view = ViewOf(*wiring.pins[0]);
    EvlDriveDevicePin(output, OutputOf(output, inverts ? Complement(view) : view));
    return true;
}

// The same two, for a device that its wiring found to fit them, from the wiring alone.

[[gnu::always_inline]] inline EvlValue WiredView(const PinValues& pin) {
    return WiredInputViews[pin.copies | static_cast<size_t>(pin.newInput)];
}

// OutputOf, by the pin's type, for a value and from 16 on for the value through an inversion.
inline constexpr auto kWiredOutputs = [] {
    std::array<std::array<EvlValue, 32>, kPinTypeCount> outputs{};
    for (size_t type = 0; type < outputs.size(); ++type) {
        outputs[type].fill(kUnknown);
        for (int code = 0; code < kEvlValueCount; ++code) {
            const auto value = static_cast<EvlValue>(code);
            outputs[type][static_cast<size_t>(code)] = OutputMap[type][value];
            outputs[type][static_cast<size_t>(code) + 16] = OutputMap[type][kInverted[value]];
        }
    }
    return outputs;
}();

// GateOutput for two inputs, by their views, the first times four and the second.
inline constexpr auto kTwoInputGates = [] {
    std::array<std::array<EvlValue, 16>, static_cast<size_t>(Function::Xnor) + 1> table{};
    for (size_t gate = 0; gate < table.size(); ++gate) {
        for (unsigned first = 0; first < 3; ++first) {
            for (unsigned second = 0; second < 3; ++second) {
                const unsigned inputs = ((1u << first) | (1u << second)) ^
                                        ((first == 1) != (second == 1) ? unsigned{kOddHighs} : 0u);
                table[gate][first * 4 + second] = kGateOutputs[gate][inputs];
            }
        }
    }
    return table;
}();

// Through the output pin's inversion and type, after the device's delay and the pin's own.
[[gnu::always_inline]] inline void DriveWiredOutput(CircuitRec& circuit, CircuitEngine& engine,
                                                    const Runs& runs, ScheduleCursor& cursor,
                                                    int32_t device, const WiredDevice& wired,
                                                    EvlValue value, SimTime delay) {
    if (wired.outputNet < 0) return;
    const PinValues& pin = runs.Pin(wired.firstPin + wired.pinCount - 1);
    const EvlValue driven = kWiredOutputs[static_cast<size_t>(wired.outputType)]
                                         [pin.copies | static_cast<size_t>(value)];
    const NetState& net = runs.Net(wired.outputNet);
    const bool changesNothing =
        pin.driven == driven && net.eventCount == 0 && !(net.copies & kShownCopy);
    ScheduleWired(circuit, engine, runs, cursor, delay + wired.outputDelay, wired.outputNet, device,
                  wired.outputIndex, driven, changesNothing);
}

[[gnu::always_inline]] inline void EvaluateWired(CircuitRec& circuit, CircuitEngine& engine,
                                                 const Runs& runs, ScheduleCursor& cursor,
                                                 int32_t device) {
    const WiredDevice& wired = runs.WiredDeviceAt(device);
    const auto pin = [&](int i) -> const PinValues& { return runs.Pin(wired.firstPin + i); };
    EvlValue value;
    if (wired.evaluation == Evaluation::Gate) {
        const auto function = static_cast<size_t>(wired.function);
        // Most gates have two inputs.
        if (wired.inputCount == 2) {
            const auto first = static_cast<size_t>(WiredView(pin(0)));
            value = kTwoInputGates[function][first * 4 + static_cast<size_t>(WiredView(pin(1)))];
        } else {
            unsigned inputs = 0;
            for (int i = 0; i < wired.inputCount; ++i) {
                const EvlValue view = WiredView(pin(i));
                inputs |= 1u << static_cast<int>(view);
                inputs ^= static_cast<unsigned>(view == kHigh) * kOddHighs;
            }
            value = kGateOutputs[function][inputs];
        }
    } else {
        const EvlValue view = WiredView(pin(0));
        value = wired.function == Function::Not ? Complement(view) : view;
    }
    DriveWiredOutput(circuit, engine, runs, cursor, device, wired, value, wired.delay1);
}

}  // namespace simulator
