/*
 * Keeps a sub-circuit type and the circuit that defines it joined. The definition normally sits in
 * the type and devices hold instance circuits copied from it, but a type's single device may hold
 * a full circuit of its own, so the lookups check both places. The adopt functions move such an
 * own circuit into the type and leave the device an instance of it. They install it through
 * TypeSetSubCircuit, which refuses while the old definition has open windows.
 */
#include "modules/drawing/types/definitions.h"

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/instances.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/library_parts.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrInstanceNotRebuilt = 10556;
constexpr ErrorCode kErrDefinitionIsInstance = 10560;
constexpr ErrorCode kErrNoPortTable = 10566;
constexpr ErrorCode kErrInstanceAsDefinition = 10568;
constexpr ErrorCode kErrOldDefinitionOpen = 10571;
constexpr ErrorCode kErrDefinitionOfOtherType = 10574;
constexpr ErrorCode kErrTestVectorsNotTaken = 10586;
constexpr ErrorCode kErrInstanceWithoutDefinition = 10600;
constexpr ErrorCode kErrCannotAdopt = 10640;
constexpr ErrorCode kErrAdoptionFailed = 10641;
constexpr ErrorCode kErrNotADevice = 10642;

// An instance circuit is a copy of the type's definition, so it does not count as the device's
// own.
CircuitRec* OwnCircuit(const DeviceRec& device) {
    return device.subCircuit && !device.subCircuit->IsInstance() ? device.subCircuit : nullptr;
}

void PrepareDefinition(CircuitRec& circuit) {
    if (circuit.conversion) Files().ConvertDesignTypes(circuit, true);
    ReleaseKeptInstance(circuit);
    // A circuit inside a design uses the design's field table. Its own table is merged there
    // before the reset, which would otherwise lose its fields.
    if (circuit.fieldTable && !circuit.IsDesign()) {
        AttrMergeTable(circuit, *circuit.design);
        circuit.fieldTable.reset();
    }
    DisposeInstanceCircuits(circuit, false);
    if (!BuildPortTable(circuit)) ErrorSet(kErrNoPortTable, &circuit);
}

}  // namespace

CircuitRec* TypeGetSubCircuit(DevTypeRec& type) {
    // Looking at the first device is enough, because a device holds its own circuit only while the
    // type has no other device.
    if (type.subCircuit || !type.firstDevice) return type.subCircuit;
    DeviceRec& device = *type.firstDevice;
    if (device.subCircuit && device.subCircuit->IsInstance()) {
        ErrorSet(kErrInstanceWithoutDefinition, &device);
        device.subCircuit = nullptr;
    }
    return device.subCircuit;
}

bool TypeSetSubCircuit(DevTypeRec& type, CircuitRec* circuit) {
    if (circuit == type.subCircuit) return true;
    if (circuit && circuit->IsInstance()) {
        ErrorSet(kErrInstanceAsDefinition, circuit);
        circuit = nullptr;
    }
    if (type.subCircuit && HasOpenWindows(*type.subCircuit)) {
        ErrorSet(kErrOldDefinitionOpen, type.subCircuit);
        return false;
    }
    // A definition has one owning type. The former owner lets go of it here, or two types would
    // dispose of the same circuit.
    if (circuit && circuit->owningType && circuit->owningType != &type) {
        ErrorSet(kErrDefinitionOfOtherType, circuit);
        if (circuit->owningType->subCircuit == circuit) circuit->owningType->subCircuit = nullptr;
    }

    // The exchange puts the new circuit in place first, so the type does not point at the old one
    // while that is being disposed of.
    DisposeCircuit(std::exchange(type.subCircuit, circuit));
    if (circuit) {
        circuit->owningType = &type;
        PrepareDefinition(*circuit);
    }
    return true;
}

CircuitRec* DevGetSubCircuit(Record& object) {
    auto* any = object.as<AnyDevice>();
    if (!any) {
        ErrorSet(kErrNotADevice, &object);
        return nullptr;
    }
    const DeviceRec& device = any->Source();
    if (device.type->function != Function::SubCircuit) return nullptr;
    if (CircuitRec* own = OwnCircuit(device)) return own;
    CircuitRec* definition = device.type->subCircuit;
    if (definition && definition->IsInstance()) {
        ErrorSet(kErrDefinitionIsInstance, definition);
        return nullptr;
    }
    return definition;
}

void TypeAdoptDeviceCircuit(DeviceRec& device) {
    CircuitRec* circuit = OwnCircuit(device);
    if (!circuit || HasOpenWindows(*circuit)) return ErrorSet(kErrCannotAdopt, &device);
    ReleaseKeptInstance(*circuit);
    device.subCircuit = nullptr;
    circuit->parentDevice = nullptr;

    // The device's link was cleared above, so the copy can put the new instance circuit there.
    // After a failed copy the type still takes the circuit, because the device has already let go
    // of it.
    const bool built = CopySubCircuit(circuit, device, CopyMode::InstanceOfSource);
    if (!built || (device.subCircuit && !CopyPageViews(*circuit, *device.subCircuit))) {
        ErrorSet(kErrAdoptionFailed, &device, ErrorClass::Internal);
    }
    TypeSetSubCircuit(*device.type, circuit);
    NotifySimSubCircuitDevice(device);
}

void TypeAdoptSingleDeviceCircuit(DevTypeRec& type) {
    DeviceRec* device = type.firstDevice;
    // DevSetupFromType calls this before it links a further device, so the list still shows the
    // state in which an own circuit is allowed.
    if (device && !device->nextOfType && !device->firstInstance && OwnCircuit(*device)) {
        TypeAdoptDeviceCircuit(*device);
    }
}

bool DevOpenSubCircuit(DeviceRec& device, bool refresh) {
    if (device.type->function != Function::SubCircuit || !device.type->subCircuit) return true;
    // The old instance circuit goes before the new one is made, so a false result does not bring
    // it back.
    DisposeCircuitWithWindows(device.subCircuit);
    const CopyMode mode = refresh ? CopyMode::Instance : CopyMode::InstanceWithoutEvents;
    if (!CopySubCircuit(device.type->subCircuit, device, mode)) {
        ErrorSet(kErrInstanceNotRebuilt, &device);
        return false;
    }
    if (refresh) NotifySimSubCircuitDevice(device);
    return true;
}

void TypeTakeTestVectors(CircuitRec& circuit, DevTypeRec& type) {
    const std::string_view vectors = AttrListGetByNum(circuit.attributes, kFieldTestVectorsCct);
    const std::string_view field =
        AttrFieldNameByNum(AttrObjDesignTable(&circuit), kFieldTestVectorsKzd);
    // Vectors that the type already has are kept. Its field is looked up by the name that the
    // circuit's design gives it.
    if (vectors.empty() || !AttrListGetValueByName(type.attributes, field).empty()) return;
    if (!TypeSetFieldText(circuit, type, kFieldTestVectorsKzd, vectors)) {
        ErrorSet(kErrTestVectorsNotTaken, &type);
    }
}

}  // namespace drawing
