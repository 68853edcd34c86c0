/*
 * Replaces a device's type with the one stored in a library, for that device or for its whole type
 * within the design. DoUpdateFromLibDialog asks for the source and scope, installs the library
 * part in the design as a type, and hands the devices to ReplaceTypeInList. The checks for open
 * circuits, the age of the library and types in use come before the first device is changed. When
 * the old internal circuit is to be kept, WithCircuitOf first joins a copy of it to the new type.
 */
#include "modules/drawing/dialogs/library_update.h"

#include "core/paths/file_path.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/library_dialogs.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/dialogs/type_name_dialogs.h"
#include "modules/drawing/queries/replace_type.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/types/type_placing.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// Found through the device's own attribute fields for folder and file name. The id is null when
// either field is empty.
LibPartId HomeLibrary(const DeviceRec& device) {
    const std::string_view folder = AttrGetObjValueByNum(device, kFieldLibPath);
    const std::string_view name = AttrGetObjValueByNum(device, kFieldLibName);
    if (folder.empty() || name.empty()) return {};
    return LibOpenQuiet(DirPath(folder), name).id;
}

class TUpdateFromLibDialog : public OkCancelDialog {
public:
    explicit TUpdateFromLibDialog(DeviceRec& device)
        : home(HomeLibrary(device)), fromHome(home), newCircuit(!DevGetSubCircuit(device)) {}

    // Must stay declared before fromHome, which is initialised from it: with no home library the
    // dialog starts on the other choice.
    const LibPartId home;
    bool fromHome;
    bool newCircuit;
    bool all = true;

private:
    void Refresh() override {
        CtlEnabledSet(res::kUpdateFromHome, static_cast<bool>(home));
        CTLRADIOSET(fromHome ? res::kUpdateFromHome : res::kUpdateFromOther);
        CTLRADIOSET(all ? res::kUpdateAll : res::kUpdateSelected);
        CTLRADIOSET(newCircuit ? res::kUpdateInternal : res::kKeepInternal);
    }
    void Changed(int id, const ControlInfo&) override {
        if (id == res::kUpdateFromHome || id == res::kUpdateFromOther)
            fromHome = id == res::kUpdateFromHome;
        if (id == res::kUpdateAll || id == res::kUpdateSelected) all = id == res::kUpdateAll;
        if (id == res::kUpdateInternal || id == res::kKeepInternal)
            newCircuit = id == res::kUpdateInternal;
    }
};

// A library that is newer, or of unknown age, passes without a question. For the same age or an
// older one the user has to agree.
bool AgreeToLibraryAge(DeviceRec& device, LibPartId library) {
    const LibraryAge age = TypeLibIdFromAttr(device, library);
    return age == LibraryAge::NewerOrUnknown ||
           AskRes(age == LibraryAge::Same ? res::kAskLibraryUnchanged : res::kAskLibraryOlder);
}

// Null when the user gives up looking for it.
DevTypeRec* InstallLibraryPart(DeviceRec& device, LibPartId library, bool withCircuit) {
    std::optional<std::string> name(AttrGetObjValueByNum(device, kFieldLibType));
    // A device without a recorded library type name is looked up under the name of its present
    // type.
    if (name->empty()) name = device.type->name;
    std::unique_ptr<DevTypeRec> record;
    // Each name that isn't in the library brings up the name dialog, until a read succeeds or the
    // dialog gives no name back.
    while (name && !(record = LibReadPart(*name, library)))
        name = DoTypeNameDialog(nullptr, res::kTypeNameDialog, res::kTypeNotInLibrary, *name);
    if (!record) return nullptr;
    CircuitRec& design = *device.circuit->design;
    const LibPartId part = LibFindPart(*name, library);
    DevTypeRec* type =
        InstallUserType(&design, *record, {.expand = withCircuit, .libraryPart = part});
    // The installation may return a type other than the record just read. Only when it returns the
    // record itself does the design take ownership, hence the release; otherwise the record is
    // freed on return.
    if (type == record.get()) TypeSetLibRef(design, *record.release(), part);
    TypeMergeFields(design, design, *type);
    return type;
}

// Of the device's design only: other designs may share the type.
std::vector<DeviceRec*> DevicesLike(const DeviceRec& device) {
    // The snapshot is a list of its own, so entries can be dropped here and devices given another
    // type later without disturbing a walk over the type's devices.
    std::vector<DeviceRec*> devices = Snapshot(DevicesOfType(*device.type));
    std::erase_if(devices, [&](const DeviceRec* other) {
        return other->circuit->design != device.circuit->design || IsScratchDesign(*other->circuit);
    });
    return devices;
}

