/*
 * Reads the hierarchy mode from the flags of a circuit's design, and builds or disposes of the
 * instance circuits that devices hold. MatchHierarchyMode ties this together: it gives a circuit
 * the design's mode and then either disposes of its instance circuits or has
 * RefreshDeviceInstances build them. Ownership runs through DeviceRec::subCircuit and
 * CircuitRec::keptInstance, which are set to null as their circuit is disposed of.
 */
#include "modules/drawing/hierarchy/instance_circuits.h"

#include "modules/clients/records.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/definitions.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrMatchInstance = 11328;
constexpr ErrorCode kErrRefreshFailed = 11374;
constexpr ErrorCode kErrDisposeScanFailed = 11375;

// Leaves a sub-circuit that is not an instance where it is.
void DisposeInstanceCircuit(DeviceRec& device) {
    if (device.subCircuit && device.subCircuit->IsInstance()) {
        DisposeCircuit(std::exchange(device.subCircuit, nullptr));
    }
}

// Needs circuit.design to be set, as do the tests built on it.
DesignFlags ModeOf(const CircuitRec& circuit) {
    return circuit.design->designFlags & kHierarchyModeFlags;
}

}  // namespace

bool IsPureHierarchy(const CircuitRec& circuit) {
    return ModeOf(circuit).Has(DesignFlag::PureHierarchy);
}

bool IsFlat(const CircuitRec& circuit) { return ModeOf(circuit).Has(DesignFlag::Flat); }

bool SameHierarchyMode(const CircuitRec& a, const CircuitRec& b) { return ModeOf(a) == ModeOf(b); }

void ReleaseKeptInstance(CircuitRec& circuit) {
    DisposeCircuit(std::exchange(circuit.keptInstance, nullptr));
}

bool DisposeInstanceCircuits(CircuitRec& circuit, bool recursive) {
    // The walk must not meet a circuit that has gone.
    std::vector<DeviceRec*> devices;
    const bool scanned = ScanCircuit(circuit, Visit::Devices,
                                     recursive ? WalkMode::EverythingAndScrap : WalkMode::OneLevel,
                                     [&](Record& device) {
                                         devices.push_back(device.as<DeviceRec>());
                                         return true;
                                     });
    for (DeviceRec* device : devices) DisposeInstanceCircuit(*device);
    if (!scanned) ErrorSet(kErrDisposeScanFailed, &circuit);
    return scanned;
}

void RefreshDeviceInstances(CircuitRec& circuit) {
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (DevOpenSubCircuit(device, false)) continue;
        ErrorSet(kErrRefreshFailed, &device, ErrorClass::Internal);
        // One failure clears the whole level, including the circuits built just before it, so the
        // level is not left half done.
        DisposeInstanceCircuits(circuit, false);
        return;
    }
}

bool MatchHierarchyMode(CircuitRec& circuit, CircuitRec& design, bool ask) {
    if (circuit.IsInstance()) {
        ErrorSet(kErrMatchInstance, &circuit);
        return false;
    }
    // Read from the circuit's own flags and not with ModeOf, which would look at the design it
    // points to.
    const DesignFlags oldMode = circuit.designFlags & kHierarchyModeFlags;
    if (oldMode == ModeOf(design)) return true;

    const bool wasPure = oldMode.Has(DesignFlag::PureHierarchy);
    const bool becomesPure = IsPureHierarchy(design);
    if (ask && becomesPure && !wasPure && CircuitHasDeviceCircuits(circuit) &&
        !Dialogs().AskRes(res::kAskConvertToPureHierarchy)) {
        return false;
    }
    // First, since no instance circuit is built in pure hierarchy.
    circuit.designFlags = circuit.designFlags.Without(kHierarchyModeFlags) | ModeOf(design);
    // A change between two modes that are both not pure needs neither branch; the new flags are
    // enough.
    if (becomesPure) {
        DisposeInstanceCircuits(circuit, false);
    } else if (wasPure) {
        RefreshDeviceInstances(circuit);
    }
    return true;
}

// Any sub-circuit counts here, while DisposeInstanceCircuit removes only instances.
bool CircuitHasDeviceCircuits(const CircuitRec& circuit) {
    for (const DeviceRec& device : DevicesOf(circuit)) {
        if (device.subCircuit) return true;
    }
    return false;
}

}  // namespace drawing
