/*
 * Keeps devices on the list of their type, moves them to other types and makes types for single
 * devices. The list starts at the type's firstDevice and is linked both ways, and DevSetType is
 * the way from one list to another, taking the circuits held by the device and its instances
 * along. For a unique type, DevPrepareTypeChange first gives the device a circuit independent of
 * the shared definition; DevMakeTypeUnique then copies the type and moves the device to the copy.
 * DevRevertToMaster goes the other way.
 */
#include "modules/drawing/types/type_devices.h"

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_lists.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/instances.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/types/type_names.h"
#include "modules/drawing/undo/undo.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrUniquePrepareFailed = 10505;
constexpr ErrorCode kErrUniqueCopyFailed = 10506;
constexpr ErrorCode kErrUniqueCommandFailed = 10521;
constexpr ErrorCode kErrFromDeviceCopyFailed = 10561;
constexpr ErrorCode kErrFromDeviceAttributes = 10564;
constexpr ErrorCode kErrSetupNoType = 10592;
constexpr ErrorCode kErrTypeOfOtherDesign = 10594;
constexpr ErrorCode kErrOwnCircuitShared = 10635;

constexpr size_t kMaxNamesLength = 255;

void FollowNewType(AnyDevice& holder, DevTypeRec& type) {
    CircuitRec* held = holder.subCircuit;
    if (!held) return;
    held->owningType = &type;
    // A full circuit needs no more than its new owner. An instance circuit depends on its source,
    // so it is relinked to the new type's definition, or disposed of when there is none.
    if (!held->IsInstance() || held->source == type.subCircuit) return;
    if (type.subCircuit) {
        InstanceRelink(*held, *type.subCircuit, false);
    } else {
        DisposeCircuitWithWindows(held);
    }
}

// Replaces the device's instance circuit by a full circuit with the same data.
bool UnpackInstance(DeviceRec& device, bool keepInstance) {
    // The instance is taken off the device so that the full circuit can be built in its place. If
    // that fails, whatever was built is disposed of and the instance is put back.
    CircuitRec* instance = std::exchange(device.subCircuit, nullptr);
    if (!CopySubCircuit(instance->source, device, CopyMode::Definition) || !device.subCircuit) {
        DisposeCircuit(device.subCircuit);
        device.subCircuit = instance;
        return false;
    }
    CircuitRec& circuit = *device.subCircuit;
    // The definition gave the structure; this adds the data that belongs to this instance. A
    // failure costs only that data, so the user is told and the unpacked circuit stays.
    if (!CopyCircuit(*instance, circuit, CopyMode::UnpackAll) ||
        !CopyPageViews(*instance, circuit)) {
        Dialogs().AlertRes(res::kInstanceDataNotCopied);
    }
    if (keepInstance) {
        // DevPrepareTypeChange takes a kept instance as the sign that the device is already
        // unpacked.
        circuit.keptInstance = instance;
    } else {
        DisposeCircuit(instance);
    }
    NotifySimSubCircuitDevice(device);
    return true;
}

bool TakeDeviceAttributes(DevTypeRec& type, const DeviceRec& device) {
    if (!AttrCopyObjAttrs(device, type)) return false;
    // These two name the one device and would be wrong on a type that others are placed from.
    for (const FieldNumber field : {kFieldName, kFieldInstName}) {
        AttrListRemoveByName(type.attributes,
                             AttrFieldNameByNum(AttrObjDesignTable(&device), field));
    }
    for (const PinRec& pin : PinsOfDevice(device)) {
        // Pins are paired by index, so the type must have the device's pins, as a fresh copy of
        // the device's type does.
        TypePinRec& typePin = *type.Pin(pin.index);
        typePin.numberText = pin.numberText;
        if (!AttrCopyObjAttrs(pin, typePin)) return false;
    }
    return true;
}

}  // namespace

void DevSetupFromType(DeviceRec& device) {
    if (!device.type) return ErrorSet(kErrSetupNoType, &device);
    // This must come before the linking below, as it works only while the type still has a single
    // device. That device's own circuit becomes the type's definition, which the new device can
    // then share.
    TypeAdoptSingleDeviceCircuit(*device.type);
    device.prevOfType = nullptr;
    // The device goes in at the head: a list A, B becomes C, A, B when C is added.
    device.nextOfType = std::exchange(device.type->firstDevice, &device);
    if (device.nextOfType) device.nextOfType->prevOfType = &device;
}

