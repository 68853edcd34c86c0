// Opens a design. It gets its windows, and its place among the open designs, only once it is whole.
#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/paths/file_path.h"
#include "core/util/scope_guard.h"
#include "framework/tasks/module.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/files/circuit_file.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/files/design_location.h"
#include "modules/drawing/files/form_reader.h"
#include "modules/drawing/files/internal_file.h"
#include "modules/drawing/files/io_alerts.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/packaging/packaging_commands.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/types/type_list.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr size_t kHeaderBytes = 512;
constexpr int kCodeOutOfMemory = 4482;
constexpr CircuitFlags kChangeFlags = {CircuitFlag::NeedsSave, CircuitFlag::InstanceNeedsSave};

bool startupOpen = false;

// The circuits whose first page was open, from the hindmost window to the front one.
std::vector<CircuitRec*> CollectOpenCircuits(CircuitRec& design) {
    std::vector<CircuitRec*> circuits;
    ScanCircuit(design, Visit::Circuits, WalkMode::Everything, [&](Record& object) {
        CircuitRec& circuit = *object.as<CircuitRec>();
        const PageRec* page = circuit.Page(1);
        const bool reachable = circuit.IsDesign() || As<DeviceRec>(circuit.parentDevice);
        if (reachable && !circuit.IsInstance() && page && page->windowNumber > 0 &&
            !page->savedWindowRect.IsEmpty() &&
            std::find(circuits.begin(), circuits.end(), &circuit) == circuits.end()) {
            circuits.push_back(&circuit);
        }
        return true;
    });
    std::stable_sort(circuits.begin(), circuits.end(), [](CircuitRec* a, CircuitRec* b) {
        return a->Page(1)->windowNumber > b->Page(1)->windowNumber;
    });
    return circuits;
}

void OpenWindows(CircuitRec& design, bool converted) {
    const std::vector<CircuitRec*> circuits = CollectOpenCircuits(design);
    const bool hasView = std::find(circuits.begin(), circuits.end(), &design) != circuits.end();
    DesignListAdd(design);
    if (!design.printSettings) Editor().PageSetupChange(design);
    Editor().UpdatePageOrigin(design, kAllPages);
    Editor().OpenPageWindow(design, 1, false, {});
    Editor().LayoutPageWindow(design, 1);
    if (converted) Editor().CentrePage(design, kAllPages);
    if (!hasView || converted) Editor().SetPageBounds(design, 1, nullptr);
    Editor().UpdateScrollBars(design, 1);
    Editor().ShowPageWindow(*design.Page(1));

    for (CircuitRec* circuit : circuits) {
        if (auto* device = As<DeviceRec>(circuit->parentDevice)) {
            PushIntoDevice(*device, 1);
        } else if (circuit != circuits.front()) {
            Editor().ShowPageWindow(*design.Page(1));
        }
    }
}

void NotifyUnpacked(CircuitRec& design) {
    ScanCircuit(design, kVisitAllDevices | Visit::Circuits, WalkMode::Everything,
                [](Record& object) {
                    if (auto* device = object.as<AnyDevice>()) {
                        SxmNotifyDevice(mSxmNotUNPACK, *device, device->circuit);
                    } else {
                        SxmNotify(mSxmNotUNPACK, Kind::Circuit, &object, &object);
                    }
                    return true;
                });
}

void PrepareForUse(CircuitRec& design, bool withWindows, bool converted) {
    for (DevTypeRec* type : InstalledTypes()) TypeChecksum(*type);
    UnpackIfNoPackager(design);
    AttrLinkListFields(*design.fieldTable);
    for (int page = 1; page <= design.PageCount(); ++page) ComputePageExtent(design, page);
    design.flags.Set(CircuitFlag::Fresh);
    if (withWindows) OpenWindows(design, converted);
    NotifyUnpacked(design);
    if (withWindows && IsPackagingOn(design)) {
        RescanDesignPackaging(design, false);
    } else {
        SetPackagingFlag(design, false);
    }
    MarkDesignChanged(design, ChangeLevel::Redraw);
    design.flags.Clear(kChangeFlags);
}

// Reads the file into the new design and makes it ready for use. Nothing when the file cannot be
// read, which has then been said.
std::optional<FileVersion> ReadIntoDesign(CircuitRec& design, std::string_view bytes,
                                          const FilePath* path, OpenOptions options) {
    const ScopedWaitCursor waitCursor;
    std::optional<ScopedProgress> progress;
    if (options.withWindows) {
        progress.emplace(nullptr, res::kProgressReading, path ? path->FILEFULLNAMEGET() : "");
    }
    const std::optional<FileVersion> version = ReadCircuitFile(design, bytes, options);
    if (!version) return std::nullopt;
    if (progress) progress.emplace(nullptr, res::kProgressProcessing);
    if (path) {
        SetCircuitFile(design, *path);
    } else {
        SetCircuitWithoutFile(design, options.withWindows);
    }
    PrepareForUse(design, options.withWindows, version->IsOlderEdition());
    return version;
}

