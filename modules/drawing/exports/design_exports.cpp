// The exports that open, save and close designs and work on their windows.

#include "core/paths/file_path.h"
#include "core/strings/format.h"
#include "core/util/scope_guard.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/editing/external_reference.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/exports/message_error.h"
#include "modules/drawing/hierarchy/external_refs.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/queries/design_numbering.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/view/zoom.h"

using namespace drawing;

namespace {

constexpr int32_t kDesignFormatVersion = 30101;
constexpr ErrorCode kErrNoInternalFile = 33536;
constexpr ErrorCode kErrNoInternalFileSpecial = 33537;

// A null pointer and a path that calls itself null both count as unnamed, so callers needn't test
// the pointer first.
bool IsNamed(const FilePath* path) { return path && !path->FILENULLGET(); }

// Without a usable path the user picks the design in a dialog, under the same options.
CircuitRec* OpenNamed(const FilePath* path, OpenOptions options) {
    return IsNamed(path) ? Files().OpenDesign(*path, options) : Files().OpenDesignDialog(options);
}

// Accepts the modes from Whole to PortsOnly by their order in the enum, so a mode added between
// them passes as a whole open. The mode comes from another module and may hold any number; one out
// of range is reported under the caller's name, and the empty result makes the caller return null
// without opening anything.
std::optional<OpenOptions> SpecialOptions(SxmOpenMode mode, std::string_view function) {
    if (mode >= SxmOpenMode::Whole && mode <= SxmOpenMode::PortsOnly) {
        return OpenOptions{.portListOnly = mode == SxmOpenMode::PortsOnly};
    }
    VornMessageError(function, static_cast<int>(mode));
    return std::nullopt;
}

}  // namespace

int32_t SXMGETCCTVERSION() { return kDesignFormatVersion; }

void SxmMessageError(std::string_view source, int line, std::string_view message) {
    Dialogs().AlertText(StrFormat("%s:%d:%s", source, line, message));
}

WinFont SxmGetDefaultFontInfo(TextKind kind) { return GetDefaultFontInfo(kind); }
WinFont SxmGetCurrentFontInfo(TextKind kind) { return GetCurrentFontInfo(kind); }

CircuitRec* SxmNewDesign(bool show) { return NewDesign(show); }

CircuitRec* SxmOpenNamedDesign(const FilePath* path, bool withWindows) {
    return OpenNamed(path, {.withWindows = withWindows});
}

CircuitRec* SxmOpenNamedDesignSpecial(const FilePath* path, SxmOpenMode mode) {
    const auto options = SpecialOptions(mode, "SxmOpenNamedDesignSpecial");
    return options ? OpenNamed(path, *options) : nullptr;
}

CircuitRec* SxmOpenInternalDesign(InternalFileSpec* file, bool withWindows) {
    // This code differs from that of the Special variant, so the error state tells which export
    // was given no file.
    if (!file) ErrorSetCode(kErrNoInternalFile);
    return file ? Files().OpenInternalDesign(*file, {.withWindows = withWindows}) : nullptr;
}

CircuitRec* SxmOpenInternalDesignSpecial(InternalFileSpec* file, SxmOpenMode mode) {
    // The file is tested before the mode, so a null file with a bad mode sets the error code but
    // shows no message.
    if (!file) {
        ErrorSetCode(kErrNoInternalFileSpecial);
        return nullptr;
    }
    const auto options = SpecialOptions(mode, "SxmOpenInternalDesignSpecial");
    return options ? Files().OpenInternalDesign(*file, *options) : nullptr;
}

bool SxmCloseDesign(CircuitRec& design) { return Files().CloseDesign(design, true); }
bool SxmDeleteDesign(CircuitRec& design) { return SxmCloseDesign(design); }
bool SxmSaveDesign(CircuitRec& design) { return Files().SaveDesign(design); }

bool SxmSaveDesignAs(CircuitRec& design, const FilePath* path, bool fullSave) {
    // The two routes differ: a named path is written directly with the fullSave choice, and the
    // HasFile flag is not touched here. Without a name the dialog route runs, which takes no
    // fullSave, and the flag is set once that save has succeeded.
    if (IsNamed(path)) return Files().WriteDesign(design, *path, fullSave);
    if (!Files().SaveDesignAs(design)) return false;
    design.flags.Set(CircuitFlag::HasFile);
    return true;
}

