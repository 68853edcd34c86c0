/*
 * Walks the tree of circuits, upward through `parentDevice` and downward through devices and their
 * `subCircuit`. The loop questions share LoopSearch, which first gathers the types that enclose
 * the target and then looks for one of them in what is to be placed. The number lookups report a
 * failure through ErrorSet and return null, while the questions about locks and open windows can
 * tell the user on request.
 */
#include "modules/drawing/selection/hierarchy_queries.h"

#include <unordered_set>

#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/definitions.h"
#include "platform/application.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDeviceOutsideInstance = 4768;
constexpr ErrorCode kErrNegativeDeviceNumber = 4769;
constexpr ErrorCode kErrNoSuchInstanceDevice = 4772;
constexpr ErrorCode kErrSignalOutsideInstance = 4776;
constexpr ErrorCode kErrNegativeSignalNumber = 4777;
constexpr ErrorCode kErrNoSuchInstanceSignal = 4779;

// Looks for a loop through the definitions, at each of them only once.
class LoopSearch {
public:
    explicit LoopSearch(const DevTypeRec& target) { AddEnclosing(target); }

    bool Encloses(const DevTypeRec& type) const { return enclosing_.contains(&type); }

    // The device's own type is tested first, so its circuit is fetched only when the type alone
    // gives no answer.
    bool Found(DeviceRec& device) {
        if (device.type->function != Function::SubCircuit) return false;
        return Encloses(*device.type) || Found(DevGetSubCircuit(device));
    }

    bool Found(CircuitRec* circuit) {
        // Keyed by `source`, so devices that share one definition cost one search. A repeat visit
        // may answer false, because the first visit either ended the whole search, found nothing
        // or is still running.
        if (!circuit || !searched_.insert(circuit->source).second) return false;
        for (DeviceRec& device : DevicesOf(*circuit->source)) {
            if (Found(device)) return true;
        }
        return false;
    }

private:
    void AddEnclosing(const DevTypeRec& type) {
        // The insert doubles as the visited test and ends the recursion where types lead back to
        // each other.
        if (!enclosing_.insert(&type).second) return;
        if (type.master) AddEnclosing(*type.master);
        // Climbs from the type to the definitions that use it. If B is placed in A and A in T, the
        // set for target B is B, A and T, and placing one of them in B would close a loop.
        for (const DeviceRec& device : DevicesOfType(type)) {
            if (device.circuit && device.circuit->owningType)
                AddEnclosing(*device.circuit->owningType);
        }
    }

    std::unordered_set<const DevTypeRec*> enclosing_;
    std::unordered_set<const CircuitRec*> searched_;
};

}  // namespace

CircuitRec* ParentCircuit(const CircuitRec& circuit) {
    return circuit.parentDevice ? circuit.parentDevice->circuit : nullptr;
}

InstanceDeviceRec* InstanceDeviceByNumber(CircuitRec& circuit, int number) {
    if (InstanceDeviceRec* device = circuit.InstanceDevice(number)) return device;
    // Outside an instance circuit this code gives way to kErrDeviceOutsideInstance. Number -3 sets
    // 4769 in an instance and 4768 elsewhere.
    const ErrorCode code = number < 0 ? kErrNegativeDeviceNumber : kErrNoSuchInstanceDevice;
    ErrorSet(circuit.IsInstance() ? code : kErrDeviceOutsideInstance, &circuit);
    return nullptr;
}

InstanceSignalRec* InstanceSignalByNumber(CircuitRec& circuit, int number) {
    if (InstanceSignalRec* signal = circuit.InstanceSignal(number)) return signal;
    const ErrorCode code = number < 0 ? kErrNegativeSignalNumber : kErrNoSuchInstanceSignal;
    ErrorSet(circuit.IsInstance() ? code : kErrSignalOutsideInstance, &circuit);
    return nullptr;
}

SignalRec* PinSignalInSubCircuit(const PinRec& pin) {
    // Null is passed down the chain, so a pin without a device, a device without a circuit or a
    // port without a connector ends in null.
    const CircuitRec* inner = pin.device ? pin.device->subCircuit : nullptr;
    const PortTableEntry* port = inner ? inner->source->Port(pin.index) : nullptr;
    const PinRec* portPin = port && port->device ? port->device->Source().Pin(port->pin) : nullptr;
    return portPin ? portPin->signal : nullptr;
}

bool EditingLocked(const CircuitRec& circuit, bool quiet) {
    // Starts at the circuit itself and stops at the first locked level, so there is one beep at
    // most.
    for (const CircuitRec* level = &circuit; level; level = ParentCircuit(*level)) {
        if (!level->designFlags.Has(DesignFlag::Locked)) continue;
        if (!quiet) platform::Beep();
        return true;
    }
    return false;
}

bool DeviceSubCircuitOpen(const DeviceRec& device, bool tell) {
    // Recurses with SubCircuitHasOpenPages, one level at a time. The inner calls pass false for
    // `tell`, so only the outermost call shows an alert, and false for `selectedOnly`, as the
    // selection matters at the top level alone.
    const CircuitRec* inner = device.subCircuit;
    const bool open =
        inner && (HasOpenWindows(*inner) || SubCircuitHasOpenPages(*inner, false, false));
    if (open && tell) Dialogs().AlertRes(res::kDeviceIsOpen);
    return open;
}

bool SubCircuitHasOpenPages(const CircuitRec& circuit, bool selectedOnly, bool tell) {
    for (const DeviceRec& device : DevicesOf(circuit)) {
        if (selectedOnly && !device.flags.Has(DeviceFlag::Selected)) continue;
        if (!DeviceSubCircuitOpen(device, false)) continue;
        if (tell) Dialogs().AlertRes(res::kDevicesAreOpen);
        return true;
    }
    return false;
}

bool TypeRefersTo(const DevTypeRec* target, const DevTypeRec& type) {
    return target && LoopSearch(*target).Encloses(type);
}

bool DeviceRefersTo(const DevTypeRec* target, DeviceRec& device) {
    // The function is tested before LoopSearch is built, because its constructor already climbs
    // through the enclosing types.
    return target && device.type->function == Function::SubCircuit &&
           LoopSearch(*target).Found(device);
}

bool CircuitRefersTo(const DevTypeRec* target, CircuitRec* circuit) {
    return target && LoopSearch(*target).Found(circuit);
}

void SetCircuitFlagBit(CircuitRec& circuit, CircuitFlags flags, bool on) {
    circuit.flags.Set(flags, on);
    // Entries can be null here, and a device without a `subCircuit` has nothing below it to set.
    for (const auto& instance : circuit.instanceDevices) {
        if (instance && instance->subCircuit) SetCircuitFlagBit(*instance->subCircuit, flags, on);
    }
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (device.subCircuit) SetCircuitFlagBit(*device.subCircuit, flags, on);
    }
}

}  // namespace drawing
