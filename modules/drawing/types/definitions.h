// The circuit that defines a sub-circuit type. The type holds it, except that a type's only device
// may hold it as a circuit of its own.
#pragma once

struct CircuitRec;
struct DevTypeRec;
struct DeviceRec;
struct Record;

namespace drawing {

// The definition, wherever it is held.
CircuitRec* TypeGetSubCircuit(DevTypeRec& type);
// The type takes the circuit over (null for none) and disposes of its old definition. False when
// the old one is open, and nothing has changed.
bool TypeSetSubCircuit(DevTypeRec& type, CircuitRec* circuit);

// The own circuit of a device or instance device, else its type's definition.
CircuitRec* DevGetSubCircuit(Record& device);

// Makes the device's own circuit the type's, and gives the device an instance circuit of it.
void TypeAdoptDeviceCircuit(DeviceRec& device);
// The same when the type has just one device, before it gets another.
void TypeAdoptSingleDeviceCircuit(DevTypeRec& type);

// Builds the device's instance circuit again. With refresh, pending events are copied and the
// simulator is told.
bool DevOpenSubCircuit(DeviceRec& device, bool refresh);

// A type without test vectors takes those of the circuit's design.
void TypeTakeTestVectors(CircuitRec& circuit, DevTypeRec& type);

}  // namespace drawing
