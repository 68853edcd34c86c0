/*
 * Opens the circuit behind a device for editing and settles what becomes of it when it closes.
 * PushIntoDevice splits on the hierarchy mode: a pure hierarchy opens the one definition that
 * hangs on the type, while the other modes open the device's own circuit once PreparePushShared
 * has seen to it that no other device shares the type. CloseSubCircuitEdit is the way back. It
 * first works out whether the circuit was edited, and from that the circuit turns back into an
 * instance, stays with its one device, or goes to ApplyDeviceCircuitToType. The Fresh flag set on
 * opening and read by WasEdited ties the two halves together.
 */
#include "modules/drawing/hierarchy/push_into.h"

#include "modules/clients/records.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/instances.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/hierarchy/port_connectors.h"
#include "modules/drawing/hierarchy/redefinition.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_devices.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/view/zoom.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNotASubCircuit = 11316;
constexpr ErrorCode kErrParentNotADevice = 11319;
constexpr ErrorCode kErrInstanceNotRenewed = 11320;

// Returns false so that a caller can show the message and give up in one return statement.
bool Refuse(int message) {
    Dialogs().AlertRes(message);
    return false;
}

// What was pending from building the circuit is no edit. The queued change makes sure that the next
// idle pass ends this grace.
bool OpenForEditing(CircuitRec& circuit, int page, int port) {
    // A circuit that already has windows may hold edits that no idle pass has seen. Setting Fresh
    // again would make WasEdited overlook them.
    if (!HasOpenWindows(circuit)) {
        circuit.flags.Set(CircuitFlag::Fresh);
        MarkDesignChanged(circuit, ChangeLevel::Redraw);
    }
    return OpenSubCircuitAt(circuit, page, port);
}

// Null means a locked design, a "no" from the user or a failed build. The caller stops in the same
// way for all three, so a reason has to be shown in here.
CircuitRec* CreateDefinitionIfWanted(DeviceRec& device) {
    if (EditingLocked(*device.circuit, true)) {
        Dialogs().AlertRes(res::kReadOnlyNoInternalCircuit);
        return nullptr;
    }
    if (!Dialogs().AskRes(res::kAskCreateInternalCircuit)) return nullptr;
    CircuitRec* circuit = NewDeviceInternalCircuit(device);
    if (circuit) MarkDesignChanged(*device.circuit, ChangeLevel::Structure);
    return circuit;
}

bool PushIntoDefinition(DeviceRec& device, int page, int port) {
    // The definition on the type comes first. Failing that, a circuit found on the device moves up
    // to the type, and the exchange empties the device's pointer so that the two never both hold
    // it. Only then is a new one offered.
    CircuitRec* circuit = device.type->subCircuit;
    if (!circuit) circuit = std::exchange(device.subCircuit, nullptr);
    if (!circuit) circuit = CreateDefinitionIfWanted(device);
    if (!circuit) return false;
    TypeSetSubCircuit(*device.type, circuit);
    // All devices of the type share this circuit, so the parent is set anew at each push. It tells
    // CloseSubCircuitEdit through which device the user came, and closing clears it again.
    circuit->parentDevice = &device;
    return OpenForEditing(*circuit, page, port);
}

bool PushIntoOwnCircuit(DeviceRec& device, int page, int port) {
    // A circuit that is already open only gets its window brought up. Preparing it again would put
    // a second temporary type under edits in progress. With neither a page nor a pin asked for, it
    // stays at its current page.
    if (device.subCircuit && HasOpenWindows(*device.subCircuit)) {
        const bool anyPlace = page == kCurrentPage && port == 0;
        return OpenSubCircuitAt(*device.subCircuit,
                                anyPlace ? device.subCircuit->currentPage : page, port);
    }
    if (!PreparePushShared(device)) return false;
    const bool prepared = DevPrepareTypeChange(device, true);
    if (prepared && device.subCircuit) return OpenForEditing(*device.subCircuit, page, port);

    // Nothing will be opened, so the device must not stay on a temporary type. This covers both a
    // failed preparation and a device that still has no circuit after a good one.
    DevRevertToMaster(device);
    if (!prepared) return Refuse(res::kOpenInternalFailed);
    if (EditingLocked(*device.circuit, true)) return Refuse(res::kReadOnlyNoInternalCircuit);
    // The result is false either way, since Refuse returns false. The && only decides about the
    // message: a flat design shows it, other designs end the push silently.
    return IsFlat(*device.circuit) && Refuse(res::kNoSubCircuitToOpen);
}

