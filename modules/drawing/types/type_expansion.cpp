#include "modules/drawing/types/type_expansion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/paths/file_path.h"
#include "core/util/scope_guard.h"
#include "modules/clients/records.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/external_reference.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_designs.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDefinitionScanFailed = 10513;

// The library part being placed. The types inside its definition are installed while that is read,
// and are looked up beside it too.
struct ExpandContext {
    CircuitRec* design = nullptr;
    LibPartId part;
};
ExpandContext expandContext;

// The types whose definitions are being fetched; a file may name itself.
std::vector<std::string> fetching;

CircuitRec* OpenInternalFile(DevTypeRec& type) {
    const Owned<InternalFileSpec> file = std::move(type.internalFile);
    CircuitRec* circuit = Files().OpenInternalDesign(*file, {});
    if (!circuit) Dialogs().AlertRes(res::kInternalCircuitFailed);
    return circuit;
}

CircuitRec* OpenExternalFile(CircuitRec& design, DevTypeRec& type) {
    FilePath path;
    if (ExtCctRefGet(type.attributes, path) != ExtCctRef::Found) return nullptr;
    CircuitRec* circuit = Files().OpenDesign(path, {});
    if (!circuit) circuit = Dialogs().DoExtCctDialog(path);
    if (circuit) TypeSetExtCctRef(design, type, path);
    return circuit;
}

CircuitRec* FetchDefinition(CircuitRec* design, DevTypeRec& type, bool expand) {
    if (expand && type.internalFile) return OpenInternalFile(type);
    if (std::find(fetching.begin(), fetching.end(), type.name) != fetching.end()) return nullptr;
    fetching.push_back(type.name);
    const ScopeExit done([] { fetching.pop_back(); });

    CircuitRec* circuit = nullptr;
    if (expandContext.design) {
        circuit = LibFindTypeSubCircuit(*expandContext.design, type, expandContext.part);
    }
    if (!circuit && expand && design && design->designFlags.Has(DesignFlag::LoadSubCircuits)) {
        circuit = OpenExternalFile(*design, type);
    }
    return circuit;
}

// The instance circuits inside a definition are dropped, so each nested definition first takes the
// data of one of them.
bool TakeInstanceData(Record& object) {
    CircuitRec& circuit = *object.as<CircuitRec>();
    if (!circuit.owningType || circuit.parentDevice) return true;
    const DeviceRec* device = circuit.owningType->firstDevice;
    if (!device) return true;
    CircuitRec* instance =
        device->firstInstance ? device->firstInstance->subCircuit : device->subCircuit;
    if (instance && instance->IsInstance() && instance->source == &circuit) {
        CopyCircuit(*instance, circuit, CopyMode::UnpackData);
    }
    return true;
}

}  // namespace

void SettleDefinition(CircuitRec* design, DevTypeRec& type, const InstallOptions& options) {
    const ScopedValue context(expandContext, options.libraryPart
                                                 ? ExpandContext{design, options.libraryPart}
                                                 : expandContext);
    CircuitRec* circuit = options.definition;
    if (!circuit) {
        // Reading a design may purge the types that have no devices.
        const ScopedValue pinned(type.marks, type.marks | TypeMark::Pinned);
        circuit = FetchDefinition(design, type, options.expand);
    }
    if (!circuit) circuit = type.subCircuit;

    if (circuit &&
        !ScanCircuit(*circuit, Visit::Circuits, WalkMode::Everything, TakeInstanceData)) {
        ErrorSet(kErrDefinitionScanFailed, circuit);
    }
    if (design) type.design = design;
    if (!circuit) return;
    if (design) {
        circuit->design = design;
        TypeCctScanUpdate(*circuit);
    }
    TypeTakeTestVectors(*circuit, type);
    // A circuit that the type came with is prepared like any other.
    if (type.subCircuit == circuit) type.subCircuit = nullptr;
    TypeSetSubCircuit(type, circuit);
}

}  // namespace drawing
