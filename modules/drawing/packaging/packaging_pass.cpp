/*
 * Walks the parts of a design or level in a fixed order and turns their attributes into entries
 * for a Packager table. ForDesign and ForLevel choose the table, the field that holds the name,
 * and whether sub-circuits are entered. The walk itself knows nothing of the table: callers pass
 * it a step, usually one that puts, removes or names a gate. LoadPrefixes must succeed before
 * PackagerAssignName is used. While names are being written a shared flag is up, so that the edit
 * hooks do not treat them as user edits.
 */
#include "modules/drawing/packaging/packaging_pass.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/util/scope_guard.h"
#include "modules/clients/packager_interface.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/instances.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/records/error_state.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrLevelNotWritten = 6935;
constexpr ErrorCode kErrUnitNotWritten = 6944;
constexpr ErrorCode kErrNameNotWritten = 6945;
constexpr ErrorCode kErrNoInstanceRecord = 6960;
constexpr ErrorCode kErrZoneNoPage = 6966;
constexpr ErrorCode kErrZoneNoWidth = 6967;

// Shared by all passes: raised in PackagerAssignName and read by PackagingBeforeFieldChange.
bool writingNames = false;

// Putting and removing a gate both read through here, so an overlong name is cut the same way both
// times and still matches its entry.
std::string ValueOf(const Record& object, FieldNumber field, size_t limit = kMaxNameLength) {
    return std::string(AttrGetObjValueByNum(object, field).substr(0, limit));
}

std::string PartOf(const AnyDevice& gate) {
    const std::string part = ValueOf(gate, kFieldPart, kMaxTypeNameLength);
    // A gate without a part value goes by the name of its type.
    return part.empty() ? gate.Type().name : part;
}

PkgUnits DeviceUnitLists(const AnyDevice& gate) {
    const std::string_view allowed = AttrGetObjValueByNum(gate, kFieldUnitList);
    const std::string_view all = AttrGetObjValueByNum(gate, kFieldUnitAll);
    // Either list stands in for the other when that is empty. With only the full list filled in,
    // it also serves as the allowed one; with neither, both stay empty.
    return {allowed.empty() ? all : allowed, all.empty() ? allowed : all};
}

struct ZoneColumn {
    int64_t column = 0;
    int64_t remainder = 0;
};

ZoneColumn ColumnOf(const PageRec& page, int64_t h) {
    const int64_t width = page.zoneStep.h;
    // Without a zone width the position itself serves as the column, which also avoids dividing by
    // zero below.
    if (width == 0) {
        ErrorSet(kErrZoneNoWidth, &page);
        return {h, 0};
    }
    // Zones of negative width count from the right edge.
    const int64_t sign = width > 0 ? 1 : -1;
    // The sign turns both directions into a distance that grows away from the starting edge. With
    // left 0, origin 50 and width 200, h = 500 gives 450 from the origin: column 2, remainder 50.
    // With right 1000, origin -50 and width -200, h = 500 gives the same.
    const int64_t fromEdge = sign * (h - (width > 0 ? page.sheet.left : page.sheet.right));
    const int64_t fromOrigin = fromEdge - sign * page.zoneOrigin.h;
    // A part between the edge and the zone origin lies in no column; it gets -1 and its distance
    // from the edge.
    if (fromOrigin < 0) return {-1, fromEdge};
    return {fromOrigin / (sign * width), fromOrigin % (sign * width)};
}

// Of equal keys, the later device comes first.
std::vector<DeviceRec*> PartsInZoneOrder(const CircuitRec& circuit) {
    std::vector<std::pair<int32_t, DeviceRec*>> keyed;
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (!IsNonPartDevice(&device)) keyed.emplace_back(DeviceZoneKey(device), &device);
    }
    // The stable sort keeps the order of equal keys, so reversing first puts the later device
    // ahead. Devices A, B, C with keys 5, 3, 5 become C, B, A and then B, C, A.
    std::reverse(keyed.begin(), keyed.end());
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DeviceRec*> parts;
    parts.reserve(keyed.size());
    for (const auto& entry : keyed) parts.push_back(entry.second);
    return parts;
}

}  // namespace

PackageLevel PackageAttrCount(const AnyDevice& device) {
    const std::string_view digit = AttrGetObjValueByNum(device, kFieldPkgLevel);
    if (digit.empty() || digit == "0") return PackageLevel::Unpackaged;
    if (digit == "2") return PackageLevel::Tolerated;
    // Any other text counts as Packaged, not just "1".
    return digit == "3" ? PackageLevel::Fixed : PackageLevel::Packaged;
}

