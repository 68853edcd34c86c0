/*
 * Puts a new definition into a sub-circuit type and rebuilds the circuits of the devices that use
 * it. ApplyDeviceCircuitToType copies the edited circuit into the type, then sends one
 * Redefinition record through DevRebuildFromDefinition for the devices of both the old and the new
 * type. The record carries the inputs and collects two notes that decide at the end whether
 * packaging is reset. The edited circuit must outlive the whole run, because the instance circuits
 * are built from it.
 */
#include "modules/drawing/hierarchy/redefinition.h"

#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/instances.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_devices.h"
#include "modules/drawing/types/type_list.h"

namespace drawing {
namespace {

// Each of these two numbers also names another error, on purpose: 11292 a failed merge of an
// attached circuit's fields (sub_circuit_commands.cpp), 11312 a device's fields that a renewal from
// its file could not remove (external_refs.cpp). The numbers are the ones users already know.
constexpr ErrorCode kErrDefinitionNotCopied = 11292;
constexpr ErrorCode kErrInstanceNotBuilt = 11312;
constexpr ErrorCode kErrMasterStillUsed = 11326;

// Devices in a type's definition hold no circuits, nor does the one waiting to be placed.
bool HoldsCircuit(const DeviceRec& device) {
    const CircuitRec& circuit = *device.circuit;
    const bool inDefinition = circuit.owningType && circuit.owningType->subCircuit == &circuit;
    return !inDefinition && &circuit != &PlacementDesign();
}

// The circuit is searched for packaged parts before it goes, as nothing could tell afterwards. The
// note is only ever added to, so one such circuit among many is enough.
void DropCircuit(AnyDevice& holder, Redefinition& change) {
    if (!holder.subCircuit) return;
    change.droppedPackagedDevices |= CircuitHasPartDevices(*holder.subCircuit);
    DisposeCircuitWithWindows(holder.subCircuit);
}

// A null source counts as success: the type then has no circuit, and neither has the holder. If
// the source is set and differs from the definition, the definition must not be null, because the
// copy is relinked to it.
bool BuildInstance(AnyDevice& holder, const Redefinition& change) {
    const bool built =
        !change.source || CopySubCircuit(change.source, holder, CopyMode::InstanceOfSource);
    if (!built) ErrorSet(kErrInstanceNotBuilt, &holder);
    if (holder.subCircuit && change.source != change.definition) {
        InstanceRelink(*holder.subCircuit, *change.definition, true);
    }
    NotifySimSubCircuitDevice(holder);
    return built;
}

bool RenewEveryDevice(Redefinition& change) {
    // Rebuilding moves devices from one type to the other, so the lists are gathered before the
    // first move. With a single type the second list is left out, or each device would be rebuilt
    // twice.
    std::vector<DeviceRec*> devices = Snapshot(DevicesOfType(*change.newType));
    if (change.oldType != change.newType) {
        for (DeviceRec& device : DevicesOfType(*change.oldType)) devices.push_back(&device);
    }
    bool renewed = true;
    // The call runs whatever the result so far. If the second of three devices fails, the third is
    // still rebuilt and the result is false.
    for (DeviceRec* device : devices) renewed &= DevRebuildFromDefinition(*device, change);
    return renewed;
}

// The temporary type takes the master's name; the master waits for the purge.
void RetireMaster(DevTypeRec& master, DevTypeRec& successor) {
    // ADDER becomes ADDER##. A name of full length loses its last two characters to make room for
    // the mark. A master that still has devices keeps its definition, and the error is recorded.
    constexpr std::string_view kRetiredMark = "##";
    successor.name = master.name;
    master.name = master.name.substr(0, kMaxTypeNameLength - kRetiredMark.size());
    master.name += kRetiredMark;
    if (master.firstDevice) return ErrorSet(kErrMasterStillUsed, &master);
    TypeSetSubCircuit(master, nullptr);
}

// Undoes the detaching in ApplyDeviceCircuitToType. Any instance circuit that the rebuild gave the
// device goes first, as its pointer is about to be overwritten.
void GiveBack(CircuitRec& circuit, DeviceRec& device) {
    DisposeCircuit(device.subCircuit);
    device.subCircuit = &circuit;
    circuit.parentDevice = &device;
    circuit.owningType = device.type;
}

}  // namespace

bool DevRebuildFromDefinition(DeviceRec& device, Redefinition& change) {
    if (device.type != change.oldType && device.type != change.newType) return true;
    change.renewedUnrestricted |= !AttrObjRestrictBit(device, Restriction::PackageAsOne);
    // The circuits of the device and of its instances are all dropped before the type changes, and
    // built again only after it.
    DropCircuit(device, change);
    for (InstanceDeviceRec& instance : InstancesOf(device)) DropCircuit(instance, change);
    DevSetType(device, *change.newType, change.design);

    // A device that holds no circuit itself is passed over here, yet its instances still get
    // theirs below.
    bool built = !HoldsCircuit(device) || BuildInstance(device, change);
    for (InstanceDeviceRec& instance : InstancesOf(device))
        built &= BuildInstance(instance, change);
    return built;
}

bool ApplyDeviceCircuitToType(DeviceRec& device) {
    DevTypeRec& type = *device.type;
    DevTypeRec& master = TypeMaster(type);
    CircuitRec& design = *device.circuit->design;
    CircuitRec* edited = device.subCircuit;
    // The copy comes first because it can fail, and up to here nothing has changed. Without a
    // circuit on the device the definition is null, and every device of the type loses its
    // circuit.
    CircuitRec* definition =
        edited ? CopyToNewCircuit(*edited, CopyMode::Definition, &design) : nullptr;
    if (edited && !definition) {
        ErrorSet(kErrDefinitionNotCopied, edited);
        return false;
    }
    // The device is itself among those rebuilt. Were the circuit still attached, DropCircuit would
    // dispose of it while it is the source for all the others.
    if (edited) {
        ReleaseKeptInstance(*edited);
        device.subCircuit = nullptr;
        edited->parentDevice = nullptr;
        edited->owningType = nullptr;
    }

    // The old definition can go only after the last instance circuit that copies it.
    CircuitRec* oldDefinition = std::exchange(type.subCircuit, nullptr);
    TypeSetSubCircuit(type, definition);
    TypeChecksumReset(type);
    TypeDetachCopies(master);
    Redefinition change{.source = edited,
                        .definition = definition,
                        .design = &design,
                        .oldType = &master,
                        .newType = &type};
    const bool renewed = RenewEveryDevice(change);
    DisposeCircuit(oldDefinition);
    if (&type != &master) RetireMaster(master, type);

    // Packaging is reset only if packaged parts went or came and at least one renewed device is
    // not restricted to PackageAsOne. Flat designs and pure hierarchies are left out.
    const bool packaged =
        change.droppedPackagedDevices || (definition && CircuitHasPartDevices(*definition));
    if (packaged && change.renewedUnrestricted && !IsFlat(design) && !IsPureHierarchy(design)) {
        ResetPackaging(design);
    }
    // Only this device gets its old state back. The type keeps the new definition, and the other
    // devices keep what they were given.
    if (!renewed && edited) GiveBack(*edited, device);
    return renewed;
}

bool DiscardDeviceSubCircuit(DeviceRec& device) {
    // Saved first, because a successful call empties the device's pointer and leaves the circuit
    // to the caller.
    CircuitRec* circuit = device.subCircuit;
    if (!ApplyDeviceCircuitToType(device)) return false;
    DisposeCircuitWithWindows(circuit);
    return true;
}

}  // namespace drawing