// An edit counts even if no idle pass has seen it yet.
bool WasEdited(const CircuitRec& circuit) {
    using enum CircuitFlag;
    // NeedsSave counts even while Fresh is set; the three change flags count only without it. So
    // Fresh with StructureChanged is no edit, StructureChanged alone is one, and Fresh with
    // NeedsSave is one too.
    return CircuitNeedsSave(circuit) ||
           (!circuit.flags.Has(Fresh) &&
            circuit.flags.HasAny({DefinitionChanged, InstanceChanged, StructureChanged}));
}

// The changed circuit becomes the definition of every device of the type.
bool CloseChangedShared(CircuitRec& circuit, DeviceRec& device) {
    // On failure the circuit stays open and the device has it back. NeedsSave then keeps the edits
    // from being taken for none at the next attempt to close. On success the type works with a
    // copy, so this circuit can go.
    PropagateChangeToParent(circuit);
    if (!ApplyDeviceCircuitToType(device)) {
        circuit.flags.Set(CircuitFlag::NeedsSave);
        return false;
    }
    DisposeCircuitWithWindows(&circuit);
    return true;
}

// The device keeps the changed circuit as its own, and its type needs no definition.
void CloseChangedSingle(CircuitRec& circuit, DeviceRec& device) {
    // The device's type is read only after DevRevertToMaster, so that the definition and checksum
    // are cleared on the type the device ends up with, not on a temporary one.
    DisposeCctWindows(circuit, kAllPages);
    DevRevertToMaster(device);
    ReleaseKeptInstance(circuit);
    TypeSetSubCircuit(*device.type, nullptr);
    TypeChecksumReset(*device.type);
    PropagateChangeToParent(circuit);
}

// The circuit turns back into an instance circuit, with the state that it has reached.
void CloseUnchanged(CircuitRec& circuit, DeviceRec& device) {
    const KeepParentsUnchanged unchanged(*device.circuit);
    DisposeCctWindows(circuit, kAllPages);
    DevRevertToMaster(device);
    CircuitRec* definition = device.type->subCircuit;
    // Must be read before ReleaseKeptInstance, and after the revert, which can bring the device
    // back among others of its type. A lone device without a kept instance simply keeps the
    // circuit it has.
    const bool renew = circuit.keptInstance || device.nextOfType || device.prevOfType;
    ReleaseKeptInstance(circuit);
    if (!definition || !renew) return;

    // The pointer is emptied to make room for the copy, while the old circuit lives on through the
    // reference. If the copy fails, whatever was built is disposed of and the old circuit goes
    // back in, so the device is never left without one.
    device.subCircuit = nullptr;
    if (!CopySubCircuit(&circuit, device, CopyMode::Instance) || !device.subCircuit) {
        ErrorSet(kErrInstanceNotRenewed, &device, ErrorClass::Internal);
        DisposeCircuit(device.subCircuit);
        device.subCircuit = &circuit;
        return;
    }
    // Page views have to be copied while the old circuit still exists. The new one is then linked
    // to the type's definition, because it was copied from the edited circuit and not from that
    // definition.
    CopyPageViews(circuit, *device.subCircuit);
    InstanceRelink(*device.subCircuit, *definition, true);
    DisposeCircuit(&circuit);
    NotifySimSubCircuitDevice(device);
}

// The checks come before any change, so a refusal leaves the circuit as it was. After them only
// the shared case can fail. The circuit may have been disposed of when this returns true.
bool CloseOwnCircuit(CircuitRec& circuit, DeviceRec* device, bool edited) {
    if (!InnerCircuitsClosed(circuit)) {
        Dialogs().AlertResStr(res::kInnerDevicesOpen, GetCircuitTitle(circuit));
        return false;
    }
    if (!device) {
        ErrorSet(kErrParentNotADevice, &circuit);
        return false;
    }
    SelectParentPortSignals(circuit);
    if (!edited) {
        CloseUnchanged(circuit, *device);
    } else if (TypeDeviceNames(*device->type, device, true).names.empty()) {
        CloseChangedSingle(circuit, *device);
    } else {
        return CloseChangedShared(circuit, *device);
    }
    return true;
}

}  // namespace

