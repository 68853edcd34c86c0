/*
 * Finds the sub-circuit types whose attributes name a design file, and loads their definitions
 * from those files or drops them. ExtCctScanAction collects the types with ReferenceFinder, lets
 * MayLoad check them before a load, and hands each to UpdateExtCircuitRef. That decides by the
 * stored date and the file's time whether to load, and passes the new circuit, or null for a drop,
 * to ReplaceDefinition. There the type changes first, then its devices, and the old circuit is
 * disposed of last. One ExtRefCounts gathers the outcome of the whole run.
 */
#include "modules/drawing/hierarchy/external_refs.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>
#include <vector>

#include "core/strings/ascii.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/editing/external_reference.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/hierarchy/redefinition.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/text/text_list.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_designs.h"
#include "modules/drawing/types/type_devices.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/undo/undo.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDeviceNotRenewed = 11299;
constexpr ErrorCode kErrSelectionWithLevels = 11306;
constexpr ErrorCode kErrUnknownFlags = 11307;
constexpr ErrorCode kErrUnknownScope = 11308;
// Shares its number with an instance that could not be built (redefinition.cpp).
constexpr ErrorCode kErrDeviceFieldsNotRemoved = 11312;

constexpr size_t kMaxListLength = 64;
constexpr uint32_t kUnreadableDate = 1;

// The stored date must be above 1, which rules out both a missing date (0) and an unreadable one
// (1). The type must also have its circuit, and the file must not be newer: a stored 500 is good
// for a file of 500 but not for one of 501.
bool IsUpToDate(DevTypeRec& type, const ExtCctReference& reference) {
    return reference.storedDate > kUnreadableDate && TypeGetSubCircuit(type) &&
           reference.storedDate >= reference.file.FILEMODIFICATIONTIME();
}

// Finds the types with a reference. What lies inside those comes from their files.
class ReferenceFinder {
public:
    ReferenceFinder(ScanScope scope, int restrictBit) : scope_(scope), restrictBit_(restrictBit) {}

    // In the order of the type list.
    std::vector<DevTypeRec*> Find(CircuitRec& circuit, bool selectedOnly) {
        Search(*circuit.source, selectedOnly);
        std::vector<DevTypeRec*> types = InstalledTypes();
        // found_ has no useful order, so the installed list is filtered by it instead. A found
        // type that is not installed drops out here.
        std::erase_if(types, [this](DevTypeRec* type) { return !found_.contains(type); });
        return types;
    }

private:
    void Search(CircuitRec& circuit, bool selectedOnly) {
        for (DeviceRec& device : DevicesOf(circuit)) {
            if (device.type->function != Function::SubCircuit || found_.contains(device.type))
                continue;
            // Skips only this device; a selected one of the same type further on still brings the
            // type in.
            if (selectedOnly && !device.flags.Has(DeviceFlag::Selected)) continue;
            if (TypeReadExtCctRef(*device.type)) {
                found_.insert(device.type);
            } else if (CircuitRec* inner = DevGetSubCircuit(device);
                       inner && Enters(device, *inner)) {
                // The set lets each inner circuit be searched once, however many devices lead to
                // it. Selection counts on the starting level only, hence the false.
                if (searched_.insert(inner).second) Search(*inner, false);
            }
        }
    }

    // The scopes Circuit and TopLevel match none of the cases, so a search with them stays on its
    // first level. A negative restrictBit_ turns the restriction test off.
    bool Enters(const DeviceRec& device, const CircuitRec& inner) const {
        const bool inScope = scope_ == ScanScope::Design || scope_ == ScanScope::Below ||
                             (scope_ == ScanScope::OpenCircuits && HasOpenWindows(inner));
        return inScope && !(restrictBit_ >= 0 &&
                            AttrObjRestrictBit(device, static_cast<Restriction>(restrictBit_)));
    }

    ScanScope scope_;
    int restrictBit_;
    std::unordered_set<const DevTypeRec*> found_;
    std::unordered_set<const CircuitRec*> searched_;
};

struct Problems {
    TextList open{kMaxListLength};
    TextList notSelected{kMaxListLength};
    TextList missing{kMaxListLength};
    // Starts true and is only ever cleared, so it stays true for a run without types. MayLoad then
    // treats such a run as having nothing to do.
    bool allUpToDate = true;

    bool Any() const { return !open.Empty() || !notSelected.Empty() || !missing.Empty(); }
};

void ExtRefCollectProblems(DevTypeRec& type, bool selectedOnly, Problems& problems) {
    // The reference is used without a test: the types come from ReferenceFinder, which takes only
    // those where this call gave a value.
    const ExtCctReference reference = *TypeReadExtCctRef(type);
    const bool readable = Files().CheckDesignFileHeader(reference.file);
    if (!readable) problems.missing.Add(type.name);
    // An unreadable file counts as not up to date, and the && keeps its modification time from
    // being asked for.
    problems.allUpToDate &= readable && IsUpToDate(type, reference);

    // Covers the type's devices wherever they are, not just those in the circuits searched,
    // because ReplaceDefinition renews that same set.
    for (DeviceRec& device : DevicesOfType(type)) {
        if (IsScratchDesign(*device.circuit)) continue;
        const CircuitRec* inner = DevGetSubCircuit(device);
        if (inner && HasOpenWindows(*inner))
            problems.open.Add(SxmInfo(&device, info::kNameOrAlias));
        if (selectedOnly && !device.flags.Has(DeviceFlag::Selected)) {
            problems.notSelected.Add(SxmInfo(&device, info::kNameOrAlias));
        }
    }
}

