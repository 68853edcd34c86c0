// Working out a net's value from its drivers. Closed switches, conducting transmission gates and
// the ports of sub-circuits join nets within one step, so resolving one net may resolve and queue
// others, in other circuits too. A net's ValueChanged flag keeps that from going round in circles.
#pragma once

#include "modules/clients/circuit_record.h"
#include "modules/simulator/engine/logic_values.h"
#include "modules/simulator/engine/set_up.h"
#include "modules/simulator/engine/value_store.h"

namespace simulator {

enum class Pass {
    Pull,  // Asks the nets beyond the switches; one that is being resolved itself counts as off.
    Push,  // A switch has just been given the value beyond it, and keeps that.
};

void ResolveInFull(AnySignal& net, Pass pass);

inline void EvlResolveNet(AnySignal& net, Pass pass) {
    using enum SignalFlag;
    constexpr SignalFlags kThatMatter = {SetUp, Stuck, MultiDriven, OnSwitch};
    NetState& state = *net.state;
    const bool onlyFollowsDriver = (net.flags & kThatMatter) == SetUp &&
                                   !(state.work & kValueChangedWork) && net.wiring.driver;
    if (!onlyFollowsDriver) return ResolveInFull(net, pass);
    state.values.resolved = net.wiring.driver->values->driven;
    state.values.newValue = ValueCollapse[state.values.resolved];
}

// Hands a value that arrives at a pin to the pin on the other side, if the device has one.
void EvlInputToDevice(PinState& pin, EvlValue value);

// Gives the port connector that stands for a pin of the owning device the value outside.
void EvlDriveSubCircuitPort(CircuitRec& subCircuit, int port, EvlValue value);

// The level that a net's drivers come to, without the pins of one device.
EvlValue EvlResolveExcluding(const AnySignal* net, const AnyDevice* excluded);

}  // namespace simulator
