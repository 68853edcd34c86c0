/*
 * Works out where a device's symbol, body and pins lie once the type's drawing is turned and moved
 * to the device's position. GetTypeSymbol supplies the picture for the orientation, and
 * GetDeviceFrame moves that picture's frame so that its top left falls on the position. Pin ends
 * and the device's extent are built on this frame. Turned pictures are kept in the type and shared
 * by its devices, so they stay in use until FreeTypeSymbolTables drops them.
 */
#include "modules/drawing/queries/geometry.h"

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/editing/orientation.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrBadDeviceOrientation = 4668;
constexpr ErrorCode kErrBadPinDirection = 4669;

// The largest remainder that still goes down: 46 past a grid line returns to it, 47 goes on to the
// next. It is a fixed number, so it has to change along with kGridStep.
constexpr int32_t kLastRoundedDown = 46;

LRCT FrameOf(PicPicture* picture) {
    LRCT frame;
    if (picture) picture->PICRECTGET(frame);
    return frame;
}

// A point of the symbol as drawn, within the turned symbol of the given size.
LPNT TurnWithin(LPNT point, Orientation orientation, int32_t height, int32_t width) {
    // `height` and `width` are those of the symbol after turning. For North with height 100 and
    // width 40, the point v 10, h 30 becomes v 100 - 30 = 70, h 10. East is the orientation as
    // drawn and falls to the default.
    const auto [v, h] = point;
    switch (orientation) {
        case Orientation::North: return {height - h, v};
        case Orientation::South: return {h, width - v};
        case Orientation::West: return {height - v, width - h};
        case Orientation::NorthFlip: return {height - h, width - v};
        case Orientation::SouthFlip: return {h, v};
        case Orientation::WestFlip: return {v, width - h};
        case Orientation::EastFlip: return {height - v, h};
        default: return point;
    }
}

}  // namespace

int32_t SnapToGrid(int32_t coordinate) {
    // In C++ the remainder of a negative number is not positive, so a step is added and the
    // remainder taken again. That puts it between 0 and kGridStep - 1, for example kGridStep - 1
    // for the coordinate -1.
    const int32_t remainder = (coordinate % kGridStep + kGridStep) % kGridStep;
    // Done in 64 bits because the subtraction could overflow near the lowest int32_t.
    const int64_t below = int64_t{coordinate} - remainder;
    return static_cast<int32_t>(remainder <= kLastRoundedDown ? below : below + kGridStep);
}

LPNT SnapToGrid(LPNT point) { return {SnapToGrid(point.v), SnapToGrid(point.h)}; }

PicPicture* GetTypeSymbol(const DeviceRec& device) {
    DevTypeRec* type = device.type;
    // The orientation check also guards the array index further down.
    if (!type || !type->picture || !IsDeviceOrientation(device.orientation)) return nullptr;
    if (device.orientation == Orientation::East) return type->picture.get();

    auto& turned = type->rotatedPictures[static_cast<size_t>(device.orientation)];
    // `turned` is a reference to the type's slot, so the picture made here is found there by the
    // next device with this orientation.
    if (!turned) turned = RotatedSymbolPicture(*type->picture, device.orientation);
    return turned.get();
}

LRCT GetDeviceSymbolRect(const DeviceRec& device) {
    const DevTypeRec* type = device.type;
    if (!type || type->symbolRect.IsEmpty() || !IsDeviceOrientation(device.orientation)) return {};
    if (device.orientation == Orientation::East) return type->symbolRect;
    // The rectangle is turned within the frame of the picture as drawn, not of the turned one.
    return RotatedTypeRect(FrameOf(type->picture.get()), device.orientation, type->symbolRect);
}

// Pointers that GetTypeSymbol gave out for turned orientations must not be used after this.
void FreeTypeSymbolTables(DevTypeRec& type) { type.rotatedPictures = {}; }

LRCT GetDeviceFrame(const DeviceRec& device, FramePart part) {
    PicPicture* symbol = GetTypeSymbol(device);
    const LRCT whole = FrameOf(symbol);
    const LRCT body = symbol && part == FramePart::Body ? GetDeviceSymbolRect(device) : LRCT();
    // Body and whole symbol move by the same offset, so the body keeps its place in the picture.
    // With a frame starting at (5, 5) and a device at (100, 200), a body starting at (10, 15)
    // lands at (105, 210).
    return (body.IsEmpty() ? whole : body).Moved(device.position - whole.TopLeft());
}

LPNT StepTowards(LPNT from, Orientation side, int32_t length) {
    switch (side) {
        case Orientation::North: return {from.v - length, from.h};
        case Orientation::South: return {from.v + length, from.h};
        case Orientation::West: return {from.v, from.h - length};
        case Orientation::East: return {from.v, from.h + length};
        default: return from;
    }
}

PinGeometry GetDevicePinGeometry(const DeviceRec& device, int index) {
    const TypePinRec* typePin = device.type ? device.type->Pin(index) : nullptr;
    if (!typePin) return {};
    PinGeometry geometry{false, typePin->endPoint, typePin->endPoint, typePin->direction};
    if (IsStubless(typePin->direction)) return geometry;

    // Both errors are only recorded, and the calculation goes on.
    if (!IsDeviceOrientation(device.orientation)) ErrorSet(kErrBadDeviceOrientation, &device);
    if (IsSide(typePin->direction)) {
        geometry.direction = TransformPinSide(typePin->direction, device.orientation);
    } else {
        ErrorSet(kErrBadPinDirection, &device);
    }

    const LRCT frame = GetDeviceFrame(device, FramePart::WholeSymbol);
    // Only the bottom right is snapped, so a frame that ends up to 46 past a grid line is measured
    // as ending on it.
    const LPNT size = SnapToGrid(frame.BottomRight()) - frame.TopLeft();
    geometry.hasStub = true;
    geometry.pin = device.Pin(index);
    geometry.endPoint =
        device.position + TurnWithin(typePin->endPoint, device.orientation, size.v, size.h);
    geometry.stubStart = StepTowards(geometry.endPoint, geometry.direction, typePin->stubLength);
    return geometry;
}

int PinStubLength(const DeviceRec& device, int index) {
    const TypePinRec* typePin = device.type ? device.type->Pin(index) : nullptr;
    return typePin ? typePin->stubLength : 0;
}

void UpdateDeviceExtent(DeviceRec& device) {
    device.body = GetDeviceFrame(device, FramePart::WholeSymbol);
    LRCT extent = device.body;
    const auto includeText = [&](const LRCT& text) {
        if (!text.IsEmpty()) extent = UTLRECTUNIONEMPTIES(extent, text);
    };

    includeText(AttrListFramesRect(device.attributes));
    for (const PinRec& pin : PinsOfDevice(device)) {
        includeText(AttrListFramesRect(pin.attributes, pin.numberFrame));
        // A pin without length adds its texts but no line.
        if (pin.end1 != pin.end2 && !pin.segFlags.Has(SegmentFlag::NoLength)) {
            extent = UTLRECTUNIONEMPTIES(extent, LRCT::Spanning(pin.end1, pin.end2));
        }
    }
    device.extent = extent.Grown(kGridStep);
    NoteObjectArea(device);
}

}  // namespace drawing
