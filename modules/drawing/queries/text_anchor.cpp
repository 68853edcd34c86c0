/*
 * Chooses the point, alignment and reading direction for an object's text. GetObjectTextAnchor
 * picks the method by record kind, and works from the source record for signals, devices and
 * instance pins. A circuit gets a default anchor silently; other kinds without a label also record
 * an error.
 */
#include "modules/clients/records.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/signals/segments.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrKindHasNoLabel = 4653;

// On a side that has no pins, as far as there is one.
TextAnchor DeviceAnchor(const DeviceRec& device) {
    const LRCT frame = GetDeviceFrame(device, FramePart::WholeSymbol);
    bool pinsAbove = false;
    bool pinsRight = false;
    for (int index = 1; index <= device.PinCount(); ++index) {
        const PinGeometry pin = GetDevicePinGeometry(device, index);
        if (!pin.hasStub) continue;
        // Coordinates grow downwards. A stub above the frame is never counted as right: with top
        // 100 and right 200, a stub at v 90, h 210 sets pinsAbove only.
        const bool above = pin.stubStart.v < frame.top;
        pinsAbove |= above;
        pinsRight |= !above && pin.stubStart.h > frame.right;
    }

    using enum EUTLANCHOR;
    const auto at = [&](LPNT point, EUTLANCHOR level, EUTLANCHOR turned) {
        return IsQuarterTurned(device.orientation) ? TextAnchor{point, turned, Orientation::North}
                                                   : TextAnchor{point, level, Orientation::East};
    };
    // Each edge is halved before adding, so that the sum cannot overflow.
    const LPNT middle = {frame.top / 2 + frame.bottom / 2, frame.left / 2 + frame.right / 2};
    const bool connector = IsPageConnector(&device) || IsPortConnector(&device);
    // Connectors take the side away from right-hand pins, else the right. Other devices use the
    // right if pins are only above, the top right corner if both sides have pins, and otherwise
    // the top.
    if (connector && pinsRight) {
        return at({middle.v, frame.left - kGridStep}, RightMiddle, BottomCentre);
    }
    if (connector || (pinsAbove && !pinsRight)) {
        return at({middle.v, frame.right + kGridStep}, LeftMiddle, TopCentre);
    }
    if (pinsAbove) return at({frame.top, frame.right}, BottomLeft, TopLeft);
    return at({frame.top - kGridStep, middle.h}, BottomCentre, LeftMiddle);
}

// Along the stub, reading away from the body.
TextAnchor PinAnchor(const PinRec& pin) {
    const auto [v, h] = pin.BodyEnd();
    // Half the width beyond one pixel: 0 for width 1 or no signal, kUnitsPerPixel for width 3.
    const int32_t halfWidth = pin.signal ? (pin.signal->width - 1) * kUnitsPerPixel / 2 : 0;
    switch (pin.orientation) {
        case Orientation::North:
            return {{v, h + halfWidth}, EUTLANCHOR::BottomRight, Orientation::North};
        case Orientation::South:
            return {{v, h + halfWidth}, EUTLANCHOR::TopRight, Orientation::North};
        case Orientation::West:
            return {{v + kUnitsPerPixel - halfWidth, h}, EUTLANCHOR::BottomRight};
        case Orientation::East: return {{v + kUnitsPerPixel, h}, EUTLANCHOR::BottomLeft};
        default: return {{v, h}};
    }
}

}  // namespace

TextAnchor GetObjectTextAnchor(const Record& object) {
    if (const auto* signal = object.as<AnySignal>()) {
        const SignalAnchor anchor = SignalTextAnchor(signal->Source());
        return {anchor.point, anchor.alignment};
    }
    if (const auto* device = object.as<AnyDevice>()) return DeviceAnchor(device->Source());
    if (const auto* pin = object.as<PinRec>()) return PinAnchor(*pin);
    // An instance pin without a source falls through to the error below.
    if (const auto* instance = object.as<InstancePinRec>(); instance && instance->Source()) {
        return PinAnchor(*instance->Source());
    }
    if (!object.as<CircuitRec>()) ErrorSet(kErrKindHasNoLabel, &object);
    return {};
}

}  // namespace drawing