bool ConfirmExtRefUpdate(const Problems& problems) {
    if (problems.allUpToDate) {
        Dialogs().AlertRes(res::kReferencesUpToDate);
        return false;
    }
    const auto accepted = [](const TextList& list, int question) {
        return list.Empty() || Dialogs().AskResStr(question, list.Text());
    };
    // An empty list passes without a question, and the first refusal ends the chain, so the user
    // sees from none to three questions.
    return accepted(problems.open, res::kAskCloseOpenDevices) &&
           accepted(problems.notSelected, res::kAskUpdateUnselected) &&
           accepted(problems.missing, res::kAskSkipMissingFiles);
}

bool MayLoad(const std::vector<DevTypeRec*>& types, bool selectedOnly, SxmScanDialogs dialogs) {
    Problems problems;
    for (DevTypeRec* type : types) ExtRefCollectProblems(*type, selectedOnly, problems);
    // Loading goes ahead unasked if problems are to be ignored, or if there are none and at least
    // one type is out of date. In the remaining cases only Confirm can still lead to a load; other
    // modes give false.
    if (dialogs == SxmScanDialogs::IgnoreProblems || !(problems.Any() || problems.allUpToDate)) {
        return true;
    }
    return dialogs == SxmScanDialogs::Confirm && ConfirmExtRefUpdate(problems);
}

ScanScope CheckedScope(const ScanOptions& options, const CircuitRec& circuit) {
    if (options.flags.Without(ScanFlag::SelectedOnly).Any()) ErrorSet(kErrUnknownFlags, &circuit);
    const bool oneLevel =
        options.scope == ScanScope::Circuit || options.scope == ScanScope::TopLevel;
    const bool known =
        options.scope >= ScanScope::Design && options.scope <= ScanScope::OpenCircuits;
    // SelectedOnly is accepted for the one-level scopes alone. Design with SelectedOnly, for
    // example, records kErrSelectionWithLevels and falls back to Circuit, so the scan still runs
    // but on one level. Unknown flags are recorded above without changing the scope.
    if (known && (oneLevel || !options.flags.Has(ScanFlag::SelectedOnly))) return options.scope;
    ErrorSet(known ? kErrSelectionWithLevels : kErrUnknownScope, &circuit);
    return ScanScope::Circuit;
}

CircuitRec* LoadDefinition(DevTypeRec& type, const FilePath& file, bool interactive) {
    const std::string shownPath = file.FILEDISPLAYGET(EFILEDISPLAY::WholePath);
    if (interactive) Editor().SxmProgressOpen(nullptr, res::kProgressLoadingSubCircuit, shownPath);
    CircuitRec* circuit = Files().OpenDesign(file, {});
    if (!circuit) {
        if (interactive) Dialogs().AlertResStr(res::kInternalCircuitFailed, shownPath);
        return nullptr;
    }
    // This can only be tested once the file is open. A circuit that uses the type it is to define
    // would contain itself, so it is disposed of and the load counts as failed.
    if (!CircuitRefersTo(&type, circuit)) return circuit;
    if (interactive) Dialogs().AlertRes(res::kAttachWouldRecurse);
    DisposeCircuitWithWindows(circuit);
    return nullptr;
}

void RenewDevice(DeviceRec& device, Redefinition& change) {
    if (!DevRebuildFromDefinition(device, change)) ErrorSet(kErrDeviceNotRenewed, &device);
    // When the definition is dropped, the device keeps its reference fields and loses only the
    // date.
    if (!change.definition) return ClearExtCctDate(*change.design, device);
    // The device takes the type's values from now on.
    for (const FieldNumber field :
         {kFieldExtCctName, kFieldExtCctPath, kFieldExtCctDate, kFieldExtCctOs}) {
        if (!AttrRemoveObjFieldQuiet(device, field)) ErrorSet(kErrDeviceFieldsNotRemoved, &device);
    }
}

void ReplaceDefinition(DevTypeRec& type, CircuitRec* design, CircuitRec* definition) {
    // A device that is open for editing is renewed with the others.
    for (DevTypeRec* copy : Snapshot(MasterChainOf(type))) {
        if (copy->master == &type && copy->firstDevice) DevRevertToMaster(*copy->firstDevice);
    }
    // Takes the old circuit out of the type without disposing of it yet; that waits until the type
    // and its devices have been given the new one.
    CircuitRec* oldDefinition = std::exchange(type.subCircuit, nullptr);
    TypeSetSubCircuit(type, definition);
    TypeChecksumReset(type);
    TypeDetachCopies(type);
    if (design && !IsPureHierarchy(*design)) {
        Redefinition change{.source = definition,
                            .definition = definition,
                            .design = design,
                            .oldType = &type,
                            .newType = &type};
        for (DeviceRec* device : Snapshot(DevicesOfType(type))) RenewDevice(*device, change);
    }
    DisposeCircuitWithWindows(oldDefinition);
    if (design) MarkDesignChanged(*design, ChangeLevel::Structure);
}

}  // namespace

