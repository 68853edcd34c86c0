// Ways through the design records that treat ordinary and instance circuits alike. They follow the
// drawing module's own links, so unlike the wiring they hold in the middle of an edit.
#pragma once

#include "modules/clients/records.h"
#include "modules/simulator/engine/logic_values.h"

namespace simulator {

inline bool InScope(const CircuitRec& circuit) {
    return !circuit.flags.Has(CircuitFlag::OutOfScope);
}

inline int PinCountOf(const AnyDevice& device) { return device.Type().PinCount(); }

inline PinType TypeOfPin(const AnyDevice& device, int index) {
    const TypePinRec* pin = device.Type().Pin(index);
    return pin ? ValidPinType(pin->pinType) : PinType::Undefined;
}

// The net's head; null for a pin that is missing or on no signal.
inline AnySignal* NetOfPin(AnyDevice& device, int index) {
    AnySignal* signal = SignalOfPin(device.PinRecord(index));
    return signal ? &NetHead(*signal) : nullptr;
}

// Of a port connector's pin: the pin of the owning device that it stands for, or 0.
inline int PortNumberOf(const AnyDevice& connector, int index) {
    const PinRec* pin = connector.Source().Pin(index);
    return pin ? pin->portIndex : 0;
}

// Null for a port without a connector.
inline const PortTableEntry* ConnectedPort(const CircuitRec* circuit, int number) {
    const PortTableEntry* port = circuit ? circuit->Port(number) : nullptr;
    return port && port->device && port->pin >= 1 ? port : nullptr;
}

template <typename Visit>
void ForEachDevice(CircuitRec& circuit, Visit visit) {
    for (DeviceRec& device : DevicesOf(circuit)) visit(static_cast<AnyDevice&>(device));
    for (const auto& device : circuit.instanceDevices) {
        if (device && device->source) visit(static_cast<AnyDevice&>(*device));
    }
}

template <typename Visit>
void ForEachNet(CircuitRec& circuit, Visit visit) {
    for (SignalRec& net : NetsOf(circuit)) visit(static_cast<AnySignal&>(net));
    for (const auto& net : circuit.instanceSignals) {
        if (net && net->source) visit(static_cast<AnySignal&>(*net));
    }
}

// The circuit, then those that its devices hold, at every depth.
template <typename Visit>
void ForEachCircuitFrom(CircuitRec& circuit, const Visit& visit) {
    visit(circuit);
    ForEachDevice(circuit, [&](AnyDevice& device) {
        if (device.subCircuit) ForEachCircuitFrom(*device.subCircuit, visit);
    });
}

}  // namespace simulator
