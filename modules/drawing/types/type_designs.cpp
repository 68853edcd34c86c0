/*
 * Finds the design that a type belongs to and keeps the design links of types and definitions in
 * step with it. Upward, a type is followed through its devices to the circuits that hold them, and
 * through a definition to the type that owns it, until a circuit without an owning type gives the
 * root. Downward, a circuit's devices lead to their own circuits and their types' definitions.
 * CopyTypesToDesign uses the downward walk twice, first to collect shared types and then, once
 * replacements exist for them, to relink the devices.
 */
#include "modules/drawing/types/type_designs.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/util/scope_guard.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_devices.h"
#include "modules/drawing/types/type_list.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDeviceWithoutCircuit = 10608;
constexpr ErrorCode kErrDefinitionNotCopied = 10657;

// Each type is entered once, which also ends the walk in a damaged hierarchy that contains itself.
using TypeSet = std::unordered_set<const DevTypeRec*>;

// Returns the first real design found and falls back on a scratch design. For a type placed first
// in scratch S and then in design D the answer is D. A pinned type keeps the link it has, wherever
// its devices are.
CircuitRec* OwnerDesign(const DevTypeRec& type, TypeSet& entered) {
    if (type.marks.Has(TypeMark::Pinned)) return type.design;
    if (!entered.insert(&type).second) return nullptr;
    CircuitRec* scratch = nullptr;
    for (const DeviceRec& device : DevicesOfType(type)) {
        if (!device.circuit) {
            ErrorSet(kErrDeviceWithoutCircuit, &device);
            return nullptr;
        }
        const DevTypeRec* holder = device.circuit->owningType;
        // A definition's own design link may be out of date, as TypeListUpdateDesigns sets it from
        // this result. So the owning type is asked, and the link is read only from a circuit that
        // no type owns.
        CircuitRec* design = holder ? OwnerDesign(*holder, entered) : device.circuit->design;
        if (design && !IsScratchDesign(*design)) return design;
        if (design) scratch = design;
    }
    return scratch;
}

bool UsedInDesign(const DevTypeRec& type, const CircuitRec& design, TypeSet& entered) {
    // False for a type met before does not spoil the answer: its first visit covers its devices,
    // and a hit there ends the whole search.
    if (!entered.insert(&type).second) return false;
    for (const DeviceRec& device : DevicesOfType(type)) {
        if (!device.circuit) continue;
        const DevTypeRec* holder = device.circuit->owningType;
        if (device.circuit->design == &design) return true;
        if (holder && UsedInDesign(*holder, design, entered)) return true;
    }
    return false;
}

// Visits every device of the circuit and of the circuits behind them, each definition once. What
// lies behind a device is looked up after the visit, which may have changed its type.
template <typename Action>
void ForEachDeviceInside(CircuitRec& circuit, TypeSet& entered, const Action& action) {
    for (DeviceRec& device : DevicesOf(circuit)) {
        action(device);
        if (device.subCircuit) ForEachDeviceInside(*device.subCircuit, entered, action);
        // A definition is shared by the type's devices and needs this check. The device's own or
        // instance circuit above belongs to it alone.
        if (device.type->subCircuit && entered.insert(device.type).second) {
            ForEachDeviceInside(*device.type->subCircuit, entered, action);
        }
    }
}

// Works in three steps: collect the types that a third design also uses, find or make a
// replacement for each, then move the devices. Until the last step no device has changed, so a
// failure needs only the copies undone. The source must still carry its old design link when this
// starts, because that link tells its devices from those of a third design.
class TypeMover {
public:
    TypeMover(CircuitRec& source, CircuitRec& target) : source_(source), root_(*target.design) {}

    bool Run() {
        if (!MakeReplacements(CollectSharedTypes())) {
            for (DevTypeRec* copy : copies_) TypeDispose(copy);
            return false;
        }
        // While devices change type, the source circuit has to count as part of the target's
        // design. This comes after the collecting, which compares against the old link.
        const ScopedValue inTarget(source_.design, &root_);
        TypeSet entered;
        // The walk looks at a device's type after Move, so it also enters the copied definitions
        // and moves the devices inside them.
        ForEachDeviceInside(source_, entered, [this](DeviceRec& device) { Move(device); });
        return true;
    }

private:
    // Uses in the source's design, the target's design and scratch designs do not make a type
    // shared. A type used in A and B is simply relinked when a circuit moves from A to B; one also
    // used in C is not.
    bool IsElsewhere(const CircuitRec* circuit) const {
        return circuit && circuit->design != source_.design && circuit->design != &root_ &&
               !IsScratchDesign(*circuit->design);
    }

    bool UsedElsewhere(DevTypeRec& type) const {
        // This spares placing a device a walk over all the others of its type.
        if (type.design == &root_) return false;
        // One use of a relative in the master chain, by a device or an instance device, is enough.
        for (const DevTypeRec& relative : MasterChainOf(type)) {
            for (const DeviceRec& device : DevicesOfType(relative)) {
                if (IsElsewhere(device.circuit)) return true;
                for (const InstanceDeviceRec& instance : InstancesOf(device)) {
                    if (IsElsewhere(instance.circuit)) return true;
                }
            }
        }
        return false;
    }

