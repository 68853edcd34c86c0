/*
 * Turns an open design into a device's sub-circuit, makes a sub-circuit a design again, and drops
 * the definition of a type. Attaching and detaching split on the hierarchy mode: in a pure
 * hierarchy the circuit hangs on the type, otherwise on the device. Other devices of the type then
 * follow through ApplyDeviceCircuitToType, which runs at once when detaching but only on closing
 * the circuit when attaching. Discarding hands the work to UpdateExtCircuitRef.
 */
#include "modules/drawing/hierarchy/sub_circuit_commands.h"

#include "core/paths/file_path.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/instances.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/hierarchy/external_refs.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/hierarchy/redefinition.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/packaging/packaging_edits.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_designs.h"
#include "modules/drawing/undo/undo.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDetachInstance = 11266;
// Shares its number with a definition that could not be copied (redefinition.cpp).
constexpr ErrorCode kErrFieldsNotMerged = 11292;
constexpr ErrorCode kErrDetachedTypes = 11367;

// These two answer the message that refuses it, or 0.
int ObjectionToDevice(DeviceRec& device) {
    // Vorn would fail the next test as well; asked first, it gets a message of its own. A circuit
    // on either the device or its type is enough for the last objection.
    if (device.type->function == Function::Vorn) return res::kNotImplemented;
    if (device.type->function != Function::SubCircuit) return res::kAttachNeedsSubCircuit;
    return device.subCircuit || device.type->subCircuit ? res::kAlreadyHasSubCircuit : 0;
}

int ObjectionToDesign(const DeviceRec& device, CircuitRec& attached) {
    if (!SameHierarchyMode(attached, *device.circuit)) return res::kHierarchyModesDiffer;
    // A circuit inside itself would have no end. Attaching a design to a device that lies in that
    // same design is the plain case; CircuitRefersTo covers the indirect ones.
    const bool recursive =
        &attached == device.circuit->design || CircuitRefersTo(device.type, &attached);
    return recursive ? res::kAttachWouldRecurse : 0;
}

// What only a design has goes to the parent design, or is dropped.
void AbsorbDesignData(CircuitRec& design, CircuitRec& attached) {
    // The name and path entries go before the merge, or they would be offered to the parent
    // design. Where both designs have a value, the parent's stays. Neither failed merge stops the
    // attaching: one is recorded as an error, the other is told to the user, and the attached
    // design's own data is cleared in both cases.
    DesignListRemove(attached);
    UndoClear(attached, UndoScope::Design);
    AttrRemoveEntryByNum(attached.attributes, kFieldCctName);
    AttrRemoveEntryByNum(attached.attributes, kFieldCctPath);
    if (!AttrMergeTable(attached, design)) ErrorSet(kErrFieldsNotMerged, &attached);
    if (!AttrMergeLists(&design, design.attributes, attached.attributes, MergeRule::KeepDestination,
                        FrameRule::Keep)) {
        Dialogs().AlertRes(res::kAttachedFieldsDiscarded);
    }
    DeleteDesignPackageTable(attached);
    attached.attributes.clear();
    attached.fieldTable.reset();
    attached.printSettings.reset();
    // The path and the flag go together, so that the circuit no longer counts as having a file of
    // its own.
    attached.filePath->FILENULLSET();
    attached.flags.Clear(CircuitFlag::HasFile);
}

// Gives the circuit its own copies of the parent's tables and settings, since the two designs live
// apart from now on. The copied name and path entries are removed because they describe the
// parent.
void MakeDesignOf(CircuitRec& circuit, const CircuitRec& parent, std::string_view title) {
    circuit.fieldTable = AttrCopyTable(parent.fieldTable.get());
    circuit.attributes = AttrCopyList(parent.attributes);
    AttrRemoveEntryByNum(circuit.attributes, kFieldCctName);
    AttrRemoveEntryByNum(circuit.attributes, kFieldCctPath);
    circuit.designFlags = parent.designFlags;
    circuit.attributeFont = parent.attributeFont;
    circuit.pinFont = parent.pinFont;
    Files().CopyPrintSettings(parent, circuit);
    // The circuit becomes both its own owner and its own design. This has to come before the types
    // are copied, as the copy names the circuit as the design to fill.
    CctSetDesign(circuit, &circuit, &circuit);
    SetCircuitName(circuit, title);
    if (!CopyTypesToDesign(circuit, circuit)) ErrorSet(kErrDetachedTypes, &circuit);
    circuit.flags.Clear(CircuitFlag::Fresh);
    MarkDesignChanged(circuit, ChangeLevel::Structure);
}

// The nets on the pins of the device no longer lead anywhere inside it.
void TellSimulatorOfPortNets(const DeviceRec& device, const CircuitRec& circuit) {
    // Ports count from 1, and a port's number is also the device's pin number. The port table must
    // still be filled: after DropPortTable the count would be 0 and no net would be reported.
    for (int port = 1; port <= circuit.PortCount(); ++port) {
        const PinRec* pin = device.Pin(port);
        if (pin && pin->signal) CallEvlDeviceChanged(pin->signal);
    }
}

