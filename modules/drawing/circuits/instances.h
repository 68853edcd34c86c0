// The links between the devices of a circuit and the records that stand for them in instance
// circuits.
#pragma once

struct AnyDevice;
struct CircuitRec;
struct DeviceRec;
struct InstanceDeviceRec;
struct Record;

namespace drawing {

// Puts the record at the head of its source device's list, or takes it out.
void InstanceLink(InstanceDeviceRec& instance);
void InstanceUnlink(InstanceDeviceRec& instance);

// Free the instance devices, or signals, of an instance circuit.
void InstanceFreeDeviceBlocks(CircuitRec& instanceCircuit);
void InstanceFreeSignalBlocks(CircuitRec& instanceCircuit);

// The device itself, or its record in an instance circuit.
AnyDevice* InstanceOfDevice(CircuitRec& circuit, DeviceRec* device);

// Makes an instance circuit a copy of another circuit that has the same structure as its source.
// Without takeRevision, a different revision number is recorded as an error.
void InstanceRelink(CircuitRec& instanceCircuit, CircuitRec& master, bool takeRevision);

// Tells the simulator about a sub-circuit device or instance device, and the signals on its pins.
void NotifySimSubCircuitDevice(Record& device);

}  // namespace drawing
