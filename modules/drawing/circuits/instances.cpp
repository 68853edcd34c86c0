/*
 * Ties the records of an instance circuit to the devices and signals of its master. Each master
 * device heads a doubly linked list of the instance records that copy it, kept by InstanceLink and
 * InstanceUnlink, while signals have no such list and are only pointed to. InstanceRelink
 * renumbers the master and matches records to it by number, so numbers have to be current wherever
 * a record is looked up by them.
 */
#include "modules/drawing/circuits/instances.h"

#include "modules/clients/records.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/types/definitions.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNotifyWrongKind = 4908;
constexpr ErrorCode kErrLinkNoSource = 4952;
constexpr ErrorCode kErrUnlinkNoSource = 4953;
constexpr ErrorCode kErrUnlinkNotListed = 4954;
constexpr ErrorCode kErrFreeDevicesNotInstance = 4955;
constexpr ErrorCode kErrFreeSignalsNotInstance = 4957;
constexpr ErrorCode kErrRelinkBadCircuits = 10664;
constexpr ErrorCode kErrRelinkRevision = 10665;
constexpr ErrorCode kErrRelinkDeviceMissing = 10666;
constexpr ErrorCode kErrRelinkSignalMissing = 10667;

// Numbers run from 0 in list order. If A is removed from A, B, C, then B becomes 0 and takes over
// the instance record numbered 0.
void RelinkDevices(CircuitRec& instanceCircuit, CircuitRec& master) {
    int32_t number = 0;
    for (DeviceRec& device : DevicesOf(master)) {
        device.number = number++;
        InstanceDeviceRec* instance = instanceCircuit.InstanceDevice(device.number);
        if (!instance) {
            ErrorSet(kErrRelinkDeviceMissing, &device);
            continue;
        }
        // Must come before source is overwritten, since the old source holds the head of the list
        // that the record is leaving.
        InstanceUnlink(*instance);
        instance->source = &device;
        InstanceLink(*instance);
    }
}

void RelinkSignals(CircuitRec& instanceCircuit, CircuitRec& master) {
    int32_t number = 0;
    for (SignalRec& signal : NetsOf(master)) {
        signal.number = number++;
        if (InstanceSignalRec* instance = instanceCircuit.InstanceSignal(signal.number)) {
            instance->source = &signal;
        } else {
            ErrorSet(kErrRelinkSignalMissing, &signal);
        }
    }
}

}  // namespace

void InstanceLink(InstanceDeviceRec& instance) {
    DeviceRec* source = instance.source;
    if (!source) return ErrorSet(kErrLinkNoSource, &instance);
    TypeAdoptSingleDeviceCircuit(*source->type);
    // The record goes in at the front and must not be in a list already, as its old links are
    // overwritten. Linking C to a device that lists A, B gives C, A, B.
    instance.prevInstance = nullptr;
    instance.nextInstance = std::exchange(source->firstInstance, &instance);
    if (instance.nextInstance) instance.nextInstance->prevInstance = &instance;
}

void InstanceUnlink(InstanceDeviceRec& instance) {
    if (!instance.source) return ErrorSet(kErrUnlinkNoSource, &instance);
    // The one pointer that should lead to this record: the previous record's next, or the device's
    // head. If it leads elsewhere, the lists are left untouched.
    InstanceDeviceRec*& link = instance.prevInstance ? instance.prevInstance->nextInstance
                                                     : instance.source->firstInstance;
    if (link != &instance) return ErrorSet(kErrUnlinkNotListed, &instance);
    link = instance.nextInstance;
    // After the assignment above, link is the record that followed, or null at the end of the
    // list.
    if (link) link->prevInstance = instance.prevInstance;
    instance.nextInstance = instance.prevInstance = nullptr;
}

void InstanceFreeDeviceBlocks(CircuitRec& instanceCircuit) {
    if (!instanceCircuit.IsInstance())
        return ErrorSet(kErrFreeDevicesNotInstance, &instanceCircuit);
    // Without this the master's devices would go on listing records that the clear below drops.
    for (const auto& instance : instanceCircuit.instanceDevices) {
        if (instance) InstanceUnlink(*instance);
    }
    instanceCircuit.instanceDevices.clear();
}

void InstanceFreeSignalBlocks(CircuitRec& instanceCircuit) {
    if (!instanceCircuit.IsInstance())
        return ErrorSet(kErrFreeSignalsNotInstance, &instanceCircuit);
    instanceCircuit.instanceSignals.clear();
}

// An ordinary circuit gets its device back unchanged, and null stays null.
AnyDevice* InstanceOfDevice(CircuitRec& circuit, DeviceRec* device) {
    if (device && circuit.IsInstance()) return InstanceDeviceByNumber(circuit, device->number);
    return device;
}

void InstanceRelink(CircuitRec& instanceCircuit, CircuitRec& master, bool takeRevision) {
    if (!instanceCircuit.IsInstance() || master.IsInstance()) {
        return ErrorSet(kErrRelinkBadCircuits, &instanceCircuit);
    }
    // A differing revision is only reported; the relinking goes on and takes the master's
    // revision.
    if (!takeRevision && instanceCircuit.revision != master.revision) {
        ErrorSet(kErrRelinkRevision, &instanceCircuit);
    }
    instanceCircuit.revision = master.revision;
    RelinkDevices(instanceCircuit, master);
    RelinkSignals(instanceCircuit, master);
    instanceCircuit.source = &master;
    CallEvlDeviceChanged(&instanceCircuit);
}

void NotifySimSubCircuitDevice(Record& object) {
    auto* device = object.as<AnyDevice>();
    if (!device) return ErrorSet(kErrNotifyWrongKind, &object);
    if (device->Type().function != Function::SubCircuit) return;
    // Pins count from 1, so PinCount itself is included. The signals are announced before the
    // device.
    for (int pin = 1; pin <= device->Type().PinCount(); ++pin) {
        CallEvlDeviceChanged(SignalOfPin(device->PinRecord(pin)));
    }
    CallEvlDeviceChanged(device);
}

}  // namespace drawing
