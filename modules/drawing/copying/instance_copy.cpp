/*
 * Moves per-instance values between a master circuit, whose objects are shared, and the lighter
 * records that an instance circuit keeps for them. BuildInstanceCircuit makes one record for each
 * net and device of the master, filled from the master or from another instance; InstanceToCircuit
 * writes such records back into a full circuit. Both directions number the objects first, because
 * records and objects find each other only by number. Sub-circuits are handed to CopySubCircuit,
 * and pending simulator events are copied last, once their counterparts exist.
 */
#include "modules/drawing/copying/instance_copy.h"

#include "core/containers/ram_array.h"
#include "modules/clients/simulator_events.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/circuits/instances.h"
#include "modules/drawing/copying/object_copier.h"
#include "modules/drawing/editing/numbering.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/queries/design_numbering.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/text/text_frames.h"

namespace drawing {
namespace {

// Only a differing revision stops a copy. The other errors are set and the work goes on, with the
// object skipped, given the master's values, or its old records freed.
constexpr ErrorCode kErrRevisionDiffers = 8453;
constexpr ErrorCode kErrNoRecordForDevice = 8496;
constexpr ErrorCode kErrNoRecordForSignal = 8498;
constexpr ErrorCode kErrSourceDeviceMissing = 8641;
constexpr ErrorCode kErrSourceSignalMissing = 8648;
constexpr ErrorCode kErrOldInstanceDevices = 61488;
constexpr ErrorCode kErrOldInstanceSignals = 61489;

// Between two circuits whose devices and nets have the same numbers.
void CopyPendingEvents(const CircuitRec& from, CircuitRec& to) {
    if (!from.sim.next) return;
    const std::vector<Record*> devices = IndexInstanceDevices(to);
    const std::vector<Record*> signals = IndexInstanceSignals(to);
    const auto twin = [](const std::vector<Record*>& records, const auto* original) -> Record* {
        // The tables are shifted by one: the object numbered 4 is looked for in slot 5. A number
        // past the end gives null, as does an event that names no object.
        Record* const* slot =
            original ? NthOrNull(records, original->Source().number + 1) : nullptr;
        return slot ? *slot : nullptr;
    };
    for (const EvlEvent* event = from.sim.next; event; event = event->later) {
        auto* device = As<AnyDevice>(twin(devices, event->device));
        auto* target = As<AnySignal>(twin(signals, event->target));
        // An event may lack a device or a target and is still copied. It is dropped only if it
        // names one that has no counterpart here.
        if ((event->device && !device) || (event->target && !target)) continue;
        // The time is passed as a delay from the source's present: an event due at 120 when the
        // source stands at 100 is passed as 20.
        CallEvlSetUpSignalEvent(target, device, event->pin, event->value,
                                event->time - CurrentSimTime(from));
    }
}

// Works in both directions, as either side may be a drawn signal or an instance record. Stuck is
// cleared as well as set, so no earlier state survives in the target.
void CopyNetState(const AnySignal& from, AnySignal& to) {
    to.state->values = from.state->values;
    to.flags.Set(SignalFlag::Stuck, from.flags.Has(SignalFlag::Stuck));
    to.displayPosition = from.displayPosition;
}

// `device` is the master's object and gives the structure; `values` gives the state, and is the
// same object when no instance record supplies it. Returns false only if the sub-circuit could not
// be copied.
bool AddInstanceDevice(CircuitRec& instance, DeviceRec& device, AnyDevice& values, CopyMode mode) {
    InstanceDeviceRec& record = *instance.instanceDevices.emplace_back(
        std::make_unique<InstanceDeviceRec>(device.PinCount()));
    record.circuit = &instance;
    record.source = &device;
    // Listed before anything else is copied: a circuit that goes unlinks each of its records,
    // also one that memory ran out in the middle of.
    InstanceLink(record);
    record.flags = values.flags & kDeviceStateFlags;
    record.attributes = AttrCopyList(values.attributes);
    if (values.model) record.model = values.model->RAMDUPLICATE();
    for (InstancePinRec& pin : record.pins) {
        const PinRec* placed = device.Pin(pin.index);
        const PinState* state = values.StateOfPin(pin.index);
        if (!placed || !state) continue;
        CopyPinValues(*state, pin);
        pin.attributes = AttrCopyList(state->attributes);
        // Instance signals exist per net, not per signal of a group, so the pin notes the head's
        // number: on a second signal of a group whose head is 7, it gets 7.
        if (placed->signal) pin.signalNumber = placed->signal->groupHead->number;
    }
    if (mode == CopyMode::SubCircuit) StampDevice(record);

    if (device.type->function != Function::SubCircuit) return true;
    // InstanceOfSource bars the fallback on the type's definition. A device without a sub-circuit
    // of its own needs that fallback, so the mode becomes Instance for it; one that has its own
    // keeps the mode.
    const bool fromType = mode == CopyMode::InstanceOfSource && !values.subCircuit;
    return CopySubCircuit(values.subCircuit, record, fromType ? CopyMode::Instance : mode);
}

// The design passed is that of the circuit receiving the values, not that of the instance.
void TakeValues(const CircuitRec& circuit, AttrList& list, AttrList& instanceList) {
    AttrMergeLists(circuit.design, list, instanceList, MergeRule::TakeSource, FrameRule::Replace);
}

void UnpackDevice(const CircuitRec& circuit, InstanceDeviceRec& record, DeviceRec& device) {
    // State flags are cleared before the record's are added, so one that the record lacks does not
    // linger on the device.
    device.flags = device.flags.Without(kDeviceStateFlags) | (record.flags & kDeviceCopiedFlags);
    TakeValues(circuit, device.attributes, record.attributes);
    // Reset first, so that a device whose record has no model ends up with none.
    device.model.reset();
    if (record.model) device.model = record.model->RAMDUPLICATE();
    for (PinRec& pin : PinsOfDevice(device)) {
        InstancePinRec* state = record.Pin(pin.index);
        if (!state) continue;
        // Compared before CopyPinValues writes to the pin; afterwards the difference could no
        // longer be seen. Unchanged number texts keep their placement.
        const bool renumbered = pin.numberText != state->numberText;
        CopyPinValues(*state, pin);
        if (renumbered) PlacePinNumberText(pin);
        TakeValues(circuit, pin.attributes, state->attributes);
    }
}

}  // namespace

// Any records the instance still holds are freed and reported, then it is built anew. The result
// is false if some sub-circuit failed, but the remaining devices are still copied.
bool BuildInstanceCircuit(CircuitRec& source, CircuitRec& instance, CopyMode mode) {
    if (!instance.instanceDevices.empty()) {
        InstanceFreeDeviceBlocks(instance);
        ErrorSet(kErrOldInstanceDevices, &instance);
    }
    if (!instance.instanceSignals.empty()) {
        InstanceFreeSignalBlocks(instance);
        ErrorSet(kErrOldInstanceSignals, &instance);
    }
    CircuitRec& master = *source.source;
    instance.source = &master;
    instance.revision = master.revision;
    // Numbering comes before both loops: the lookups in a source instance and the net numbers
    // stored in pins rely on it.
    instance.instanceDevices.reserve(static_cast<size_t>(NumberDevices(master)));
    instance.instanceSignals.reserve(static_cast<size_t>(NumberSignals(master)));

    for (SignalRec& signal : NetsOf(master)) {
        const AnySignal* values = &signal;
        if (source.IsInstance()) values = source.InstanceSignal(signal.number);
        if (!values) {
            ErrorSet(kErrSourceSignalMissing, &signal);
            // The master's own values stand in for a missing record, so that the instance still
            // has a record for this net. Devices are treated alike below.
            values = &signal;
        }
        auto& record =
            *instance.instanceSignals.emplace_back(std::make_unique<InstanceSignalRec>());
        record.circuit = &instance;
        record.source = &signal;
        CopyNetState(*values, record);
        record.attributes = AttrCopyList(values->attributes);
    }
    bool complete = true;
    for (DeviceRec& device : DevicesOf(master)) {
        AnyDevice* values = &device;
        if (source.IsInstance()) values = source.InstanceDevice(device.number);
        if (!values) ErrorSet(kErrSourceDeviceMissing, &device);
        complete &= AddInstanceDevice(instance, device, values ? *values : device, mode);
    }

    if (mode != CopyMode::InstanceWithoutEvents) CopyPendingEvents(source, instance);
    SxmNotify(mSxmNotUNPACK, Kind::Circuit, &instance, &instance);
    return complete;
}

// For a circuit of the same structure as the instance's master. With sub-circuits wanted, its
// devices must not hold any yet, as CopySubCircuit requires. A missing record leaves its object
// unchanged and does not make the result false.
bool InstanceToCircuit(CircuitRec& instance, CircuitRec& circuit, bool withSubCircuits) {
    // Checked before anything is altered: an instance of revision 3 is refused by a master at
    // revision 4. Revision 0 is accepted against any.
    if (instance.revision != 0 && instance.revision != circuit.source->revision) {
        ErrorSet(kErrRevisionDiffers, &instance);
        return false;
    }
    NumberDevices(circuit);
    NumberSignals(circuit);
    bool complete = true;
    for (DeviceRec& device : DevicesOf(circuit)) {
        InstanceDeviceRec* record = instance.InstanceDevice(device.number);
        if (!record) {
            ErrorSet(kErrNoRecordForDevice, &device);
            continue;
        }
        UnpackDevice(circuit, *record, device);
        if (withSubCircuits && device.type->function == Function::SubCircuit) {
            complete &= CopySubCircuit(record->subCircuit, device, CopyMode::SubCircuit);
        }
    }
    for (SignalRec& signal : NetsOf(circuit)) {
        InstanceSignalRec* record = instance.InstanceSignal(signal.number);
        if (!record) {
            ErrorSet(kErrNoRecordForSignal, &signal);
            continue;
        }
        CopyNetState(*record, signal);
        TakeValues(circuit, signal.attributes, record->attributes);
    }
    // Events go only with the sub-circuits; a copy of the data alone leaves both out.
    if (withSubCircuits) CopyPendingEvents(instance, circuit);
    SxmNotify(mSxmNotUNPACK, Kind::Circuit, &circuit, &circuit);
    return complete;
}

}  // namespace drawing
