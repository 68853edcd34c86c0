/*
 * Makes, empties and disposes of circuit records. CctClear and DisposeCircuit both refuse to free
 * a circuit whose devices still have instances, and otherwise hand over to ClearCircuit, which
 * takes the contents apart in a fixed order: sub-circuits while all else stands, then undo and
 * instance records, then devices, signals and graphics. The circuit ends up as its own design with
 * no parent, and the change is put in the change queue. DisposeCircuit must therefore flush that
 * queue entry after clearing and before it frees the record.
 */
#include "modules/drawing/circuits/circuit.h"

#include "modules/clients/records.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/instances.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/types/type_designs.h"
#include "modules/drawing/types/type_devices.h"
#include "modules/drawing/undo/undo.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDisposeNotACircuit = 4929;
constexpr ErrorCode kErrDisposeHasInstances = 4930;
constexpr ErrorCode kErrClearNotACircuit = 4944;
constexpr ErrorCode kErrClearBadSource = 4945;
constexpr ErrorCode kErrClearHasInstances = 4946;

// Clients hear of these while every device and signal of the circuit still stands.
void DisposeSubCircuits(CircuitRec& circuit) {
    for (DeviceRec& device : DevicesOf(circuit)) DisposeCircuitWithWindows(device.subCircuit);
    for (const auto& instance : circuit.instanceDevices) {
        if (instance) DisposeCircuitWithWindows(instance->subCircuit);
    }
}

// Has to run before FreeSignals: it reads the signal of each pin, and pins on a signal are freed
// along with that signal.
void FreeDevices(CircuitRec& circuit) {
    ForgetPageContents(circuit);
    // Each record is read for its successor before it goes, so the list is walked once.
    for (DeviceRec* next = circuit.firstDevice; DeviceRec* device = next;) {
        next = device->next;
        DevUnlinkFromType(*device);
        // The other pins go with their signals.
        for (PinRec* pin : device->pins) {
            if (pin && !pin->signal) FreePinRecord(pin);
        }
        FreeObject(device);
    }
    circuit.firstDevice = circuit.lastDevice = nullptr;
}

// The list has two levels: next leads from one group head to the following one, groupNext through
// the members of a group. The head is the first member of its own group, so its next is read
// before the inner loop frees it.
void FreeSignals(CircuitRec& circuit) {
    ForgetPageContents(circuit);
    for (SignalRec* nextHead = circuit.firstSignal; SignalRec* head = nextHead;) {
        nextHead = head->next;
        for (SignalRec* nextInGroup = head; SignalRec* signal = nextInGroup;) {
            nextInGroup = signal->groupNext;
            FreeSegmentList(signal->segments);
            DeallocPinList(signal->firstPin);
            FreeObject(signal);
        }
    }
    circuit.firstSignal = circuit.lastSignal = nullptr;
}

void FreeTextsAndPictures(CircuitRec& circuit) {
    ForgetPageContents(circuit);
    // Walks a copy of the list, since each object freed would take its link to the next one with
    // it.
    for (MiscPictRec* picture : Snapshot(PicturesOf(circuit))) FreeObject(picture);
    for (MiscTextRec* text : Snapshot(TextsOf(circuit))) FreeObject(text);
    circuit.firstPicture = nullptr;
    circuit.firstText = nullptr;
}

void FreeDesignData(CircuitRec& circuit) {
    circuit.attributes.clear();
    circuit.fieldTable.reset();
    DeleteDesignPackageTable(circuit);
    DeleteLevelNameTable(circuit);
    circuit.printSettings.reset();
    circuit.conversion.reset();
}

// Clears parentDevice, so a caller that still needs the parent has to read it beforehand.
void MakeStandAlone(CircuitRec& circuit) {
    circuit.owningType = nullptr;
    circuit.parentDevice = nullptr;
    circuit.source = circuit.design = circuit.ownerDesign = &circuit;
    circuit.revision = 0;
    circuit.lastToken = {};
}

// CctClear once the circuit is known to be one, of a sound source, whose devices no instance
// circuit copies.
void ClearCircuit(CircuitRec& circuit, Pages pages) {
    const ScopedWaitCursor waitCursor;
    // Noted before anything is freed, because the lists are empty by the time the change is
    // marked. A circuit that held nothing marks no change.
    const bool hadStructure = circuit.firstDevice || circuit.firstSignal ||
                              !circuit.instanceDevices.empty() || !circuit.instanceSignals.empty();
    const bool hadGraphics = circuit.firstText || circuit.firstPicture;

    DetachCircuitNotifies(circuit);
    DisposeSubCircuits(circuit);
    UndoClear(circuit);
    ReleaseKeptInstance(circuit);
    circuit.sim = {};
    circuit.ports.clear();
    circuit.lastSelected = nullptr;
    circuit.selectedCount = 0;
    // Tested here because both calls report an error for an ordinary circuit. They unlink the
    // instance records from the master's devices, so those devices must still exist.
    if (circuit.IsInstance()) {
        InstanceFreeDeviceBlocks(circuit);
        InstanceFreeSignalBlocks(circuit);
    }
    FreeDevices(circuit);
    FreeSignals(circuit);
    FreeTextsAndPictures(circuit);
    if (pages == Pages::Free) {
        circuit.pages.clear();
        circuit.currentPage = 1;
    }
    FreeDesignData(circuit);
    MakeStandAlone(circuit);

    // The circuit is already its own design without a parent device, so this flags the circuit
    // alone and none of its former parents.
    if (hadStructure || hadGraphics) {
        MarkDesignChanged(circuit, hadStructure ? ChangeLevel::Structure : ChangeLevel::Graphics);
    }
}

}  // namespace

