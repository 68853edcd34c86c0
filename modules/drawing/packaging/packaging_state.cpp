/*
 * Holds the switches and tables that decide whether packaging runs. The packaging setting, the
 * valid flag and the design table sit on the design record, whichever circuit is passed in, while
 * a level table sits on its own circuit. Switching packaging on may rebuild a stale table through
 * RescanDesignPackaging, which reports back only through the valid flag. A failure there ends in
 * AbandonPackaging, which switches packaging off again.
 */
#include "modules/drawing/packaging/packaging_state.h"

#include "modules/clients/packager_interface.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/packaging/packaging_commands.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// Takes the pointer by reference to fill in the record's own field. An existing table is kept with
// its contents.
bool EnsureTable(PkgTable*& table) {
    if (!table && PackagerPresent()) table = PkgCreateTable();
    return table != nullptr;
}

void DeleteTable(PkgTable*& table) {
    // The field is set to null before the table is deleted, so the record does not point to a
    // deleted table, and a second call does nothing.
    if (table) PkgDeleteTable(std::exchange(table, nullptr));
}

bool RebuildStaleTable(CircuitRec& circuit) {
    if (PackageTableValid(circuit)) return true;
    if (!Dialogs().AskRes(res::kAskRebuildPackageTable)) return false;
    // The question has just been asked, so the rescan must not ask again.
    RescanDesignPackaging(circuit, false);
    return PackageTableValid(circuit);
}

}  // namespace

bool PackagerPresent() { return PKGAVAILABLE(); }

bool PackagingAvailable(CircuitRec& circuit) {
    if (!PackagerPresent()) return false;
    if (!IsPureHierarchy(circuit)) return true;
    // The alert appears only while packaging is on, and switching it off keeps the next call
    // quiet.
    if (IsPackagingOn(circuit)) {
        Dialogs().AlertRes(res::kNoPackagingInPureHierarchy);
        SetAutoPackaging(circuit, false);
    }
    return false;
}

bool IsPackagingOn(const CircuitRec& circuit) {
    return circuit.design->designFlags.Has(DesignFlag::AutoPackaging);
}

void SetAutoPackaging(CircuitRec& circuit, bool on) {
    if (on && IsPureHierarchy(circuit)) return Dialogs().AlertRes(res::kNoPackagingInPureHierarchy);
    // Switching off skips both checks. AbandonPackaging relies on that, as it can be called from
    // within this rebuild.
    if (on && !RebuildStaleTable(circuit)) return;
    circuit.design->designFlags.Set(DesignFlag::AutoPackaging, on);
}

bool PackageTableValid(const CircuitRec& circuit) {
    return circuit.design->flags.Has(CircuitFlag::PackageTableValid);
}

void SetPackagingFlag(CircuitRec& circuit, bool tableValid) {
    circuit.design->flags.Set(CircuitFlag::PackageTableValid, tableValid);
}

// A PackagingPass made earlier still holds the deleted table and must not be used after this call.
void AbandonPackaging(CircuitRec& circuit) {
    SetPackagingFlag(circuit, false);
    SetAutoPackaging(circuit, false);
    DeleteDesignPackageTable(*circuit.design);
}

void ResetPackaging(CircuitRec& circuit) {
    if (!IsPackagingOn(circuit)) return;
    Dialogs().AlertRes(res::kPackageTableInvalidated);
    AbandonPackaging(circuit);
}

void UnpackIfNoPackager(CircuitRec& circuit) {
    if (IsPackagingOn(circuit) && !PackagerPresent()) SetAutoPackaging(circuit, false);
}

bool LevelNamingOn(const CircuitRec& circuit) {
    // In a flat design with packaging on, Name belongs to the design table, and a level table
    // would compete for the same field.
    return circuit.design->designFlags.Has(DesignFlag::AutoNameDevices) && !circuit.IsInstance() &&
           !(IsFlat(circuit) && IsPackagingOn(circuit)) && PackagerPresent();
}

bool DevicePackagable(Record& object) {
    const auto* device = object.as<AnyDevice>();
    if (!device || !device->circuit || IsNonPartDevice(device)) return false;
    const AnyDevice* parent = device->circuit->parentDevice;
    // A part inside a block drops out in a flat design, or when that block is packaged as one and
    // so stands for its contents. Parts in a circuit without a parent device take part.
    return !parent ||
           (!IsFlat(*device->circuit) && !AttrObjRestrictBit(*parent, Restriction::PackageAsOne));
}

bool CircuitHasPartDevices(const CircuitRec& circuit) {
    for (const DeviceRec& device : DevicesOf(*circuit.source)) {
        if (!IsNonPartDevice(&device)) return true;
    }
    return false;
}

bool EnsureDesignPackageTable(CircuitRec& circuit) {
    return EnsureTable(circuit.design->packageTable);
}
bool EnsureLevelNameTable(CircuitRec& circuit) { return EnsureTable(circuit.levelNameTable); }
bool HasLevelNameTable(const CircuitRec& circuit) { return circuit.levelNameTable != nullptr; }
void DeleteDesignPackageTable(CircuitRec& design) { DeleteTable(design.packageTable); }
void DeleteLevelNameTable(CircuitRec& circuit) { DeleteTable(circuit.levelNameTable); }

void DeleteAllLevelNameTables(CircuitRec& circuit) {
    // Starts at the design, not at the circuit passed in; returning true keeps the scan going.
    ScanCircuit(*circuit.design, Visit::Circuits, WalkMode::Everything, [](Record& level) {
        DeleteLevelNameTable(*level.as<CircuitRec>());
        return true;
    });
}

}  // namespace drawing