void DropPortTable(CircuitRec& circuit) {
    // The table is emptied first and the loop runs over the old entries. An index of 0 marks a
    // connector pin that stands for no port.
    for (const PortTableEntry& port : std::exchange(circuit.ports, {})) {
        const auto* connector = As<DeviceRec>(port.device);
        if (PinRec* pin = connector ? connector->Pin(port.pin) : nullptr) pin->portIndex = 0;
    }
}

}  // namespace

void AttachSubCircuitFile(DeviceRec& device) {
    // The device is judged before the user is asked to choose a design, and the chosen design
    // afterwards, so a device that cannot take a circuit never brings up the choice.
    if (const int objection = ObjectionToDevice(device)) return Dialogs().AlertRes(objection);
    CircuitRec& parent = *device.circuit;
    UndoClear(parent, UndoScope::Design);
    CircuitRec* attached = Dialogs().DoCircuitSelect(parent);
    if (!attached) return;
    if (const int objection = ObjectionToDesign(device, *attached))
        return Dialogs().AlertRes(objection);
    AskClearInstName(device);
    const bool pure = IsPureHierarchy(parent);
    // Outside a pure hierarchy the device needs a type to itself, so that its siblings stay as
    // they are until the circuit is closed. A refusal has already shown its message and leaves the
    // chosen design untouched.
    if (!pure && !PreparePushShared(device)) return;

    // Must run while the attached circuit is still a design of its own; the next call puts it
    // under the parent's design.
    AbsorbDesignData(*parent.design, *attached);
    CctSetDesign(*attached, parent.ownerDesign, parent.design);
    TypeCctScanUpdate(*attached);
    attached->parentDevice = &device;
    // In a pure hierarchy the type holds the circuit. Otherwise the device does, and the port
    // table is built before the simulator is told about the device.
    if (pure) {
        TypeSetSubCircuit(*device.type, attached);
    } else {
        device.subCircuit = attached;
        attached->owningType = device.type;
        BuildPortTable(*attached);
        NotifySimSubCircuitDevice(device);
    }
    // Closing it must then hand it on to the other devices of the type.
    attached->flags.Set(CircuitFlag::NeedsSave);
    SetCircuitName(*attached, {});
    MarkDesignChanged(*attached, ChangeLevel::Structure);
    MarkDesignChanged(parent, ChangeLevel::Structure);
    ResetPackaging(*attached);
    // Opening may set Fresh, which hides the change flags from WasEdited; NeedsSave, set above,
    // still counts there. The result is not looked at, so the circuit stays attached even if no
    // window opens.
    PushIntoDevice(device);
}

void DetachSubCircuit(CircuitRec& circuit) {
    if (circuit.IsInstance()) return ErrorSet(kErrDetachInstance, &circuit);
    const bool pure = IsPureHierarchy(circuit);
    DeviceRec* device = As<DeviceRec>(circuit.parentDevice);
    // A pure hierarchy needs the owning type, as the parent device may be null there. The other
    // modes need the device.
    if (pure ? !circuit.owningType : !device)
        return Dialogs().AlertRes(res::kDetachNeedsSubCircuit);
    if (!Dialogs().AskRes(res::kAskDetach)) return;
    UndoClear(circuit, UndoScope::Design);

    CircuitRec& design = *circuit.design;
    // The title is taken while the circuit is still linked to its type and parent.
    const std::string title = GetCircuitTitle(circuit);
    (pure ? circuit.owningType->subCircuit : device->subCircuit) = nullptr;
    // With the holder's pointer and both of these cleared, nothing in the old design leads to the
    // circuit any more, and the rebuild below cannot dispose of it.
    circuit.owningType = nullptr;
    circuit.parentDevice = nullptr;
    ReleaseKeptInstance(circuit);
    MakeDesignOf(circuit, design, title);
    // In a pure hierarchy there may be no parent device, and then the change is marked on the
    // design as a whole.
    MarkDesignChanged(device ? *device->circuit : design, ChangeLevel::Structure);
    if (!pure) TellSimulatorOfPortNets(*device, circuit);
    DropPortTable(circuit);
    if (!pure) {
        ResetPackaging(circuit);
        // The device no longer holds a circuit, so this gives the type an empty definition and
        // takes the circuits from its other devices too.
        ApplyDeviceCircuitToType(*device);
    }
    DesignListAdd(circuit);
}

void DiscardSubCircuit(DeviceRec& device) {
    if (!DevGetSubCircuit(device)) return Dialogs().AlertRes(res::kHasNoSubCircuit);
    // An open circuit stops the command before the user is asked to confirm.
    if (DeviceSubCircuitOpen(device, true) || !Dialogs().AskRes(res::kAskDiscardSubCircuit)) return;
    UndoClear(*device.circuit, UndoScope::Design);
    ExtRefCounts counts;
    // Nothing is loaded in place of the old definition. The counts are needed for the call but are
    // not read here.
    UpdateExtCircuitRef(*device.type, device.circuit->design,
                        {.load = false, .force = true, .interactive = true}, counts);
}

}  // namespace drawing