void DevUnlinkFromType(DeviceRec& device) {
    DevTypeRec* type = device.type;
    if (!type) return;
    // The pointer that should lead to the device is the previous device's or the type's. If it
    // leads elsewhere, the device is not on the list and nothing is touched. Taking B out of A, B,
    // C leaves A and C linked to each other.
    DeviceRec*& link = device.prevOfType ? device.prevOfType->nextOfType : type->firstDevice;
    if (link != &device) return;
    link = device.nextOfType;
    if (link) link->prevOfType = device.prevOfType;
    device.nextOfType = device.prevOfType = nullptr;

    // A type without devices is used in no design. The device keeps its type pointer, which is for
    // the caller to replace.
    if (!type->firstDevice) type->design = nullptr;
    // In pure hierarchy the definition is opened through one of the devices.
    if (type->subCircuit && type->subCircuit->parentDevice == &device) {
        type->subCircuit->parentDevice = nullptr;
    }
}

void DevSetType(DeviceRec& device, DevTypeRec& type, CircuitRec* circuit) {
    if (device.type == &type) return;
    // A caller may pass a circuit whose design counts instead of that of the device's circuit, as
    // TypeMover does with the target's root.
    if (!circuit) circuit = device.circuit;
    CircuitRec* design = circuit ? circuit->design : nullptr;
    if (type.function == Function::SubCircuit && design) {
        // The report does not stop the change: the type and its definition are given the new
        // design all the same.
        if (type.design && type.design != design && type.firstDevice) {
            ErrorSet(kErrTypeOfOtherDesign, &type);
        }
        type.design = design;
        if (type.subCircuit) type.subCircuit->design = design;
    }

    // Unlinking works on the old type, so it comes before the assignment. The circuits follow
    // last, because DevSetupFromType may just have given the new type a definition by adopting
    // another device's circuit.
    DevUnlinkFromType(device);
    device.type = &type;
    DevSetupFromType(device);
    FollowNewType(device, type);
    for (InstanceDeviceRec& instance : InstancesOf(device)) FollowNewType(instance, type);
}

TypeUsers TypeDeviceNames(DevTypeRec& type, const DeviceRec* except, bool wholeChain) {
    TypeUsers users;
    const std::string unnamed = GetResString(res::kUnnamed);
    for (const DevTypeRec& relative : MasterChainOf(type)) {
        if (!wholeChain && &relative != &type) continue;
        for (const DeviceRec& device : DevicesOfType(relative)) {
            if (&device == except) continue;
            users.anyOpen |= device.subCircuit && HasOpenWindows(*device.subCircuit);
            // The loop runs on after the text is full, since a later device may still have an open
            // window.
            if (users.names.size() >= kMaxNamesLength) continue;
            const std::string_view name = AttrGetName(device.attributes);
            if (!users.names.empty()) users.names += ' ';
            users.names += name.empty() ? unnamed : name;
        }
    }
    // The last name may run over the limit: 250 characters, a space and a name of 10 make 261,
    // which are cut to 255.
    users.names = users.names.substr(0, kMaxNamesLength);
    return users;
}

// Afterwards the device no longer depends on an instance of the old definition. Without a circuit
// it gets one if the type has a definition, an instance circuit is unpacked, and an own circuit
// stays as it is.
bool DevPrepareTypeChange(DeviceRec& device, bool keepInstance) {
    DevTypeRec& type = *device.type;
    if (!device.subCircuit) {
        if (!type.subCircuit) return true;
        if (!CopySubCircuit(type.subCircuit, device, CopyMode::SubCircuit)) return false;
        NotifySimSubCircuitDevice(device);
        return true;
    }
    if (device.subCircuit->IsInstance()) return UnpackInstance(device, keepInstance);
    if (device.subCircuit->keptInstance) return true;
    // An own circuit is allowed to a type's only device. The type then gives up any definition of
    // its own, which fails while that one has open windows.
    if (type.firstDevice == &device && !device.nextOfType) return TypeSetSubCircuit(type, nullptr);
    ErrorSet(kErrOwnCircuitShared, &device);
    return false;
}

