// Reads devices, their records in instance circuits, and the circuits that they hold.
#include <algorithm>
#include <unordered_set>

#include "core/containers/ram_array.h"
#include "modules/clients/pld_interface.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/files/circuit_reader.h"
#include "modules/drawing/files/older_forms.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_devices.h"

namespace drawing {
namespace {

// Far above any design that can be simulated, and below what exhausts the memory.
constexpr int64_t kMaxInstanceRecords = 8'000'000;

// Ends up in delay1 and delay2 of a device.
struct Delays {
    int16_t first = 0;
    int16_t second = 0;
};

// The form holds four numbers. The first two must be present but are not used, and the other two
// come in reverse: 0 0 7 3 gives a first delay of 3 and a second of 7.
Delays ReadDelays(FormReader& in) {
    in.Number(ReadError::NoDelayValue);
    in.Number(ReadError::NoDelayValue, 1);
    const auto second = static_cast<int16_t>(in.Number(ReadError::NoDelayValue, 2));
    const auto first = static_cast<int16_t>(in.Number(ReadError::NoDelayValue, 3));
    in.Close();
    return {first, second};
}

// Both delays are packed in one number, the first in the low 16 bits: 0x00050003 gives 3 and 5.
Delays DefaultDelays(const DevTypeRec& type) {
    return {static_cast<int16_t>(type.defaultParams),
            static_cast<int16_t>(type.defaultParams >> 16)};
}

// The old data is moved out first, so the device is left without a model when there was none or
// when PLAAVAILABLE() says no.
void ConvertModel(AnyDevice& device) {
    const Owned<RamArray> old = std::move(device.model);
    const DevTypeRec& type = device.Type();
    if (old && PLAAVAILABLE()) {
        device.model =
            PlaConvertRAMData(*old, type.inputCount, type.outputCount, type.flags.Bits());
    }
}

// Takes the reader by value, so looking ahead does not move the caller's position. The flags must
// be the first form of the circuit, or it is not seen as an instance.
bool BeginsInstanceCircuit(FormReader in) {
    return in.Token() == Form::Flags &&
           CircuitFlags::FromBits(in.FlagBits()).Has(CircuitFlag::Instance);
}

}  // namespace

// What can only be dealt with once the device is complete.
struct CircuitReader::DeviceContents {
    // Held back because the device's number is filled in by FinishDevice.
    std::vector<PendingEvent> events;
    // Where the contents of the circuit form begin. They are skipped at first, since reading them
    // needs the device's type, which may come later in the form.
    std::optional<size_t> subCircuitAt;
};

// Deals with the forms that placed devices and instance devices share. When it returns false
// nothing has been read, and the caller's own switch must handle the form.
bool CircuitReader::ReadDeviceState(Form form, AnyDevice& device, DeviceContents& contents) {
    switch (form) {
        case Form::Event: contents.events.push_back(ReadEvent()); return true;
        case Form::DeviceData: device.model = file_.ReadDataBlock(); return true;
        case Form::Attribute: file_.ReadAttribute(device.attributes); return true;
        case Form::Circuit:
            contents.subCircuitAt = in_.Tell();
            in_.Skip(form);
            return true;
        default: return false;
    }
}

void CircuitReader::ReadDevice() {
    const int32_t number = in_.Number(ReadError::NoDeviceNumber);
    // Owned here until the device is admitted, so the early returns below do not leak it.
    RecordPtr<DeviceRec> device(NewObject<DeviceRec>());
    const FileType* type = nullptr;
    std::optional<Delays> delays;
    DeviceContents contents;
    for (Form form; in_.Next(form);) {
        if (ReadDeviceState(form, *device, contents)) continue;
        switch (form) {
            case Form::Flags:
                device->flags = DeviceFlags::FromBits(in_.FlagBits()) & kDeviceStoredFlags;
                break;
            case Form::Orientation: device->orientation = ReadOrientation(in_); break;
            case Form::PageNumber: device->page = in_.Word(); break;
            case Form::Point: device->position = in_.Point(); break;
            case Form::Token: device->token = in_.Long(); break;
            case Form::Delays: delays = ReadDelays(in_); break;
            case Form::TypeReference:
                type = file_.FindType(file_.ReadTypeId());
                if (type) break;
                // A missing type is no failure: the device is dropped, the rest of its form is
                // skipped and the flag records that something is absent.
                file_.typesMissing = true;
                return in_.SkipRest();
            case Form::OlderText:
                ReadOlderText(in_, device->conversion, ReadError::OlderDeviceText);
                break;
            case Form::OlderDeviceLabel:
                ReadOlderLabel(in_, device->conversion, ReadError::OlderDeviceLabel);
                break;
            case Form::OlderFirstMember:
            case Form::OlderNextMember: ReadOlderMember(in_, form, device->conversion); break;
            default: in_.Skip(form, ReadWarning::InDevice);
        }
    }
    if (!type) return in_.Fail(ReadError::DeviceWithoutType);
    // All checks come before the device is linked, so a refused one never enters the circuit.
    if (!AdmitDevice(number, *type)) return;

    device->type = type->installed;
    // The pins must match the type before the device is set up from it.
    device->pins.resize(device->type->pins.size());
    if (!delays) delays = DefaultDelays(*device->type);
    device->delay1 = delays->first;
    device->delay2 = delays->second;
    // Makes the number known to FindDevice, for events and for the check on repeated numbers.
    devices_.Set(number, device.get());
    // From here on the circuit's list holds the device, so the owning pointer gives it up.
    DeviceRec& placed = *device.release();
    AppendDevice(circuit_, placed);
    DevSetupFromType(placed);
    FinishDevice(placed, number, contents);
}

// Checks a device against the limits and adds its size to the circuit's. Several errors may be
// raised before the result is formed at the end.
bool CircuitReader::AdmitDevice(int32_t number, const FileType& type) {
    if (number < 1) in_.Fail(ReadError::NoDeviceNumber);
    if (devices_.Find(number)) in_.Fail(ReadError::RepeatedDeviceNumber);
    // enclosingTypes holds the types whose circuits are being read at this moment. Without this
    // test a type could contain itself, directly or through others, and expanding it would never
    // end.
    for (const DevTypeRec* outer : file_.enclosingTypes) {
        if (outer == type.installed || TypeRefersTo(outer, *type.installed)) {
            in_.Fail(ReadError::TypeContainsItself);
        }
    }
    expansion_.depth = std::max(expansion_.depth, type.expansion.depth + 1);
    if (expansion_.depth > kMaxHierarchyDepth) in_.Fail(ReadError::NestedTooDeeply);
    // A device of 4 pins whose type expands to 10 records adds 15. The sum is capped at one above
    // the limit, so repeated nesting cannot overflow it, yet it still shows as too large.
    expansion_.records =
        std::min(expansion_.records + 1 + type.installed->PinCount() + type.expansion.records,
                 kMaxInstanceRecords + 1);
    // Counts over the whole file, as many modest circuits can exceed the limit together. Circuits
    // in the undo history are left out.
    if (role_ == CircuitRole::InUse && !IsPureHierarchy(circuit_)) {
        file_.instanceRecords += type.expansion.records;
        if (file_.instanceRecords > kMaxInstanceRecords) in_.Fail(ReadError::TooManyInstances);
    }
    return !in_.Failed();
}

// Runs once the device's form has been read to its end, for both placed and instance devices.
void CircuitReader::FinishDevice(AnyDevice& device, int32_t number, DeviceContents& contents) {
    if (in_.Failed()) return;
    if (in_.IsOlderEdition()) ConvertModel(device);
    // Events are queued last to first: E1 and E2 from the file become E2, E1, and PostEvents goes
    // through them in that order.
    for (auto event = contents.events.rbegin(); event != contents.events.rend(); ++event) {
        event->deviceNumber = number;
        events_.push_back(*event);
    }
    if (device.Type().function != Function::SubCircuit || file_.options.skipSubCircuits) return;

    // Must come before the stored circuit is read, because instance contents are applied to a
    // circuit that the device already has.
    if (auto* placed = device.as<DeviceRec>(); placed && role_ == CircuitRole::InUse) {
        DevOpenSubCircuit(*placed, false);
    }
    if (!contents.subCircuitAt) return;
    // The reader goes back to the skipped circuit and then returns here, so the caller carries on
    // after the device as if nothing had happened.
    const size_t end = in_.Tell();
    in_.Seek(*contents.subCircuitAt);
    ReadSubCircuit(device);
    in_.Seek(end);
}

// Contents marked as an instance update the circuit that the device has; a full circuit takes its
// place. An instance device is only ever updated.
void CircuitReader::ReadSubCircuit(AnyDevice& device) {
    if (BeginsInstanceCircuit(in_) || device.kind == Kind::InstanceDevice) {
        if (!device.subCircuit) return in_.Warn(ReadWarning::NotAnInstance);
        // A circuit that is not an instance is left as it is, and FinishDevice moves past the
        // stored contents.
        if (device.subCircuit->IsInstance()) CircuitReader(file_, *device.subCircuit, role_).Read();
        return;
    }
    // Drops the circuit that opening the device may have made, before the pointer is replaced.
    DisposeCircuit(device.subCircuit);
    CircuitRec& inner = *file_.NewInnerCircuit();
    device.subCircuit = &inner;
    inner.parentDevice = &device;
    inner.owningType = &device.Type();

    // On the list only while the inner circuit is read, so that AdmitDevice can refuse devices in
    // it that would lead back to this type.
    file_.enclosingTypes.push_back(inner.owningType);
    const Expansion size = CircuitReader(file_, inner, CircuitRole::InUse).Read();
    file_.enclosingTypes.pop_back();
    // The inner circuit lies one level below this one, so a depth of 2 there makes at least 3
    // here.
    expansion_.depth = std::max(expansion_.depth, size.depth + 1);
    expansion_.records += size.records;
    // Needs the finished inner circuit. A failure here gives only a warning, and the device stays.
    if (!in_.Failed() && !BuildPortTable(inner)) in_.Warn(ReadWarning::NoPortTable);
}

// Creates nothing: the record must already exist in the instance circuit, and a number that finds
// none is skipped with a warning.
void CircuitReader::ReadInstanceDevice() {
    const int32_t number = in_.Number(ReadError::NoDeviceNumber);
    auto* device = As<InstanceDeviceRec>(FindDevice(number));
    if (!device) return in_.SkipRest(ReadWarning::NoInstanceDevice);
    DeviceContents contents;
    for (Form form; in_.Next(form);) {
        if (ReadDeviceState(form, *device, contents)) continue;
        switch (form) {
            case Form::Pin: ReadInstancePin(*device); break;
            case Form::Flags:
                // Adds to flags that ClearInstanceState has cleared, so a state left out of the
                // file stays off.
                device->flags.Set(DeviceFlags::FromBits(in_.FlagBits()) & kDeviceStateFlags);
                break;
            // Read only to move past it; the record keeps its own token.
            case Form::Token: in_.Long(); break;
            default: in_.Skip(form, ReadWarning::InInstanceDevice);
        }
    }
    FinishDevice(*device, number, contents);
}

void CircuitReader::ReadInstancePin(InstanceDeviceRec& device) {
    // Stays null until a pin reference has been read. The forms that follow apply to the pin named
    // last, so one that comes first is an error.
    InstancePinRec* pin = nullptr;
    for (Form form; in_.Next(form);) {
        switch (form) {
            case Form::PinReference:
                // The device number is not needed, the device being known; only the pin number
                // after it counts.
                in_.Number(ReadError::NoFirstValue);
                pin = device.Pin(in_.Word(ReadError::NoSecondValue));
                if (!pin) return in_.Fail(ReadError::BadInstancePin);
                break;
            case Form::DrivenValue:
                if (!pin) return in_.Fail(ReadError::ValueBeforePin);
                pin->values->driven = ToLogicValue(in_.Word(ReadError::NoDrivenValue));
                break;
            case Form::PinNumber:
                if (!pin) return in_.Fail(ReadError::NumberBeforePin);
                pin->numberText = in_.Text(form, kMaxPinNumberLength);
                break;
            case Form::Attribute:
                if (!pin) return in_.Fail(ReadError::BadInstancePin);
                file_.ReadAttribute(pin->attributes);
                break;
            default: in_.Skip(form, ReadWarning::InInstancePin);
        }
    }
}

// The links must form trees: no device is named twice, and each is reached from one never named.
void CircuitReader::LinkOlderGroups() {
    // Collects all devices that another one names as first or next member.
    std::unordered_set<const DeviceRec*> named;
    const auto resolve = [&](int32_t number) {
        auto* member = As<DeviceRec>(FindDevice(number));
        // A second naming fails, since a device then would have two places. A number that finds no
        // device gives null and so ends the chain.
        if (member && !named.insert(member).second) in_.Fail(ReadError::BadGroupLink);
        return member;
    };
    for (DeviceRec& device : DevicesOf(circuit_)) {
        TQXConvRec& record = ConversionOf(device.conversion);
        record.firstMember = resolve(record.firstMemberNumber);
        record.nextMember = resolve(record.nextMemberNumber);
    }
    std::vector<std::pair<const DeviceRec*, int>> open;
    for (const DeviceRec& device : DevicesOf(circuit_)) {
        // Devices that nobody names are the roots. In a ring each one is named, so a ring offers
        // no place to start.
        if (!named.contains(&device)) open.emplace_back(&device, 0);
    }
    size_t reached = 0;
    for (; !open.empty() && !in_.Failed(); ++reached) {
        // Copied out, because the entry is gone after pop_back.
        const auto [device, depth] = open.back();
        open.pop_back();
        if (depth > kMaxHierarchyDepth) in_.Fail(ReadError::NestedTooDeeply);
        if (const DeviceRec* first = device->conversion->firstMember)
            open.emplace_back(first, depth + 1);
        // A next member stays on the same level; only a first member goes one deeper, so long
        // groups do not run into the depth limit.
        if (const DeviceRec* next = device->conversion->nextMember) open.emplace_back(next, depth);
    }
    // If 1 stands alone while 2 and 3 name each other, only 1 of 3 devices is reached and the read
    // fails.
    if (reached != devices_.size()) in_.Fail(ReadError::BadGroupLink);
}

}  // namespace drawing
