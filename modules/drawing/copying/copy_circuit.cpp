/*
 * Copies a circuit into a new or a given one, in a mode that decides whether the result is an
 * ordinary circuit or an instance. CopyCircuitErr makes the destination if needed, and CopyInto
 * picks the builder: instance building, unpacking or ObjectCopier. CopySubCircuit takes the same
 * path to give a device its inner circuit and keeps a shared stack of the definitions in progress.
 * Several tests compare modes with < or >=, so the order of the CopyMode values matters.
 */
#include "modules/drawing/copying/copy_circuit.h"

#include <algorithm>
#include <vector>

#include "core/util/scope_guard.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/copying/instance_copy.h"
#include "modules/drawing/copying/object_copier.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_designs.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrUnpackOrdinary = 8457;
constexpr ErrorCode kErrPartIntoInstance = 8459;
constexpr ErrorCode kErrInstanceAsSource = 8460;
constexpr ErrorCode kErrBadSourcePage = 8463;
constexpr ErrorCode kErrDeviceWithoutCircuit = 8480;
constexpr ErrorCode kErrSubCircuitDropped = 8481;
constexpr ErrorCode kErrTypeHoldsNoDefinition = 8485;

using enum CopyMode;

bool MakesInstance(CopyMode mode) {
    return mode >= InstanceWithoutEvents && mode <= InstanceOfSource;
}
bool Unpacks(CopyMode mode) { return mode == UnpackAll || mode == UnpackData; }

// The definitions whose copies are being built, outermost first. A definition that holds a use of
// its own type would otherwise be expanded without end.
std::vector<const CircuitRec*> expanding;

CopyResult Invalid(ErrorCode code, const Record& object) {
    ErrorSet(code, &object);
    return CopyResult::InvalidCall;
}

CircuitRec* NewDestination(const CircuitRec& source, CopyMode mode, const CopyOptions& options) {
    // Copying an instance gives an instance again unless the mode unpacks it; an ordinary source
    // gives one only in an instance mode.
    const bool instance = MakesInstance(mode) || (source.IsInstance() && !Unpacks(mode));
    CircuitRec* circuit = NewCircuit(instance ? CircuitKind::Instance : CircuitKind::Ordinary);
    // Disposes of the new circuit should a later step throw; dismissed once the circuit is
    // complete.
    ScopeExit disposeCircuit([&] { DisposeCircuit(circuit); });
    if (options.design) circuit->design = options.design->design;
    circuit->ownerDesign = options.ownerDesign ? options.ownerDesign : source.ownerDesign;
    // Reads ownerDesign, so it must follow the line that sets it.
    circuit->sim.time = circuit->ownerDesign->sim.time;
    circuit->attributeFont = source.design->attributeFont;
    circuit->pinFont = source.design->pinFont;
    circuit->designFlags = source.design->designFlags;
    circuit->revision = source.revision;
    CopyPages(source, *circuit);
    disposeCircuit.Dismiss();
    return circuit;
}

// Makes a circuit that belongs to another design, such as the clipboard, fit for pasting.
CopyResult MoveIntoDesign(CircuitRec& source, CircuitRec& destination) {
    CircuitRec& design = *destination.design;
    CircuitRec* const home = source.design;
    if (!AttrMakeCircuitTable(source)) return CopyResult::Failed;
    // The source is about to stand as its own design, so it takes over the hierarchy flags of its
    // present one and keeps its other flags.
    if (home != &source) {
        source.designFlags = source.designFlags.Without(kHierarchyModeFlags) |
                             (home->designFlags & kHierarchyModeFlags);
    }
    source.design = &source;

    CopyResult result = CopyResult::Done;
    // A false from this first pair is a refusal, which CopyCircuitMsg passes over without an
    // alert; a false from the second pair is a failure, which it reports as lack of memory.
    if (!MatchHierarchyMode(source, design, true) || !AttrMergeTable(source, design, true)) {
        result = CopyResult::Refused;
    } else if (!AttrMergeTable(source, design) || !CopyTypesToDesign(source, destination)) {
        result = CopyResult::Failed;
    }
    // Success moves the source itself into the destination's design, not only the copy; otherwise
    // it goes back to its old one. Its field table served the merge and is dropped unless it is a
    // design.
    source.design = result == CopyResult::Done ? &design : home;
    if (!source.IsDesign()) source.fieldTable.reset();
    return result;
}

CopyResult CopyInto(CircuitRec& source, CircuitRec& destination, CopyMode mode,
                    const CopyOptions& options) {
    const auto resultOf = [](bool done) { return done ? CopyResult::Done : CopyResult::Failed; };
    if (destination.IsInstance()) {
        if (mode == Selection || mode == Decoration || mode >= SaveForUndo) {
            return Invalid(kErrPartIntoInstance, destination);
        }
        return resultOf(BuildInstanceCircuit(source, destination, mode));
    }
    if (Unpacks(mode)) {
        if (!source.IsInstance()) return Invalid(kErrUnpackOrdinary, source);
        return resultOf(InstanceToCircuit(source, destination, mode == UnpackAll));
    }
    if (source.IsInstance()) return Invalid(kErrInstanceAsSource, source);

    // Modes up to PasteUnjoined may cross designs, so fields and types are brought into the
    // destination's design before objects are copied.
    if (mode <= PasteUnjoined && source.design != destination.design) {
        const CopyResult moved = MoveIntoDesign(source, destination);
        if (moved != CopyResult::Done) return moved;
    }
    if (mode == Selection) destination.design = source.design;
    return ObjectCopier(source, destination, mode, options).Run();
}

