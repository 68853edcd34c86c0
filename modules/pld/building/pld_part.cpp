/*
 * Turns a fitted device into a library part: a bare symbol, or a symbol with an internal circuit
 * when a library of primitives is given. For the circuit, the device becomes PLA tables and then a
 * netlist; array types are built, the other primitives are loaded, delays are set on them, and the
 * netlist is drawn into a hidden scratch design. That design is saved as an internal file, which
 * the symbol then takes over. A step that fails ends the build with null.
 */
#include "modules/pld/building/pld_part.h"

#include <string>

#include "core/strings/resource_string.h"
#include "framework/dialogs/progress_box.h"
#include "modules/clients/circuit_record.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/libraries_interface.h"
#include "modules/pld/building/block_parts.h"
#include "modules/pld/building/netlist_drawing.h"
#include "modules/pld/building/pld_symbol.h"
#include "modules/pld/module/environment.h"
#include "resources/pld/ids.h"

namespace pld {
namespace {

// A missing XOR table is no failure. Its key then stays out of the map, by which SetDelays tells
// one array from two.
bool BuildArrays(PrimitiveTypes& types, const PlaTables& tables) {
    UTLPROGRESSOPEN("Building AND/OR PLA");
    types[Primitive::MainPla] = BuildPlaType(tables.main);
    if (!types[Primitive::MainPla]) return false;
    if (!tables.exclusiveOr) return true;
    UTLPROGRESSOPEN("Building XOR PLA");
    types[Primitive::XorPla] = BuildPlaType(*tables.exclusiveOr);
    return types[Primitive::XorPla] != nullptr;
}

bool LoadPrimitives(PrimitiveTypes& types, LibPartId library) {
    for (int index = 0; index < kLibraryPrimitiveCount; ++index) {
        // The enum value is both the offset into the string table and the key of the type, so the
        // two orders must change together. The indexes run from 0, Register, to 10,
        // PortBidirectional.
        std::string name = STRRES(environment.module, res::kFirstPrimitiveName + index);
        LibPartId part = library;
        if (!BkvConvertLibDev(part, nullptr, &name, BkvConvert::NameToPart) || !part) return false;
        auto& type = types[static_cast<Primitive>(index)];
        type = BkvReadLibDev(part, /*withCircuit=*/true);
        if (!type) return false;
    }
    return true;
}

// Negative for a part that has none.
int DelayOf(Primitive primitive, const PldDelays& delays, bool hasTwoArrays) {
    switch (primitive) {
        case Primitive::Register: return delays.registers;
        case Primitive::TristateBuffer:
        case Primitive::OpenCollectorBuffer:
        case Primitive::Buffer: return delays.outputBuffers;
        case Primitive::Not:
        case Primitive::Xor:
        case Primitive::Xnor:
        case Primitive::And: return delays.otherGates;
        // The two shares add up to the whole delay even when it is odd: 5 gives 2 here and 3 for
        // the XOR array, and 1 gives 0 and 1.
        case Primitive::MainPla: return hasTwoArrays ? delays.pla / 2 : delays.pla;
        case Primitive::XorPla: return delays.pla - delays.pla / 2;
        default: return kAbsent;
    }
}

// Needs the complete map, without null types, and must run before DrawNetlist takes the types
// over.
void SetDelays(PrimitiveTypes& types, const PldDelays& delays) {
    for (auto& [primitive, type] : types) {
        const int delay = DelayOf(primitive, delays, types.contains(Primitive::XorPla));
        if (delay < 0) continue;
        SxmAttrSetValueByName(type->attributes, "Delay.Kzd", std::to_string(delay));
        // With its old stamp, a design would take it for the same part with other delays.
        BkvChecksumTypeRec(*type);
    }
}

// Clears the marks of unsaved changes first, as the design is only scratch and its content has
// been saved elsewhere or given up.
void CloseUnsaved(CircuitRec& design) {
    design.flags.Clear({CircuitFlag::NeedsSave, CircuitFlag::InstanceNeedsSave,
                        CircuitFlag::DefinitionChanged, CircuitFlag::InstanceChanged,
                        CircuitFlag::StructureChanged});
    SxmCloseDesign(design);
}

Owned<InternalFileSpec> BuildInternalCircuit(const tPLD& pld, LibPartId library) {
    const std::optional<PlaTables> tables = MakePlaTables(pld);
    if (!tables) return nullptr;
    const std::optional<std::vector<NetlistPart>> netlist = MakeNetlist(pld, *tables);
    PrimitiveTypes types;
    // Whatever can fail without a design is done before one is opened, so these returns have
    // nothing to close.
    if (!netlist || !BuildArrays(types, *tables) || !LoadPrimitives(types, library)) return nullptr;
    SetDelays(types, pld.delays);

    UTLPROGRESSOPEN("Building PLD subcircuit");
    CircuitRec* design = SxmNewDesign(/*show=*/false);
    if (!design) return nullptr;
    Owned<InternalFileSpec> file;
    if (DrawNetlist(*design, *netlist, std::move(types))) {
        // The sheet grows about its centre, which the rows start from.
        SxmCentrePage(*design, 1);
        file = SxmSaveInternalDesign(*design, /*fullSave=*/true);
    }
    // Reached whether or not the drawing succeeded; after a failure `file` is still null.
    CloseUnsaved(*design);
    return file;
}

std::unique_ptr<DevTypeRec> BuildWithCircuit(const tPLD& pld, LibPartId library) {
    Owned<InternalFileSpec> circuit = BuildInternalCircuit(pld, library);
    if (!circuit) return nullptr;
    UTLPROGRESSOPEN("Building PLD symbol");
    std::unique_ptr<DevTypeRec> type = BuildPldSymbol(pld);
    if (!type) return nullptr;
    type->function = Function::SubCircuit;
    type->internalFile = std::move(circuit);
    return type;
}

}  // namespace

// Works on its own copy, so generic names do not reach the caller's description. The renaming
// comes first because symbol and circuit are both built from these ports.
std::unique_ptr<DevTypeRec> BuildPldPart(tPLD pld, std::optional<LibPartId> primitives) {
    if (!pld.keepPinNames) GiveGenericNames(pld.ports);
    std::unique_ptr<DevTypeRec> type =
        primitives ? BuildWithCircuit(pld, *primitives) : BuildPldSymbol(pld);
    // The builders open progress messages and return from several places, so the closing is done
    // here for success and failure alike.
    UTLPROGRESSCLOSE();
    return type;
}

}  // namespace pld
