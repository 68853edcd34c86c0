/*
 * Fills an empty editor from a library type record. The plain fields go over first, then the
 * picture is decoded, then the pins join the drawing and the list, and last the ports of a
 * sub-circuit are read and matched with the pins. The type record is used up on the way, since its
 * attributes, design and data block are moved out of it.
 */
#include "modules/symboleditor/part/loading.h"

#include <utility>

#include "core/paths/file_path.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/canvas/picture_decoder.h"
#include "modules/symboleditor/part/environment.h"
#include "modules/symboleditor/part/opened_design.h"

namespace symboleditor {
namespace {

constexpr int32_t kAtOpeningPorts = 1792;

PinKind KindOf(const TypePinRec& pin) {
    if (pin.pinType == PinType::Bus) return PinKind::Bus;
    return pin.direction == Orientation::BusMember ? PinKind::BusMember : PinKind::Pin;
}

PinFamily FamilyOf(const PinEntry& entry) {
    if (entry.kind == PinKind::Bus) return PinFamily::Bus;
    return entry.IsInverted() ? PinFamily::Inverted : PinFamily::Plain;
}

PinChain LoadPinListFromType(TEditWin& canvas, DevTypeRec& type, LPNT origin) {
    PinChain chain;
    for (TypePinRec& pin : type.pins) {
        PinEntry& entry = AppendPin(chain, KindOf(pin), pin.name);
        entry.pinType = pin.pinType;
        entry.number = pin.numberText;
        entry.typePinFlags = pin.flags;
        entry.attributes = std::move(pin.attributes);
        entry.joinsByName = pin.direction == Orientation::System;
        // A stubless pin keeps its entry in the list but gets nothing on the canvas.
        if (IsStubless(pin.direction)) continue;
        canvas.CreatePin({FamilyOf(entry), pin.direction}, origin + pin.endPoint,
                         pin.stubLength / kGridStep, entry);
    }
    return chain;
}

void LoadPorts(TDEVICEEDITREC& part) {
    FilePath path;
    // An internal design takes precedence over an external one. If neither is found, the part has
    // no ports and no error is recorded.
    if (!part.internalDesign && SxmAttrGetExtCctRef(part.attributes, path) != ExtCctRef::Found) {
        return;
    }
    const OpenedDesign design =
        part.internalDesign ? OpenForPorts(*part.internalDesign) : OpenForPorts(&path);
    if (!design) return RecordError(KzdError::LoadPorts, kAtOpeningPorts);
    part.ports = ReadPorts(design.get());
    part.MatchPinsWithPorts();
}

}  // namespace

void LoadPartType(TDEVICEEDITREC& part, std::unique_ptr<DevTypeRec> type, LibPartId id) {
    part.partId = id;
    part.name = type->name;
    part.function = type->function;
    part.defaultParams = type->defaultParams;
    part.attributes = std::move(type->attributes);
    part.internalDesign = std::move(type->internalFile);
    part.dataBlock = std::move(type->dataBlock);

    TEditWin& canvas = *part.canvas;
    // The pins' end points are offsets from this origin, which is zero for a type without a
    // picture.
    const LPNT origin =
        type->picture ? DecodePicture(canvas, *type->picture, DecodeFor::Loading) : LPNT{};
    part.pins.Append(LoadPinListFromType(canvas, *type, origin));
    canvas.Drawing().NewCommand();
    // Comes after the pins are in place, so that loading them does not count as a change. Matching
    // the ports afterwards does not set partChanged.
    part.MarkSaved();

    if (part.function == Function::SubCircuit) LoadPorts(part);
}

}  // namespace symboleditor