// On failure the device keeps its old type, but a circuit unpacked by the preparation is not
// packed again.
bool DevMakeTypeUnique(DeviceRec& device, std::string_view name, UniqueTypeOptions options) {
    if (!DevPrepareTypeChange(device, options.keepInstance)) {
        ErrorSet(kErrUniquePrepareFailed, &device, ErrorClass::Internal);
        return false;
    }
    DevTypeRec& oldType = *device.type;
    CircuitRec& design = *device.circuit->design;
    // In pure hierarchy the device holds no circuit, so the new type needs a definition.
    const bool needsDefinition = oldType.subCircuit && !device.subCircuit;
    // The definition is copied first and a failure skips the type copy, so a null copy covers both
    // cases and the disposal below clears up whichever circuit was made.
    CircuitRec* definition =
        needsDefinition ? CopyToNewCircuit(*oldType.subCircuit, CopyMode::Definition, &design)
                        : nullptr;
    DevTypeRec* copy =
        needsDefinition && !definition ? nullptr : CopyType(oldType, 0, &design, true);
    if (!copy) {
        DisposeCircuit(definition);
        ErrorSet(kErrUniqueCopyFailed, &device, ErrorClass::Internal);
        return false;
    }
    TypeSetSubCircuit(*copy, definition);
    // A given name is cut to length but not checked against other types; an empty one is replaced
    // by a unique name based on the old type's.
    copy->name = name.empty() ? TypeUniqueName(design, oldType.name)
                              : std::string(name.substr(0, kMaxTypeNameLength));
    if (options.setMaster) TypeSetMaster(*copy, &oldType);
    DevSetType(device, *copy);
    return true;
}

void DevMakeUniqueCommand(DeviceRec& device) {
    CircuitRec& circuit = *device.circuit;
    const auto name = Dialogs().AskUniqueTypeName(*circuit.design, device.type->name);
    if (!name) return;
    // Undo is cleared only after the user has confirmed a name, so cancelling costs nothing.
    UndoClear(circuit, UndoScope::Design);
    if (!DevMakeTypeUnique(device, *name)) {
        ErrorSet(kErrUniqueCommandFailed, &device, ErrorClass::Internal);
    }
    // The design is marked even after a failure, because the preparation may already have changed
    // the device's circuit.
    MarkDesignChanged(circuit, ChangeLevel::Structure);
}

bool DevRevertToMaster(DeviceRec& device) {
    DevTypeRec* temporary = device.type;
    if (!temporary->master) return false;
    // The device has to leave the temporary type before that is disposed of, since leaving still
    // uses its device list.
    DevSetType(device, *temporary->master);
    TypeDispose(temporary);
    return true;
}

DevTypeRec* MakeTypeFromDevice(DeviceRec& device, std::string_view name,
                               TypeFromDeviceOptions options) {
    DevTypeRec* type = CopyType(*device.type, 0, device.circuit->design, false);
    if (!type) {
        ErrorSet(kErrFromDeviceCopyFailed, &device, ErrorClass::Internal);
        return nullptr;
    }
    type->name = name.substr(0, kMaxTypeNameLength);
    // The copy started from the device's design but is handed out without a link to any design.
    type->design = nullptr;
    if (!options.copyAttributes) {
        type->marks = device.type->marks;
    } else if (!TakeDeviceAttributes(*type, device)) {
        ErrorSet(kErrFromDeviceAttributes, &device, ErrorClass::Internal);
        TypeDispose(type);
        return nullptr;
    }
    if (CircuitRec* circuit = options.saveInternalCircuit ? DevGetSubCircuit(device) : nullptr) {
        type->internalFile = Files().WriteInternalDesign(*circuit, true);
        // The type is still returned when its circuit could not be saved; it then has no internal
        // file, and the user is told.
        if (!type->internalFile) Dialogs().AlertRes(res::kInternalCircuitNotSaved);
    }
    return type;
}

}  // namespace drawing