    std::vector<DevTypeRec*> CollectSharedTypes() {
        std::vector<DevTypeRec*> shared;
        TypeSet entered;
        // The entered set holds only types with a definition, so a second set is needed to examine
        // other types once, however many devices they have.
        TypeSet examined;
        ForEachDeviceInside(source_, entered, [&](DeviceRec& device) {
            if (examined.insert(device.type).second && UsedElsewhere(*device.type)) {
                shared.push_back(device.type);
            }
        });
        return shared;
    }

    bool MakeReplacements(const std::vector<DevTypeRec*>& shared) {
        for (DevTypeRec* type : shared) {
            // An equal type is preferred to a copy. It may be the type itself, in which case
            // DevSetType later finds nothing to change and the type stays shared.
            DevTypeRec* replacement = TypeFindEqual(*type, &root_);
            // A definition belongs to one design, so an unlinked type that has one is not shared.
            if (replacement == type && type->subCircuit) replacement = nullptr;
            if (!replacement) replacement = CopyForTarget(*type);
            if (!replacement) return false;
            replacements_[type] = replacement;
        }
        return true;
    }

    DevTypeRec* CopyForTarget(DevTypeRec& type) {
        DevTypeRec* copy = CopyType(type, 0, &root_, true);
        if (!copy) return nullptr;
        // Recorded before the definition is copied, so that Run also disposes of this copy when
        // the next step fails.
        copies_.push_back(copy);
        copy->stamp = type.stamp;
        copy->design = &root_;
        if (!type.subCircuit) return copy;

        CircuitRec* definition = CopyToNewCircuit(*type.subCircuit, CopyMode::Definition, &root_);
        if (!definition) {
            ErrorSet(kErrDefinitionNotCopied, &type, ErrorClass::Internal);
            return nullptr;
        }
        definition->ownerDesign = root_.ownerDesign;
        TypeSetSubCircuit(*copy, definition);
        return copy;
    }

    void Move(DeviceRec& device) {
        if (const auto found = replacements_.find(device.type); found != replacements_.end()) {
            DevSetType(device, *found->second, &root_);
        } else {
            // No third design uses this type, so it can change design together with its
            // definition.
            device.type->design = &root_;
            if (device.type->subCircuit) device.type->subCircuit->design = &root_;
        }
        // Done last, because DevSetType may relink or dispose of the device's instance circuit.
        if (device.subCircuit) CctSetDesign(*device.subCircuit, root_.ownerDesign, &root_);
    }

    CircuitRec& source_;
    CircuitRec& root_;
    std::unordered_map<const DevTypeRec*, DevTypeRec*> replacements_;
    std::vector<DevTypeRec*> copies_;
};

}  // namespace

CircuitRec* TypeOwnerDesign(const DevTypeRec& type) {
    TypeSet entered;
    return OwnerDesign(type, entered);
}

bool TypeUsedInDesign(const DevTypeRec& type, const CircuitRec& design) {
    TypeSet entered;
    return UsedInDesign(type, *design.design, entered);
}

void TypeListUpdateDesigns() {
    for (DevTypeRec& type : TypesFrom(FirstInstalledType())) {
        type.design = TypeOwnerDesign(type);
        // A definition whose type is used nowhere becomes its own root, so its design link is not
        // left null. The order of the list does not matter, since OwnerDesign does not rely on the
        // links of definitions.
        if (type.subCircuit) type.subCircuit->design = type.design ? type.design : type.subCircuit;
    }
}

void TypeListForgetDesign(const CircuitRec& design) {
    for (DevTypeRec& type : TypesFrom(FirstInstalledType())) {
        if (type.design == &design) type.design = nullptr;
        CircuitRec* definition = type.subCircuit;
        if (!definition || (definition->design != &design && definition->ownerDesign != &design)) {
            continue;
        }
        // If the freed design was the root, the definition becomes its own root. If it was only
        // the owner design, the root stays and takes over as owner too.
        CircuitRec* root = definition->design == &design ? definition : definition->design;
        CctSetDesign(*definition, root, root);
    }
}

void TypeCctScanUpdate(CircuitRec& circuit) {
    CircuitRec* root = circuit.design;
    ScanCircuit(circuit, {Visit::Circuits, Visit::Devices}, WalkMode::Everything,
                [root](Record& object) {
                    if (auto* inner = object.as<CircuitRec>()) inner->design = root;
                    if (auto* device = object.as<DeviceRec>()) device->type->design = root;
                    return true;
                });
}

bool CopyTypesToDesign(CircuitRec& source, CircuitRec& target) {
    return TypeMover(source, target).Run();
}

}  // namespace drawing