bool ExtCctScanAction(CircuitRec& circuit, ScanOptions options, int restrictBit, bool load,
                      SxmScanDialogs dialogs) {
    UndoClear(circuit, UndoScope::Design);
    if (dialogs == SxmScanDialogs::AskScope) {
        return Dialogs().DoExtCctRefDialog(circuit, load, static_cast<int>(options.scope));
    }
    const ScanScope scope = CheckedScope(options, circuit);
    const bool fromHere = scope == ScanScope::Circuit || scope == ScanScope::Below;
    const bool selectedOnly = options.flags.Has(ScanFlag::SelectedOnly);
    // The circuit itself may be among those that are replaced.
    CircuitRec* design = circuit.design;
    const std::vector<DevTypeRec*> types =
        ReferenceFinder(scope, restrictBit)
            .Find(fromHere ? circuit : *circuit.ownerDesign, selectedOnly);
    // Only a load is checked beforehand; dropping definitions goes ahead without questions.
    if (load && !MayLoad(types, selectedOnly, dialogs)) return false;

    const bool interactive = dialogs == SxmScanDialogs::Confirm;
    ExtRefCounts counts;
    for (DevTypeRec* type : types) {
        // Fetched anew each round, because replacing one definition can dispose of circuits and
        // take later types with them. The pointer is only compared until it is known to be still
        // installed.
        const std::vector<DevTypeRec*> installed = InstalledTypes();
        if (std::find(installed.begin(), installed.end(), type) == installed.end()) continue;
        UpdateExtCircuitRef(*type, design, {.load = load, .interactive = interactive}, counts);
    }
    Editor().SxmProgressClose();
    if (load && interactive) Dialogs().DoUpdateAlert(counts);
    return true;
}

void UpdateExtCircuitRef(DevTypeRec& type, CircuitRec* design, ExtRefUpdate update,
                         ExtRefCounts& counts) {
    const std::optional<ExtCctReference> reference = TypeReadExtCctRef(type);
    if (!reference && (update.load || !update.force)) return;
    ++counts.seen;
    // Without a design, the type's owner supplies the fields. This may still be null; then no
    // dates are cleared, and after a load the reference is set through the loaded circuit itself.
    CircuitRec* fields = design ? design : TypeOwnerDesign(type);
    if (!update.load) {
        if (fields) ClearExtCctDate(*fields, type);
        return ReplaceDefinition(type, design, nullptr);
    }
    if (!Files().CheckDesignFileHeader(reference->file)) {
        ++counts.failed;
        if (!fields) return;
        // The present definition stays in use when the file cannot be read. Only the dates go, on
        // the type and on its devices.
        ClearExtCctDate(*fields, type);
        for (DeviceRec& device : DevicesOfType(type)) ClearExtCctDate(*fields, device);
        return;
    }
    if (!update.force && IsUpToDate(type, *reference)) {
        ++counts.upToDate;
        return;
    }
    CircuitRec* definition = LoadDefinition(type, reference->file, update.interactive);
    // The conditional yields one of the two counters itself, not a copy, so the increment reaches
    // counts.
    ++(definition ? counts.loaded : counts.failed);
    if (!definition) return;
    TypeSetExtCctRef(fields ? *fields : *definition, type, reference->file);
    if (design) {
        definition->design = design;
        TypeCctScanUpdate(*definition);
    }
    ReplaceDefinition(type, design, definition);
}

std::optional<ExtCctReference> TypeReadExtCctRef(DevTypeRec& type) {
    ExtCctReference reference;
    Files().SetCctFilePathDefaults(reference.file);
    const ExtCctRef found = ExtCctRefGet(type.attributes, reference.file);
    if (found == ExtCctRef::None) return std::nullopt;
    // A reference that cannot be resolved is ignored while the type has a circuit. Without a
    // circuit it is still returned, so that the update can try it.
    if (found == ExtCctRef::Unresolved && TypeGetSubCircuit(type)) return std::nullopt;
    reference.storedDate = ParseUnsignedLong(
        AttrListGetValueByName(type.attributes, GetResString(res::kExtCctDateField)));
    return reference;
}

uint32_t ParseUnsignedLong(std::string_view text) {
    if (text.empty()) return 0;
    text = TrimSpace(text);
    // from_chars leaves the value alone when it fails, so this start value is the answer for "abc"
    // and for numbers beyond 32 bits. "12x" gives 12, as reading stops at the x. Blanks alone give
    // 1, not 0, because the test for empty text comes before trimming.
    uint32_t value = kUnreadableDate;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace drawing
