// All design records, the ranges over their lists, and the questions that are asked of any record.
// Each function here answers null, 0 or false for null and for a kind that it does not apply to.
#pragma once

#include "modules/clients/circuit_record.h"
#include "modules/clients/record_ranges.h"

// Of a pin or an instance pin.
inline AnyDevice* DeviceOfPin(const Record* pin) {
    if (const auto* placed = As<PinRec>(pin)) return placed->device;
    if (const auto* instance = As<InstancePinRec>(pin)) return instance->device;
    return nullptr;
}

inline InstanceSignalRec* InstancePinSignal(const InstancePinRec& pin) {
    const CircuitRec* circuit = pin.device ? pin.device->circuit : nullptr;
    return circuit ? circuit->InstanceSignal(pin.signalNumber) : nullptr;
}

// Of a pin or an instance pin.
inline AnySignal* SignalOfPin(const Record* pin) {
    if (const auto* placed = As<PinRec>(pin)) return placed->signal;
    if (const auto* instance = As<InstancePinRec>(pin)) return InstancePinSignal(*instance);
    return nullptr;
}

// The record that carries the net's simulation state.
inline AnySignal& NetHead(AnySignal& signal) {
    if (auto* placed = signal.as<SignalRec>()) return *placed->groupHead;
    return signal;
}

// The placed device behind a device, a pin or an instance record of either.
inline DeviceRec* SourceDeviceOf(const Record* object) {
    const AnyDevice* device = As<AnyDevice>(object);
    if (!device) device = DeviceOfPin(object);
    if (const auto* instance = As<InstanceDeviceRec>(device)) return instance->source;
    return const_cast<DeviceRec*>(As<DeviceRec>(device));
}

// Of a signal, a device, a pin or an instance record; a circuit gives itself.
inline CircuitRec* ObjectCircuit(const Record* object) {
    if (const auto* circuit = As<CircuitRec>(object)) return const_cast<CircuitRec*>(circuit);
    if (const auto* signal = As<AnySignal>(object)) return signal->circuit;
    if (const auto* device = As<AnyDevice>(object)) return device->circuit;
    const AnyDevice* device = DeviceOfPin(object);
    return device ? device->circuit : nullptr;
}

inline CircuitRec* ObjectDesign(const Record* object) {
    const CircuitRec* circuit = ObjectCircuit(object);
    return circuit ? circuit->design : nullptr;
}

// A circuit gives its current page.
inline int ObjectPageNumber(const Record* object) {
    if (const auto* circuit = As<CircuitRec>(object)) return circuit->currentPage;
    if (const auto* signal = As<AnySignal>(object)) return signal->Source().page;
    if (const auto* item = As<MiscItem>(object)) return item->page;
    const DeviceRec* device = SourceDeviceOf(object);
    return device ? device->page : 0;
}

// Of a type, or of the type behind a device or a pin.
inline Function FunctionCodeOf(const Record* object) {
    if (const auto* type = As<DevTypeRec>(object)) return type->function;
    const DeviceRec* device = SourceDeviceOf(object);
    return device && device->type ? device->type->function : Function::None;
}

inline bool IsPageConnector(const Record* object) {
    const Function function = FunctionCodeOf(object);
    return function == Function::PageConnector || function == Function::PagePortConnector;
}
inline bool IsPortConnector(const Record* object) {
    const Function function = FunctionCodeOf(object);
    return function == Function::PortConnector || function == Function::PagePortConnector;
}
inline bool IsSignalConnector(const Record* object) {
    const Function function = FunctionCodeOf(object);
    return function == Function::SignalConnector || function == Function::PagePortConnector;
}

// Breakouts and connectors; with `wider`, also what exists only to be simulated or operated.
inline bool IsNonPartDevice(const Record* object, bool wider = false) {
    using enum Function;
    switch (const Function function = FunctionCodeOf(object)) {
        case Breakout:
        case PageConnector:
        case PagePortConnector:
        case SignalConnector:
        case PortConnector: return true;
        default:
            return wider &&
                   ((function >= HexKeyboard && function <= Clock) || function == Spst ||
                    function == Spdt || (function >= SimulatorStop && function <= Unknown) ||
                    (function >= PushbuttonSpdt && function <= Led));
    }
}

// 1 for the input types, 0 for the output types, and for any other type its own number. As a
// PinType, that is the type which a port connector needs inside to face the given one outside.
constexpr int PinTypeIsInput(PinType type) {
    using enum PinType;
    switch (type) {
        case Input:
        case LatchedInput:
        case ClockedInput:
        case ClockInput: return 1;
        case Output:
        case ThreeState:
        case OpenCollector:
        case LatchedOutput:
        case ClockedOutput:
        case OpenEmitter: return 0;
        default: return static_cast<int>(type);
    }
}
