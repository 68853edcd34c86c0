// The `wiring` members of nets, devices and pins: direct links that let a step run the same code on
// ordinary and instance records, without looking anything up. Any edit makes all of them stale; a
// circuit's are worked out again when the simulation next enters it.
#pragma once

#include <cstdint>
#include <span>

#include "modules/clients/circuit_record.h"
#include "modules/simulator/engine/circuit_engine.h"

namespace simulator {

// Counts the edits of all designs.
inline uint64_t currentEdition = 1;

void ForgetWiring();
void Rewire(CircuitRec& circuit);

// Never in the middle of an edit.
inline CircuitEngine& Wire(CircuitRec& circuit) {
    CircuitEngine& engine = EngineOf(circuit);
    if (engine.wiredEdition != currentEdition) [[unlikely]]
        Rewire(circuit);
    return engine;
}

// One pin, and the delays of its device, at any time. Null if there is no such pin.
PinState* WirePin(AnyDevice& device, int index);
void WireDelays(AnyDevice& device);
// After set-up has changed the pin's inversion. A changed delay makes the wiring stale instead.
void RefreshPinCopy(const AnyDevice& device, const PinState& pin);

inline std::span<PinState* const> WiredPins(const AnySignal& net) {
    return {net.wiring.pins, static_cast<size_t>(net.wiring.pinCount)};
}

// The net must be wired in that circuit.
inline std::span<const FanOut> FanOutOf(const CircuitEngine& engine, const AnySignal& net) {
    const auto first = static_cast<size_t>(net.wiring.pins - engine.netPins.data());
    return std::span(engine.netFanOut).subspan(first, static_cast<size_t>(net.wiring.pinCount));
}

// Counted from 1; null out of range.
inline PinState* WiredPin(const AnyDevice& device, int index) {
    return index >= 1 && index <= device.wiring.pinCount ? device.wiring.pins[index - 1] : nullptr;
}

}  // namespace simulator