Owned<InternalFileSpec> SxmSaveInternalDesign(CircuitRec& design, bool fullSave) {
    return Files().WriteInternalDesign(design, fullSave);
}

bool SxmSetCctName(CircuitRec& circuit, std::string_view name) {
    return SetCircuitName(circuit, name);
}

bool SxmReduceToFit(CircuitRec& circuit, int page) {
    return DoZoom(circuit, page, Zoom::ReduceToFit);
}
bool SxmNormalSize(CircuitRec& circuit, int page) {
    return DoZoom(circuit, page, Zoom::NormalSize);
}
bool SxmEnlarge(CircuitRec& circuit, int page) { return DoZoom(circuit, page, Zoom::Enlarge); }
bool SxmReduce(CircuitRec& circuit, int page) { return DoZoom(circuit, page, Zoom::Reduce); }

bool SxmGoToSelected(CircuitRec& circuit, int page) {
    return DoZoom(circuit, page, Zoom::GoToSelection, true);
}

bool SxmDisplaySelected(CircuitRec& circuit, int page) {
    return DoZoom(circuit, page, Zoom::DisplaySelection, true);
}

bool SxmGoToRect(CircuitRec& circuit, int page, LRCT rect) {
    return DoZoom(circuit, page, Zoom::GoToRect, false, rect);
}

void SxmCentrePage(CircuitRec& circuit, int page) { Editor().CentrePage(circuit, page); }

void SxmOpenCctPage(CircuitRec& circuit, int page) {
    // Nothing is to be done when the page is already the current one. Both tests are needed, as
    // another circuit may be on the same page number.
    if (&circuit == CurrentCircuit() && page == circuit.currentPage) return;
    // A circuit inside a device is reached by pushing into that device. Any other gets a window of
    // its own, provided that it is no instance and has the page; otherwise the call does nothing.
    if (auto* device = As<DeviceRec>(circuit.parentDevice)) {
        PushIntoDevice(*device, page);
    } else if (!circuit.IsInstance() && circuit.Page(page)) {
        Editor().OpenPageWindow(circuit, page, true, {});
    }
}

void SxmCloseCctPage(CircuitRec& circuit, int page) {
    // The window's place is saved first, while the window still exists; the branches below may
    // dispose of it or of the whole design.
    if (PageRec* record = circuit.Page(page)) Editor().SavePageWindowRect(*record);
    // One page is closed alone only if at least two page windows are open. With three open, page 2
    // goes and the circuit stays; with one open, or with a negative page, the circuit itself is
    // closed, as a sub-circuit edit if a type owns it and as a design if not.
    if (page >= 0 && CountPageWindows(circuit) >= 2) {
        DisposeCctWindows(circuit, page);
    } else if (circuit.owningType) {
        CloseSubCircuitEdit(circuit);
    } else {
        SxmCloseDesign(circuit);
    }
}

bool SxmAttrSetExtCctRef(CircuitRec* design, AttrList& list) { return ExtCctRefSet(design, list); }
ExtCctRef SxmAttrGetExtCctRef(const AttrList& list, FilePath& path) {
    return ExtCctRefGet(list, path);
}

bool SxmCctScanAction(CircuitRec& circuit, ScanOptions options, int restrictBit,
                      SxmScanAction action, SxmScanDialogs dialogs) {
    // Renewing date stamps uses neither restrictBit nor the dialogs. Every other action goes to
    // the external scan, which is told just whether it is to update.
    if (action == SxmScanAction::RenewDateStamps) return ScanCctDateStamps(circuit, options);
    return ExtCctScanAction(circuit, options, restrictBit, action == SxmScanAction::UpdateExternal,
                            dialogs);
}

bool SxmQXTypeConvert(DevTypeRec* type, CircuitRec* design) {
    if (!type || !design) return false;
    // Type and design point at each other for the conversion. Both guards must stay named locals:
    // the result is computed before they are destroyed, so the links hold throughout the call.
    const ScopedValue definition(type->subCircuit, design);
    const ScopedValue owner(design->owningType, type);
    return Files().ConvertDesignTypes(*design, false);
}
