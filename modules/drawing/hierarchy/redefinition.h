// Giving a sub-circuit type a new definition, and all its devices new instance circuits.
#pragma once

struct CircuitRec;
struct DevTypeRec;
struct DeviceRec;

namespace drawing {

// Makes a copy of the device's circuit (or none) the definition of its type, which replaces its
// master. On success that circuit is the caller's to dispose of; on failure the device keeps it.
bool ApplyDeviceCircuitToType(DeviceRec& device);
// The same, and disposes of the circuit.
bool DiscardDeviceSubCircuit(DeviceRec& device);

struct Redefinition {
    CircuitRec* source = nullptr;      // what the instance circuits are built from
    CircuitRec* definition = nullptr;  // what they are then linked to
    CircuitRec* design = nullptr;
    DevTypeRec* oldType = nullptr;
    DevTypeRec* newType = nullptr;
    // Noted on the way.
    bool droppedPackagedDevices = false;
    bool renewedUnrestricted = false;
};
// Renews a device of either type; other devices are left alone.
bool DevRebuildFromDefinition(DeviceRec& device, Redefinition& change);

}  // namespace drawing
