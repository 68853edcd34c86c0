// Questions that look up or down the hierarchy of circuits.
#pragma once

#include "modules/clients/records.h"

namespace drawing {

// The circuit of the device that holds this one; null for a top circuit.
CircuitRec* ParentCircuit(const CircuitRec& circuit);

// Null, with an error code, outside an instance circuit or its numbers.
InstanceDeviceRec* InstanceDeviceByNumber(CircuitRec& circuit, int number);
InstanceSignalRec* InstanceSignalByNumber(CircuitRec& circuit, int number);

// The signal on the pin's port, in the source of the circuit that its device holds.
SignalRec* PinSignalInSubCircuit(const PinRec& pin);

// The circuit, or one above it, is read-only. Beeps unless quiet.
bool EditingLocked(const CircuitRec& circuit, bool quiet);

// Whether a circuit below the device, or below a device of the circuit, has an open window. With
// `tell`, the user is told that this prevents the operation.
bool DeviceSubCircuitOpen(const DeviceRec& device, bool tell);
bool SubCircuitHasOpenPages(const CircuitRec& circuit, bool selectedOnly, bool tell);

// Whether placing the type, device or circuit in the definition of `target` would make a definition
// contain itself. A null target, as a top circuit has, never does.
bool TypeRefersTo(const DevTypeRec* target, const DevTypeRec& type);
bool DeviceRefersTo(const DevTypeRec* target, DeviceRec& device);
bool CircuitRefersTo(const DevTypeRec* target, CircuitRec* circuit);

// Sets or clears flags of the circuit and of every circuit below it.
void SetCircuitFlagBit(CircuitRec& circuit, CircuitFlags flags, bool on);

}  // namespace drawing