bool SetPackageAttr(AnyDevice& device, PackageLevel level) {
    // The enumerator's number is what gets stored, so renumbering PackageLevel would change the
    // meaning of existing drawings.
    if (AttrSetObjValueKeepVis(device, kFieldPkgLevel, std::to_string(static_cast<int>(level)))) {
        return true;
    }
    ErrorSet(kErrLevelNotWritten, &device);
    return false;
}

FieldNumber PackageNameField(const CircuitRec& circuit) {
    return IsFlat(circuit) ? kFieldName : kFieldInstName;
}

int32_t DeviceZoneKey(const DeviceRec& device) {
    constexpr int64_t kPageWeight = 20'000'000;
    constexpr int64_t kColumnWeight = 131'072;
    const PageRec* page = device.circuit->Page(device.page);
    // The error is recorded but a key is still made from the bare position, so the part keeps a
    // place in the walk.
    if (!page) ErrorSet(kErrZoneNoPage, device.circuit);
    const int64_t v = device.position.v;
    const ZoneColumn zone =
        page ? ColumnOf(*page, device.position.h) : ZoneColumn{device.position.h};
    // A negative vertical step measures from the bottom edge: with bottom 800, v = 300 gives 500.
    const int64_t down = !page                  ? v
                         : page->zoneStep.v < 0 ? page->sheet.bottom - v
                                                : v - page->sheet.top;
    return static_cast<int32_t>(device.page * kPageWeight +
                                (zone.column + 1) / kUnitsPerInch * kColumnWeight + down +
                                zone.remainder / kGridStep);
}

bool PackagingPassIsWriting() { return writingNames; }

PackagingPass::PackagingPass(CircuitRec& design, PkgTable* table, bool designWide)
    : design_(design),
      table_(table),
      designWide_(designWide),
      nameField_(designWide ? PackageNameField(design) : kFieldName) {}

// The pass keeps this table pointer, so it must not be used after the table is deleted or
// replaced.
PackagingPass PackagingPass::ForDesign(CircuitRec& circuit) {
    return {*circuit.design, circuit.design->packageTable, true};
}

PackagingPass PackagingPass::ForLevel(CircuitRec& circuit) {
    // The design is still passed, because the prefix settings are read from it. The table belongs
    // to this one circuit.
    return {*circuit.design, circuit.levelNameTable, false};
}

// When this is false the device is itself handled as a gate. That holds for every device in a
// level pass or a flat design, and for a block that is packaged as one.
bool PackagingPass::DescendsInto(const AnyDevice& device) const {
    return designWide_ && device.subCircuit && device.Type().function == Function::SubCircuit &&
           !IsFlat(design_) && !AttrObjRestrictBit(device, Restriction::PackageAsOne);
}

// The package level only counts for the design table; in a level table a Fixed gate is entered and
// removed like the others.
bool PackagingPass::IsFixed(const AnyDevice& gate) const {
    return designWide_ && PackageAttrCount(gate) == PackageLevel::Fixed;
}

// Blocks wait until the circuit's own parts are done. With parts R and S around block B, the order
// is R, S, the contents of B, then `after` for B. The first step that returns false ends the whole
// walk.
bool PackagingPass::PackagingWalkCircuit(CircuitRec& circuit, const Step& visit,
                                         const Step& after) const {
    std::vector<AnyDevice*> blocks;
    // The order comes from the source circuit's devices; the step then gets the matching record in
    // this circuit, which holds the values for this use of it.
    for (DeviceRec* part : PartsInZoneOrder(*circuit.source)) {
        AnyDevice* device = InstanceOfDevice(circuit, part);
        if (!device) {
            ErrorSet(kErrNoInstanceRecord, part);
            return false;
        }
        if (DescendsInto(*device)) {
            blocks.push_back(device);
        } else if (!visit(*device)) {
            return false;
        }
    }
    return std::all_of(blocks.begin(), blocks.end(), [&](AnyDevice* block) {
        return PackagingVisitDevice(*block, visit, after);
    });
}

bool PackagingPass::PackagingVisitDevice(AnyDevice& device, const Step& visit,
                                         const Step& after) const {
    if (!DescendsInto(device)) return visit(device);
    // `after` is called for blocks only, and only once their contents have gone through without a
    // failure.
    return PackagingWalkCircuit(*device.subCircuit, visit, after) && (!after || after(device));
}

