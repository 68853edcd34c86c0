/*
 * Keeps the design table and the level tables in step with single edits. A change of a name or
 * unit comes as a pair of calls: the first takes the gate out under its old values, the second
 * enters it under the new ones, and gateOutOfTable links the two. The other functions enter, name
 * or remove a device directly. When the design table cannot follow, it is marked out of date, and
 * after a failed entry or naming it is also deleted and packaging goes off.
 */
#include "modules/drawing/packaging/packaging_edits.h"

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/packaging/packaging_pass.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrRemoveNotADevice = 6937;
constexpr ErrorCode kErrLevelPrefixMissing = 6993;
constexpr ErrorCode kErrInstNameNotCleared = 7001;

// Only compared. A field's side effects may change other objects between the two calls.
const Record* gateOutOfTable = nullptr;

// The order matters: with packaging off, no alert appears and no table is made. True means that
// the design table exists, as PackagingPass::ForDesign requires.
bool FollowsEdits(CircuitRec& circuit) {
    return IsPackagingOn(circuit) && PackagingAvailable(circuit) &&
           EnsureDesignPackageTable(circuit);
}

bool PutDevice(AnyDevice& device) {
    // A device that does not take part has nothing to enter, which counts as success.
    if (!DevicePackagable(device)) return true;
    CircuitRec& circuit = *device.circuit;
    bool entered = false;
    if (FollowsEdits(circuit)) {
        const auto pass = PackagingPass::ForDesign(circuit);
        entered = pass.PackagerPutGate(device, true);
    }
    if (LevelNamingOn(circuit) && HasLevelNameTable(circuit)) {
        // The result is ignored and nothing is reported: a name used twice in a level does not
        // make the edit fail.
        PackagingPass::ForLevel(circuit).PackagerPutGate(device, false);
    } else if (LevelNamingOn(circuit)) {
        BuildLevelNameTable(circuit);
    }
    // Also reached when packaging is off: the table has missed this edit, so it is dropped and
    // must be rebuilt before packaging is switched on again.
    if (!entered) AbandonPackaging(circuit);
    return entered;
}

}  // namespace

void PackagingBeforeFieldChange(Record& object, FieldNumber field, std::string_view newText) {
    if (field != kFieldName && field != kFieldUnit && field != kFieldInstName) return;
    // A name written by a pass comes from the table itself, so taking the gate out would undo the
    // assignment.
    if (PackagingPassIsWriting() || !DevicePackagable(object)) return;
    const AttrEntry* old = AttrObjFindEntry(object, field);
    if (old && old->value == newText) return;
    // Must run before the new text is stored, because the entry to delete is put together from the
    // gate's present fields.
    PackagerRemoveDevice(object, false);
    gateOutOfTable = &object;
}

void PackagingAfterFieldChange(Record& object) {
    auto* device = object.as<AnyDevice>();
    // If the first call passed over the change, the mark does not point to this object and nothing
    // is entered.
    if (!device || gateOutOfTable != &object) return;
    gateOutOfTable = nullptr;
    PutDevice(*device);
}

bool PackagerPutDevice(DeviceRec& device) { return PutDevice(device); }

bool PackagerNameDevice(DeviceRec& device, bool allLevels) {
    if (!DevicePackagable(device)) return false;
    CircuitRec& circuit = *device.circuit;
    bool named = false;
    if (FollowsEdits(circuit)) {
        auto pass = PackagingPass::ForDesign(circuit);
        const auto assign = [&pass](AnyDevice& gate) { return pass.PackagerAssignName(gate); };
        // Gates that already have a package level are left as they are and count as named. Missing
        // prefixes count as a failure and switch packaging off.
        named = pass.LoadPrefixes() &&
                (allLevels ? pass.PackagingVisitDevice(device, assign) : assign(device));
    }
    if (!named) AbandonPackaging(circuit);
    return named;
}

bool PackagerRemoveDevice(Record& object, bool allLevels) {
    auto* device = object.as<AnyDevice>();
    if (!device) ErrorSet(kErrRemoveNotADevice, &object);
    // Also turns away a null device, so the lines below can dereference it.
    if (!DevicePackagable(object)) return false;
    CircuitRec& circuit = *device->circuit;
    if (HasLevelNameTable(circuit) && LevelNamingOn(circuit)) {
        PackagingPass::ForLevel(circuit).PackagerRemoveGate(*device);
    }
    bool removed = false;
    if (FollowsEdits(circuit)) {
        const auto pass = PackagingPass::ForDesign(circuit);
        const auto remove = [&pass](AnyDevice& gate) {
            pass.PackagerRemoveGate(gate);
            return true;
        };
        removed = allLevels ? pass.PackagingVisitDevice(*device, remove) : remove(*device);
    }
    // Only the valid flag is cleared here; unlike in PutDevice, the table and the packaging
    // setting stay.
    if (!removed) SetPackagingFlag(circuit, false);
    return removed;
}

bool AutoNameDeviceInLevel(DeviceRec& device) {
    CircuitRec& circuit = *device.circuit;
    if (!LevelNamingOn(circuit)) return false;
    // The name that a pasted device brings is its original's, and is not in the table as its own.
    if (AttrEntry* name = AttrNameEntry(device.attributes)) name->value.clear();
    // Comes after the old name is cleared, so that building the table passes over this device
    // instead of entering the copied name.
    if (!HasLevelNameTable(circuit) && !BuildLevelNameTable(circuit)) return false;

    auto pass = PackagingPass::ForLevel(circuit);
    if (!pass.LoadPrefixes()) {
        ErrorSet(kErrLevelPrefixMissing, &circuit);
        return false;
    }
    if (!pass.PackagerAssignName(device)) return false;
    // Level naming runs in a flat design only while packaging is off. The new Name is also a
    // package name there, and the design's table has not seen it.
    if (IsFlat(circuit)) AbandonPackaging(circuit);
    return true;
}

bool AskClearInstName(DeviceRec& device) {
    const std::string_view name = AttrGetObjValueByNum(device, kFieldInstName);
    // No question where InstName is empty or is not the package name in use, or where the block
    // stays a single packaged gate and so keeps its name.
    if (name.empty() || IsPureHierarchy(*device.circuit) || IsFlat(*device.circuit) ||
        AttrObjRestrictBit(device, Restriction::PackageAsOne)) {
        return true;
    }
    const PackageNameChoice choice = Dialogs().AskRemovePackageName(name);
    if (choice == PackageNameChoice::Remove &&
        !AttrSetObjValueKeepVis(device, kFieldInstName, {})) {
        ErrorSet(kErrInstNameNotCleared, &device);
    }
    // Only Cancel stops the caller; a name that could not be cleared is recorded as an error and
    // the work goes on.
    return choice != PackageNameChoice::Cancel;
}

}  // namespace drawing