// Every type made from the same master counts, in whatever design its devices lie.
bool TypeInstancesBusy(DevTypeRec& type) {
    for (DevTypeRec& member : MasterChainOf(type)) {
        for (const DeviceRec& other : DevicesOfType(member)) {
            if (IsScratchDesign(*other.circuit)) continue;
            // Also busy is a device in a circuit that belongs to a type, is no design and hangs
            // from no parent device.
            const bool inClosedCircuit = !other.circuit->IsDesign() && other.circuit->owningType &&
                                         !other.circuit->parentDevice;
            if (inClosedCircuit || DeviceSubCircuitOpen(other, false)) return true;
        }
    }
    return false;
}

// A copy, since the type itself may be in use with a circuit of its own.
DevTypeRec* WithCircuitOf(DevTypeRec& oldType, DevTypeRec& type, CircuitRec& design) {
    CircuitRec* definition = TypeGetSubCircuit(oldType);
    if (!definition || type.function != Function::SubCircuit) return &type;
    DevTypeRec* copy = CopyType(type, 0, &design, false);
    CircuitRec* circuit =
        copy ? CopyToNewCircuit(*definition, CopyMode::Definition, &design) : nullptr;
    if (circuit) return InstallUserType(&design, *copy, {.definition = circuit});
    TypeDispose(copy);
    return nullptr;
}

constexpr ErrorCode kErrReplaceFailed = 10583;
constexpr ErrorCode kErrListDeviceOpen = 10587;
constexpr ErrorCode kErrDeviceOpen = 10588;

void ReplaceTypeInList(DeviceRec& first, const std::vector<DeviceRec*>& others, DevTypeRec& type,
                       bool newCircuit) {
    ReplaceOptions options = {.newSubCircuit = newCircuit, .redraw = RedrawMode::Invalidate};
    CircuitRec& circuit = *first.circuit;
    if (!ReplaceDeviceType(first, type, options)) {
        // The first attempt is made without rebuilding. If it fails and the user agrees, rebuild
        // stays set for the other devices too, so the question comes once.
        options.rebuild = true;
        if (!AskRes(res::kAskPinsDiffer) || !ReplaceDeviceType(first, type, options)) return;
    }
    const ScopedProgress progress(&circuit, res::kUpdatingFields);
    // The whole list is checked before any of the others is replaced, so one open circuit leaves
    // them all as they were. The first device has its new type by then, which is why the views are
    // updated before returning.
    for (const DeviceRec* device : others) {
        if (DeviceSubCircuitOpen(*device, false)) {
            ErrorSet(kErrListDeviceOpen, device);
            SetCircuitUpdate(circuit, kUpdateEveryView, {});
            return;
        }
    }
    for (DeviceRec* device : others) {
        // A failure is reported for its device and the loop goes on with the rest.
        if (!ReplaceDeviceType(*device, type, options)) ErrorSet(kErrReplaceFailed, device);
    }
    SetCircuitUpdate(circuit, kUpdateEveryView, {});
}

}  // namespace

void DoUpdateFromLibDialog(DeviceRec& device) {
    if (DeviceSubCircuitOpen(device, false)) return ErrorSet(kErrDeviceOpen, &device);
    TUpdateFromLibDialog dialog(device);
    if (!dialog.Ask(res::kUpdateFromLibraryDialog)) return;
    CircuitRec& design = *device.circuit->design;
    UndoClear(design, UndoScope::Design);
    const LibPartId library = dialog.fromHome ? dialog.home : DoSelectLib();
    if (!library || !AgreeToLibraryAge(device, library)) return;

    DevTypeRec* type = InstallLibraryPart(device, library, dialog.newCircuit);
    if (!type) return;
    // The same pointer means that the installation found the device's present type to be the
    // library's, so there is nothing to replace.
    if (type == device.type) return AlertRes(res::kTypeIdenticalToLibrary);
    // Matters only when all devices are updated; a single device was already checked at the start.
    if (dialog.all && TypeInstancesBusy(*device.type)) return AlertRes(res::kTypeInstancesBusy);
    if (!dialog.newCircuit) type = WithCircuitOf(*device.type, *type, design);
    if (!type) return;

    std::vector<DeviceRec*> others;
    if (dialog.all) others = DevicesLike(device);
    // DevicesLike includes the device itself, which is passed separately as the first one and must
    // not be replaced twice.
    std::erase(others, &device);
    ReplaceTypeInList(device, others, *type, dialog.newCircuit);
}

}  // namespace drawing