// A null path stands for an internal file.
CircuitRec* ReadDesignFile(std::string_view bytes, const FilePath* path, OpenOptions options) {
    CircuitRec* design = NewCircuit();
    std::optional<FileVersion> version;
    const auto dispose = [&] {
        DisposeCircuitWithWindows(design);
        TypeListPurge();
    };
    try {
        CctAddPage(*design);
        AttrBuildDesignTable(*design);
        version = ReadIntoDesign(*design, bytes, path, options);
    } catch (const std::bad_alloc&) {
        dispose();
        throw;
    }
    if (!version) {
        dispose();
        return nullptr;
    }
    if (options.withWindows && !startupOpen && *version != FileVersion()) {
        Dialogs().AlertRes(res::kAlertFileConverted);
    }
    return design;
}

// Opening takes memory in proportion to the file. When that runs out, the design that was being
// made has gone, the alert says why, and the designs open already stay as they are.
template <typename Open>
CircuitRec* UnlessMemoryRunsOut(Open open) {
    try {
        return open();
    } catch (const std::bad_alloc&) {
        IOErrorAlert(IOProblem::Memory, kCodeOutOfMemory);
        return nullptr;
    }
}

// Its current page's window, or else its first page's, opened again.
void BringForward(CircuitRec& design) {
    PageRec* page = design.Page(design.currentPage);
    if (page && page->drawingWindow) return Editor().ShowPageWindow(*page);
    Editor().OpenPageWindow(design, 1, true, {});
}

// The first bytes of the file; nothing when it cannot be read at all.
std::optional<std::string> ReadFileStart(const FilePath& path) {
    platform::File file = FILEOPEN(path, EFILEACCESS::Read, EFILEMODE::Binary);
    if (!file) return std::nullopt;
    std::string start(kHeaderBytes, '\0');
    start.resize(file.Read(start.data(), start.size()));
    if (file.Failed()) return std::nullopt;
    return start;
}

}  // namespace

CircuitRec* FindOpenDesign(const FilePath& path) {
    for (CircuitRec* design : Designs().openDesigns) {
        if (design->flags.Has(CircuitFlag::HasFile) && design->filePath->FILECOMPARE(path)) {
            return design;
        }
    }
    return nullptr;
}

CircuitRec* OpenDesign(const FilePath& path, OpenOptions options) {
    // Two copies of one file would overwrite each other's saves.
    if (CircuitRec* open = options.withWindows ? FindOpenDesign(path) : nullptr) {
        BringForward(*open);
        return open;
    }
    return ReadDesign(path, options);
}

CircuitRec* ReadDesign(const FilePath& path, OpenOptions options) {
    return UnlessMemoryRunsOut([&]() -> CircuitRec* {
        // Taken before reading: a change while the file is read gives the next look another stamp.
        const auto stamp = platform::StampOf(path.FILESTRINGGET());
        const auto bytes = platform::ReadWholeFile(path.FILESTRINGGET());
        if (!bytes) {
            // Those who open a design for their own use report this in their own words.
            if (options.withWindows) {
                Dialogs().AlertResStr(res::kAlertDesignNotOpened, path.FILEFULLNAMEGET());
            }
            return nullptr;
        }
        CircuitRec* design = ReadDesignFile(*bytes, &path, options);
        if (design) design->fileStamp = stamp;
        if (design && options.withWindows && ThisModule()) {
            ThisModule()->TSKMENUMRU(*design->filePath);
        }
        return design;
    });
}

CircuitRec* OpenInternalDesign(InternalFileSpec& file, OpenOptions options) {
    return UnlessMemoryRunsOut([&]() -> CircuitRec* {
        const auto bytes = file.Contents();
        file.Close();
        if (!bytes) IOErrorAlert(IOProblem::Access, 0);
        return bytes ? ReadDesignFile(*bytes, nullptr, options) : nullptr;
    });
}

CircuitRec* OpenDesignDialog(OpenOptions options) {
    FilePath path;
    SetCctFilePathDefaults(path);
    if (!path.FILEDIALOGOPEN(GetResString(res::kPromptOpenDesign), kDesignFilter)) return nullptr;
    if (!options.portListOnly) DesignFolder() = path.FILEDIRGET();
    return OpenDesign(path, options);
}

bool ChooseDesignFile(FilePath& path) {
    FilePath chosen;
    SetCctFilePathDefaults(chosen);
    if (!chosen.FILEDIALOGOPEN(GetResString(res::kPromptExternalCircuit), kDesignFilter))
        return false;
    path = chosen;
    return true;
}

bool CheckDesignFileHeader(const FilePath& path) {
    if (path.FILEBASENAMEGET().empty()) return false;
    const std::optional<std::string> start = ReadFileStart(path);
    return start && FormReader(*start).Header();
}

bool OpenStartupFile(const FilePath& path) {
    if (path.FILEBASENAMEGET().empty()) return false;
    const std::optional<std::string> start = ReadFileStart(path);
    if (!start) {
        // No module can take a file that cannot be read, and an untitled design would hide that.
        Dialogs().AlertResStr(res::kAlertDesignNotOpened, path.FILEFULLNAMEGET());
        return true;
    }
    // Other modules take files of their own kinds.
    if (!FormReader(*start).Header()) return false;
    const ScopedValue startingUp(startupOpen, true);
    OpenDesign(path, {.withWindows = true});
    return true;
}

}  // namespace drawing
