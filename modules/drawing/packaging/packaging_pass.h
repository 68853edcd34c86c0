// One pass over the parts of a design or of a level, handing each gate to the Packager.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "modules/clients/record.h"
#include "modules/clients/standard_fields.h"

struct PkgTable;

namespace drawing {

// The digit of a device's PkgLevel field.
enum class PackageLevel {
    Unpackaged = 0,
    Packaged = 1,
    Tolerated = 2,  // Entered, but never the cause of an error.
    Fixed = 3,      // Neither entered nor removed.
};
PackageLevel PackageAttrCount(const AnyDevice& device);
bool SetPackageAttr(AnyDevice& device, PackageLevel level);

// Name in a flat design, else InstName.
FieldNumber PackageNameField(const CircuitRec& circuit);

// Orders parts by page, and within it from the corner where the zones start.
int32_t DeviceZoneKey(const DeviceRec& device);

// A pass is writing names, so their changes are not to be followed as edits.
bool PackagingPassIsWriting();

class PackagingPass {
public:
    // False stops the walk.
    using Step = std::function<bool(AnyDevice& gate)>;

    // The table must exist.
    static PackagingPass ForDesign(CircuitRec& circuit);
    static PackagingPass ForLevel(CircuitRec& circuit);

    // The parts in zone order, then the contents of the sub-circuits, each followed by `after`.
    bool PackagingWalkCircuit(CircuitRec& circuit, const Step& visit, const Step& after = {}) const;
    // The part, or what is inside it.
    bool PackagingVisitDevice(AnyDevice& device, const Step& visit, const Step& after = {}) const;

    // A gate without a name is passed over.
    bool PackagerPutGate(AnyDevice& gate, bool report) const;
    void PackagerRemoveGate(AnyDevice& gate) const;

    // Reads the design's prefix settings, which PackagerAssignName needs; false when they are
    // missing.
    bool LoadPrefixes();
    // In a design-wide pass, only to a gate that has no package level.
    bool PackagerAssignName(AnyDevice& gate) const;

private:
    PackagingPass(CircuitRec& design, PkgTable* table, bool designWide);

    bool DescendsInto(const AnyDevice& device) const;
    bool IsFixed(const AnyDevice& gate) const;

    CircuitRec& design_;
    PkgTable* table_;
    bool designWide_;
    FieldNumber nameField_;
    std::string prefixField_;
    std::string defaultPrefix_;
};

// Makes the circuit's level table and enters every part of the level.
bool BuildLevelNameTable(CircuitRec& circuit);

}  // namespace drawing
