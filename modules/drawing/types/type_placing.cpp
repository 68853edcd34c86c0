/*
 * Places a device of a type in the scratch placement design, from which the editor then drops it
 * into the user's circuit. A part from a library is first installed, or replaced by an equal
 * installed type, and refused while a circuit of its type family is open. The placement design is
 * then cleared, given the fields that the type needs, and filled with one centred, rotated device.
 * It is shared by all placements, so each one wipes the one before.
 */
#include "modules/drawing/types/type_placing.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/util/scope_guard.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editing/rotation.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_devices.h"
#include "modules/drawing/types/type_list.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNoTableToCopy = 10525;

constexpr int64_t kMaxSymbolSize = 4'000'000;
constexpr size_t kMaxInvalidNamesLength = 256;

// Empty when there is no picture or its frame cannot be read. TypeSymbolBad lets such a type pass,
// and CentredPosition treats it as having no size.
std::optional<LRCT> SymbolFrame(DevTypeRec& type) {
    LRCT frame;
    if (!type.picture || type.picture->PICRECTGET(frame) != PicResult::Ok) return std::nullopt;
    return frame;
}

// Where the symbol's corner goes for its centre to lie on the origin.
LPNT CentredPosition(DevTypeRec& type) {
    const LRCT frame = SymbolFrame(type).value_or(LRCT{});
    // A frame 40 high and 60 wide gives -20 and -30 before snapping to the grid.
    return SnapToGrid(LPNT{-frame.Height() / 2, -frame.Width() / 2});
}

// Fonts and the pin number setting come from the target's design, so that the device is built
// under the same settings as where it will go.
void ResetPlacementDesign(CircuitRec& placement, const CircuitRec& design) {
    CctClear(placement, Pages::Keep);
    placement.attributeFont = design.attributeFont;
    placement.pinFont = design.pinFont;
    placement.designFlags.Set(DesignFlag::UprightPinNumbers,
                              design.designFlags.Has(DesignFlag::UprightPinNumbers));
    placement.Page(1)->orientation = Orientation::East;
}

// Adds the fields that the table lacks; one already there keeps its definition, whatever its
// carrier. Unusable names are skipped and appended to invalid, separated by commas, so that the
// caller can report them together.
void DefineFields(CircuitRec& design, const AttrList& values, AttrFlag carrier,
                  std::string& invalid) {
    for (const AttrEntry& entry : values) {
        if (!entry.IsLive() || entry.name.empty()) continue;
        if (entry.name.size() > kMaxNameLength || !AttrValidFieldName(entry.name)) {
            invalid += (invalid.empty() ? "" : ",") + entry.name;
        } else if (AttrFieldNumByName(design.fieldTable.get(), entry.name) == kNoField) {
            AttrAddFieldDef(design.fieldTable, entry.name, {.flags = {AttrFlag::Primary, carrier}});
        }
    }
}

// The record itself, or an equal type that is already there.
DevTypeRec& InstallPart(CircuitRec& design, std::unique_ptr<DevTypeRec> record, LibPartId part) {
    DevTypeRec& type = *TypeInstallExpand(&design, *record, part);
    // The list owns the record only if it returned that very one, so only then is it released.
    // Otherwise the record is freed here and the equal type keeps the library reference it has.
    if (&type == record.get()) TypeSetLibRef(design, *record.release(), part);
    return type;
}

}  // namespace

void NotifyFromBkvType(std::unique_ptr<DevTypeRec> record, LibPartId part) {
    CircuitRec* circuit = CurrentCircuit();
    const PageRec* page = circuit ? circuit->Page(circuit->currentPage) : nullptr;
    if (!page || !record || TypeSymbolBad(*record)) return;

    // A newly installed type has no device yet, so a purge on the way to placing it would dispose
    // of it.
    record->marks.Set(TypeMark::Pinned);
    DevTypeRec& type = InstallPart(*circuit->design, std::move(record), part);
    // With no device excepted and the whole chain asked for, an open circuit under the master or
    // any of its copies also stops the placing.
    if (TypeDeviceNames(type, nullptr, true).anyOpen) {
        Dialogs().AlertRes(res::kPartOpenForEditing);
    } else if (TypePlaceInCircuit(type, page->orientation, *circuit, true)) {
        Editor().CctPlaceDesign(PlacementDesign());
    }
    // From here the placed device keeps the type from being purged; if nothing was placed, the
    // next purge may take it.
    type.marks.Clear(TypeMark::Pinned);
}

bool TypePlaceInCircuit(DevTypeRec& type, Orientation orientation, CircuitRec& target,
                        bool armTool) {
    if (TypeSymbolBad(type)) return false;
    TypeWarnHiddenPins(type);

    CircuitRec& placement = PlacementDesign();
    {
        // The type keeps its design even if the device that goes here was its last.
        const ScopedValue keepDesign(type.design, type.design);
        ResetPlacementDesign(placement, *target.design);
    }
    // Follows the reset and precedes PlaceDevice, so the fields that the type's values need are
    // defined by the time its device is made.
    if (!TypeMergeFields(placement, target, type)) return false;
    const LPNT position = CentredPosition(type);
    if (!PlaceDevice(placement, type, position)) return false;
    if (type.subCircuit) AttrMergeTable(*type.subCircuit, placement);
    Rotate(placement, 1, position, orientation);

    // When the target's current page is 0 the tool is not armed, but the placing still counts as
    // done.
    if (armTool && target.currentPage != 0) {
        SetCursorMode(CursorMode::Place);
        Editor().SetToolData(placement);
    }
    return true;
}

bool TypeSymbolBad(DevTypeRec& type) {
    const std::optional<LRCT> frame = SymbolFrame(type);
    // A side of exactly kMaxSymbolSize still passes. The user is alerted here, so callers just
    // stop.
    const bool bad =
        frame && (frame->IsEmpty() || std::max(frame->Width(), frame->Height()) > kMaxSymbolSize);
    if (bad) Dialogs().AlertRes(res::kSymbolBad);
    return bad;
}

// Gives one alert however many pins are hidden, and does not stop the placing.
void TypeWarnHiddenPins(const DevTypeRec& type) {
    const auto hidden = [](const TypePinRec& pin) {
        return pin.direction == Orientation::Invisible;
    };
    if (std::any_of(type.pins.begin(), type.pins.end(), hidden)) {
        Dialogs().AlertRes(res::kHiddenPinsWarning);
    }
}

bool TypeMergeFields(CircuitRec& target, CircuitRec& source, const DevTypeRec& type) {
    CircuitRec& design = *target.design;
    // The source's table is copied only when the target has none; after that, fields are only
    // added to it.
    if (!design.fieldTable) design.fieldTable = AttrCopyTable(source.design->fieldTable.get());
    if (!design.fieldTable) {
        ErrorSet(kErrNoTableToCopy, &source);
        return false;
    }
    std::string invalid;
    DefineFields(design, type.attributes, AttrFlag::Devices, invalid);
    for (const TypePinRec& pin : type.pins)
        DefineFields(design, pin.attributes, AttrFlag::Pins, invalid);
    if (!invalid.empty()) {
        // Invalid names do not fail the merge: they are left out, and device and pin names share
        // one alert, cut to 256 characters.
        Dialogs().AlertResStr(res::kInvalidFieldNames, invalid.substr(0, kMaxInvalidNamesLength));
    }
    return true;
}

}  // namespace drawing