CircuitRec* NewCircuit(CircuitKind kind) {
    auto* circuit = NewObject<CircuitRec>();
    CctInit(*circuit);
    // Has to follow CctInit, which assigns the flags as a whole and would wipe this one out.
    circuit->flags.Set(CircuitFlag::Instance, kind == CircuitKind::Instance);
    // Sent last, so that clients see the record with its flags, times and fonts in place.
    SxmNotify(mSxmNotNEW, Kind::Circuit, circuit, circuit);
    return circuit;
}

void CctInit(CircuitRec& circuit) {
    circuit.flags = CircuitFlag::PackageTableValid;
    circuit.designFlags = {DesignFlag::Flat};
    circuit.creationTime = circuit.modificationTime = TimeStampNow();
    CopyFontRec(circuit.pinFont, GetCurrentFontInfo(TextKind::PinNumber));
    CopyFontRec(circuit.attributeFont, GetCurrentFontInfo(TextKind::Attribute));
    UnpackIfNoPackager(circuit);
}

// Each refusal comes before the first change, so a refused circuit keeps its contents.
void CctClear(CircuitRec& circuit, Pages pages) {
    if (circuit.kind != Kind::Circuit) return ErrorSet(kErrClearNotACircuit, &circuit);
    if (ObjectKind(circuit.source) != Kind::Circuit) {
        return ErrorSet(kErrClearBadSource, circuit.source);
    }
    if (AnyDeviceHasInstances(circuit))
        return ErrorSet(kErrClearHasInstances, circuit.parentDevice);
    ClearCircuit(circuit, pages);
}

void DisposeCircuit(CircuitRec* circuit) {
    if (!circuit) return;
    if (circuit->kind != Kind::Circuit) return ErrorSet(kErrDisposeNotACircuit, circuit);
    SxmNotify(mSxmNotDISPOSE, Kind::Circuit, circuit, circuit);
    // Makes sure that a record is queued, for FlushDisposedCircuit sends nothing for a circuit
    // without one.
    MarkDesignChanged(*circuit, ChangeLevel::Disposed);

    // Read now because ClearCircuit sets parentDevice to null, while the device has still to be
    // unhooked below.
    AnyDevice* parent = circuit->parentDevice;
    if (AnyDeviceHasInstances(*circuit)) {
        ErrorSet(kErrDisposeHasInstances, parent ? static_cast<Record*>(parent) : circuit);
        // The memory stays, since instance records still point to the devices. The queue entry
        // goes all the same, and Kind::None makes later calls to CctClear or DisposeCircuit report
        // an error instead of freeing anything.
        FlushDisposedCircuit(*circuit);
        circuit->kind = Kind::None;
        return;
    }

    // Its devices were just found to have no instances; a second walk would only find the same.
    if (ObjectKind(circuit->source) != Kind::Circuit) {
        ErrorSet(kErrClearBadSource, circuit->source);
    } else {
        ClearCircuit(*circuit, Pages::Free);
    }
    // The device may hold another circuit or none by now, and that link must stay as it is.
    if (parent && parent->subCircuit == circuit) parent->subCircuit = nullptr;
    // Comes after clearing, which may mark the circuit once more; a record left in the queue would
    // point to freed memory.
    FlushDisposedCircuit(*circuit);
    if (!circuit->IsInstance()) {
        ForgetCircuit(*circuit);
        TypeListForgetDesign(*circuit);
    }
    FreeObject(circuit);
}

// Looks at the lists that InstanceLink and InstanceUnlink keep. The records in instanceDevices are
// not examined.
bool AnyDeviceHasInstances(const CircuitRec& circuit) {
    for (const DeviceRec& device : DevicesOf(circuit)) {
        if (device.firstInstance) return true;
    }
    return false;
}

// Goes down through ordinary devices, instance records and the kept instance, so that no circuit
// below is left pointing to the old root. Source and parentDevice stay as they are.
void CctSetDesign(CircuitRec& circuit, CircuitRec* ownerDesign, CircuitRec* root) {
    circuit.design = root;
    circuit.ownerDesign = ownerDesign;
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (device.subCircuit) CctSetDesign(*device.subCircuit, ownerDesign, root);
    }
    for (const auto& instance : circuit.instanceDevices) {
        if (instance && instance->subCircuit)
            CctSetDesign(*instance->subCircuit, ownerDesign, root);
    }
    if (circuit.keptInstance) CctSetDesign(*circuit.keptInstance, ownerDesign, root);
}

}  // namespace drawing