bool PackagingPass::PackagerPutGate(AnyDevice& gate, bool report) const {
    const PkgGate entry{PartOf(gate), ValueOf(gate, nameField_), ValueOf(gate, kFieldUnit)};
    if (entry.package.empty() || IsFixed(gate)) return true;
    const PkgResult result =
        PkgPutGateInTable(table_, entry, designWide_ ? DeviceUnitLists(gate) : PkgUnits{});
    if (result == PkgResult::Ok) return true;
    // The table refused the gate, but a Tolerated one still counts as a success and raises no
    // alert.
    if (designWide_ && PackageAttrCount(gate) == PackageLevel::Tolerated) return true;
    if (report) {
        const bool duplicate = result == PkgResult::NameUsedByOtherPart;
        // The alert names package and unit together, such as "U3B" for package U3 and unit B.
        Dialogs().AlertResStr(duplicate ? res::kDuplicatePackageName : res::kPackageAttributesBad,
                              entry.package + entry.unit);
    }
    return false;
}

void PackagingPass::PackagerRemoveGate(AnyDevice& gate) const {
    // Must give the same entry as PackagerPutGate did, so call this while the gate still has its
    // old part, name and unit.
    const PkgGate entry{PartOf(gate), ValueOf(gate, nameField_), ValueOf(gate, kFieldUnit)};
    if (entry.package.empty() || IsFixed(gate)) return;
    PkgDelGateFromTable(table_, entry,
                        designWide_ ? DeviceUnitLists(gate).all : std::string_view());
}

bool PackagingPass::LoadPrefixes() {
    defaultPrefix_ = ValueOf(design_, designWide_ ? kFieldPkgPrefix : kFieldKzdPrefix);
    // This setting holds the name of the field in which gates keep their prefix. When it is empty,
    // the design's own name for the standard prefix field is used.
    prefixField_ = ValueOf(design_, kFieldPrefixField);
    if (prefixField_.empty()) {
        prefixField_ = AttrFieldNameByNum(design_.fieldTable.get(), kFieldNamePrefix);
    }
    return !defaultPrefix_.empty() && !prefixField_.empty();
}

bool PackagingPass::PackagerAssignName(AnyDevice& gate) const {
    // Leaving a packaged gate alone counts as success, so a walk goes on past it.
    if (designWide_ && PackageAttrCount(gate) != PackageLevel::Unpackaged) return true;
    const std::string_view prefix =
        AttrGetObjValueByName(gate, prefixField_).substr(0, kMaxNameLength);
    // Only the part goes in; the table fills in the package name and, where there is one, the
    // unit.
    PkgGate given{PartOf(gate), {}, {}};
    const PkgResult result =
        PkgGetGateFromTable(table_, prefix.empty() ? defaultPrefix_ : prefix,
                            designWide_ ? DeviceUnitLists(gate) : PkgUnits{}, given);
    if (result != PkgResult::Ok) {
        Dialogs().AlertResStr(res::kNoPackageName, std::to_string(static_cast<int>(result)));
        return false;
    }

    // Stays up until the function returns, so it covers both the name and the unit.
    const ScopedValue holdOffEdits(writingNames, true);
    // Later lines override earlier ones: a design-wide pass uses the default frame whatever the
    // flag says, and a non-part device keeps its frames in either pass.
    int frame = design_.designFlags.Has(DesignFlag::ShowAutoDeviceNames) ? 0 : kKeepFrames;
    if (designWide_) frame = kDefaultFrame;
    if (IsNonPartDevice(&gate, true)) frame = kKeepFrames;
    if (!AttrSetObjValue(gate, nameField_, given.package.substr(0, kMaxNameLength),
                         {.frame = frame})) {
        ErrorSet(kErrNameNotWritten, &gate);
        return false;
    }
    // Without a unit from the table, the gate's Unit field is left as it was.
    if (!given.unit.empty() &&
        !AttrSetObjValue(gate, kFieldUnit, given.unit.substr(0, kMaxNameLength),
                         {.frame = frame})) {
        ErrorSet(kErrUnitNotWritten, &gate);
        return false;
    }
    return true;
}

bool BuildLevelNameTable(CircuitRec& circuit) {
    if (!EnsureLevelNameTable(circuit)) return false;
    const auto pass = PackagingPass::ForLevel(circuit);
    return pass.PackagingWalkCircuit(circuit, [&](AnyDevice& gate) {
        // A refused gate is ignored, so one duplicate name does not keep the rest of the level out
        // of the table.
        pass.PackagerPutGate(gate, false);
        return true;
    });
}

}  // namespace drawing