CopyMode SubCircuitMode(CopyMode mode, const DevTypeRec& type) {
    if (mode >= SaveForUndo) return SubCircuitForUndo;
    // An instance asked of a type without a definition is recorded as an error, yet the copy goes
    // on as an ordinary sub-circuit. Modes that the last test does not keep become SubCircuit too.
    if ((mode == InstanceWithoutEvents || mode == Instance) && !type.subCircuit) {
        ErrorSet(kErrTypeHoldsNoDefinition, &type);
        return SubCircuit;
    }
    const bool kept = mode == SubCircuitForUndo || mode == Definition;
    return kept || MakesInstance(mode) || Unpacks(mode) ? mode : SubCircuit;
}

}  // namespace

CopyResult CopyCircuitErr(CircuitRec& source, CircuitRec*& destination, CopyMode mode,
                          const CopyOptions& options) {
    if (options.sourcePage < 0 || options.sourcePage > kMaxPages) {
        return Invalid(kErrBadSourcePage, source);
    }
    // A destination that was passed in is not disposed of here when the copy fails. One made below
    // is, and the caller's pointer is null again.
    if (destination) return CopyInto(source, *destination, mode, options);

    destination = NewDestination(source, mode, options);
    // A copy made in part goes, also when memory runs out while it is made.
    ScopeExit disposeCopy([&] { DisposeCircuit(std::exchange(destination, nullptr)); });
    const CopyResult result = CopyInto(source, *destination, mode, options);
    if (result == CopyResult::Done) disposeCopy.Dismiss();
    return result;
}

bool CopyCircuit(CircuitRec& source, CircuitRec& destination, CopyMode mode,
                 const CopyOptions& options) {
    // Being non-null, this keeps CopyCircuitErr from making a circuit of its own.
    CircuitRec* given = &destination;
    return CopyCircuitErr(source, given, mode, options) == CopyResult::Done;
}

bool CopyCircuitMsg(CircuitRec& source, CircuitRec& destination, CopyMode mode,
                    const CopyOptions& options) {
    CircuitRec* given = &destination;
    switch (CopyCircuitErr(source, given, mode, options)) {
        case CopyResult::Done: return true;
        case CopyResult::Failed: Dialogs().AlertRes(res::kCopyOutOfMemory); break;
        case CopyResult::TooManyDevices: Dialogs().AlertRes(res::kCopyTooMany); break;
        case CopyResult::SubCircuitOpen: Dialogs().AlertRes(res::kCopyOpenDevice); break;
        case CopyResult::Recursive: Dialogs().AlertRes(res::kCopyRecursive); break;
        case CopyResult::InvalidCall: Dialogs().AlertRes(res::kCopyInternalError); break;
        case CopyResult::Refused: break;
    }
    return false;
}

CircuitRec* CopyToNewCircuit(CircuitRec& source, CopyMode mode, CircuitRec* design) {
    CircuitRec* copy = nullptr;
    // The result needs no test, as a failure leaves copy null.
    CopyCircuitErr(source, copy, mode, {.design = design});
    return copy;
}

bool CopySubCircuit(CircuitRec* source, Record& object, CopyMode mode) {
    auto* device = object.as<AnyDevice>();
    if (!device || !device->circuit) {
        ErrorSet(kErrDeviceWithoutCircuit, &object);
        return false;
    }
    CircuitRec& home = *device->circuit;
    if (IsPureHierarchy(home)) return true;
    DevTypeRec& type = device->Type();

    // An unpacking mode fills the circuit the device already has; other modes replace it. The
    // parent link is cut before disposal, and the source itself is spared because it is still to
    // be copied.
    if (device->subCircuit && !Unpacks(mode)) {
        ErrorSet(kErrSubCircuitDropped, device);
        CircuitRec* dropped = std::exchange(device->subCircuit, nullptr);
        dropped->parentDevice = nullptr;
        if (dropped != source) DisposeCircuit(dropped);
    }
    if (!source && mode != InstanceOfSource) {
        // With no source given the type supplies it, and a type with its own definition turns the
        // mode into Instance, except for InstanceWithoutEvents.
        source = TypeGetSubCircuit(type);
        if (type.subCircuit && mode != InstanceWithoutEvents) mode = Instance;
    }
    if (!source) return true;
    // If an adder's definition holds a counter and the counter's holds an adder, the stack is
    // adder, counter when the adder comes up again, and the copy ends with false.
    if (std::find(expanding.begin(), expanding.end(), source) != expanding.end()) return false;

    // Null unless the mode unpacks, so that CopyCircuitErr makes a new circuit; the device gets it
    // only after success.
    CircuitRec* copy = device->subCircuit;
    const CopyOptions options = {.design = &home, .ownerDesign = home.ownerDesign};
    expanding.push_back(source);
    const ScopeExit expanded([] { expanding.pop_back(); });
    const CopyResult result = CopyCircuitErr(*source, copy, SubCircuitMode(mode, type), options);
    if (result != CopyResult::Done) return false;
    device->subCircuit = copy;
    copy->design = home.design;
    copy->ownerDesign = home.ownerDesign;
    copy->parentDevice = device;
    copy->owningType = &type;
    // Comes after the links to device, type and design are set, so that the port table is built on
    // a connected circuit.
    BuildPortTable(*copy);
    CallEvlDeviceChanged(copy);
    return true;
}

bool CopyPages(const CircuitRec& source, CircuitRec& destination) {
    destination.pages.clear();
    for (const auto& page : source.pages) {
        if (!CctAddPage(destination)) return false;
        // An empty page still takes up its slot, so page numbers stay the same in the copy.
        if (!page) continue;
        PageRec& copy = *destination.pages.back();
        copy = *page;
        PageReset(copy);
        // The assignment above also copied the pointer to the source circuit.
        copy.circuit = &destination;
    }
    return true;
}

}  // namespace drawing