bool PushIntoDevice(DeviceRec& device, int page, int port) {
    // A device can hold something in subCircuit whose source is not a circuit. It is turned away
    // before the undo records are cleared.
    if (device.subCircuit && ObjectKind(device.subCircuit->source) != Kind::Circuit) {
        ErrorSet(kErrNotASubCircuit, &device);
        return false;
    }
    UndoClear(*device.circuit, UndoScope::Design);
    if (device.type->function != Function::SubCircuit) return Refuse(res::kNotASubCircuit);
    // Making the circuit to edit is no edit of the design; making a new definition is.
    const KeepParentsUnchanged unchanged(*device.circuit);
    if (AttrObjRestrictBit(device, Restriction::Locked)) return Refuse(res::kInternalCircuitLocked);
    return IsPureHierarchy(*device.circuit) ? PushIntoDefinition(device, page, port)
                                            : PushIntoOwnCircuit(device, page, port);
}

bool PreparePushShared(DeviceRec& device) {
    if (TypeDeviceNames(*device.type, &device, true).anyOpen)
        return Refuse(res::kOtherInstanceOpen);
    // A device with no neighbours in its type's list has the type to itself and can be edited
    // without a temporary one.
    if (!device.nextOfType && !device.prevOfType) return true;
    if (DevMakeTypeUnique(device, {}, {.keepInstance = true, .setMaster = true})) return true;
    DevRevertToMaster(device);
    return Refuse(res::kNoTemporaryType);
}

bool OpenSubCircuitAt(CircuitRec& circuit, int page, int port) {
    // A circuit without pages gets its first one here. Otherwise a connector found for the port
    // decides the page and the page argument is ignored. Without a connector the page is used if
    // it exists, else page 1: in a circuit of 3 pages, page 5 opens page 1.
    if (circuit.PageCount() == 0) return AddPageWithWindow(circuit, true);
    const PortTableEntry* entry = circuit.Port(port);
    DeviceRec* connector = entry ? As<DeviceRec>(entry->device) : nullptr;
    if (!connector)
        return Editor().OpenPageWindow(circuit, circuit.Page(page) ? page : 1, true, {});

    if (!Editor().OpenPageWindow(circuit, connector->page, true, {})) return false;
    // The connector must be selected before the zoom, which goes to the selection.
    SelectDevice(*connector, true, RedrawMode::Invalidate);
    DoZoom(circuit, connector->page, Zoom::GoToSelection);
    return true;
}

CircuitRec* NewDeviceInternalCircuit(DeviceRec& device) {
    const ScopedProgress progress(device.circuit, res::kProgressCreating);
    CircuitRec* circuit = NewCircuit();
    // The page and the owning type must be in place before MakePortConnectors, which puts its
    // connectors on page 1 and takes the pins from that type. The parent device is left for the
    // caller to set.
    CctAddPage(*circuit);
    CctSetDesign(*circuit, device.circuit->ownerDesign, device.circuit->design);
    circuit->owningType = device.type;
    if (!MakePortConnectors(*circuit)) {
        DisposeCircuit(circuit);
        return nullptr;
    }
    SetCircuitName(*circuit, device.type->name);
    return circuit;
}

bool CloseSubCircuitEdit(CircuitRec& circuit) {
    if (!circuit.owningType) {
        ErrorSet(kErrNotASubCircuit, &circuit);
        return false;
    }
    // A text that is still being typed is an edit too.
    if (CurrentCircuit() == &circuit) Editor().CctEnd();
    // Taken before anything below closes windows, passes changes up or disposes of the circuit,
    // since the flags cannot be relied on after that.
    const bool edited = WasEdited(circuit);
    UndoClear(circuit, UndoScope::Design);
    DeviceRec* device = As<DeviceRec>(circuit.parentDevice);
    BuildPortTable(circuit);

    if (IsPureHierarchy(circuit)) {
        DisposeCctWindows(circuit, kAllPages);
        PropagateChangeToParent(circuit);
        circuit.parentDevice = nullptr;
    } else if (!CloseOwnCircuit(circuit, device, edited)) {
        return false;
    }
    // The circuit may be gone by now, so only the two values saved earlier are used. An unedited
    // circuit, or one without a parent device, skips this step.
    if (CircuitRec* definition = edited && device ? DevGetSubCircuit(*device) : nullptr) {
        CctClearOwnerExtCctDate(*definition);
    }
    return true;
}

bool InnerCircuitsClosed(CircuitRec& circuit) {
    return !SubCircuitHasOpenPages(circuit, false, false);
}

}  // namespace drawing
