// Reading into the records what the simulation needs of a design's attributes. Each object is set
// up when a step first meets it, and again after the editor has changed it.
#pragma once

#include "modules/clients/circuit_record.h"

namespace simulator {

// Its own devices and nets, but not its sub-circuits. Does nothing to one that is set up.
void EvlSetUpCircuit(CircuitRec& circuit);

void EvlSetUpDevice(AnyDevice& device);
// The net's circuit must be wired.
void EvlSetUpNet(AnySignal& net);

inline void SetUpIfNeeded(AnyDevice& device) {
    if (!device.flags.Has(DeviceFlag::SetUp)) [[unlikely]]
        EvlSetUpDevice(device);
}
inline void SetUpIfNeeded(AnySignal& net) {
    if (!net.flags.Has(SignalFlag::SetUp)) [[unlikely]]
        EvlSetUpNet(net);
}

// Has a net named "0" or "1" stuck at that level. False for any other net.
bool StickIfConstant(AnySignal& net);

}  // namespace simulator
