/*
 * Treats each orientation as a map on offsets from a centre, with v growing downwards and h to the
 * right. Points, rectangles, pin sides and combined orientations are all derived from
 * TransformOffset, so a change to one of its cases reaches them all. Orientations are combined by
 * following one test offset through both maps.
 */
#include "modules/drawing/editing/orientation.h"

#include "framework/pictures/picture.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrTurnAnticlockwise = 6660;
constexpr ErrorCode kErrTurnClockwise = 6661;

using enum Orientation;
constexpr Orientation kSymmetries[] = {North,     South,     West,     East,
                                       NorthFlip, SouthFlip, WestFlip, EastFlip};

// North takes a step to the right, {0, 1}, to a step up, {-1, 0}: a quarter turn anticlockwise.
// South is the clockwise one and West the half turn; WestFlip swaps left and right, EastFlip top
// and bottom.
constexpr LPNT TransformOffset(LPNT d, Orientation transform) {
    switch (transform) {
        case North: return {-d.h, d.v};
        case South: return {d.h, -d.v};
        case West: return {-d.v, -d.h};
        case NorthFlip: return {-d.h, -d.v};
        case SouthFlip: return {d.h, d.v};
        case WestFlip: return {d.v, -d.h};
        case EastFlip: return {-d.v, d.h};
        default: return d;
    }
}

// No two symmetries take this offset to the same place, so its image identifies one.
constexpr LPNT kProbe = {1, 2};

// With a step of 8, a length of 9 gives 9 + 7 - 0 = 16, and 8 gives 8 + 7 - 7 = 8.
int32_t SnapLengthUp(int32_t length) { return length + kGridStep - 1 - (length - 1) % kGridStep; }

}  // namespace

Orientation ApplyOrientation(Orientation transform, Orientation current) {
    if (!IsDeviceOrientation(transform) || !IsDeviceOrientation(current)) return East;
    // `current` acts first. North after North takes {1, 2} to {-2, 1} and on to {-1, -2}, the
    // image under West.
    const LPNT image = TransformOffset(TransformOffset(kProbe, current), transform);
    for (const Orientation candidate : kSymmetries) {
        if (TransformOffset(kProbe, candidate) == image) return candidate;
    }
    return East;
}

Orientation OrientationDelta(Orientation from, Orientation to) {
    if (!IsDeviceOrientation(from)) return East;
    // The candidate acts after `from`; with mirrored orientations the other order can give another
    // result. A `to` outside the eight matches nothing and ends as East.
    for (const Orientation candidate : kSymmetries) {
        if (ApplyOrientation(candidate, from) == to) return candidate;
    }
    return East;
}

Orientation TurnOrientation(Orientation code, bool anticlockwise) {
    if (!IsDeviceOrientation(code)) {
        ErrorSetCode(anticlockwise ? kErrTurnAnticlockwise : kErrTurnClockwise);
    }
    return ApplyOrientation(anticlockwise ? North : South, code);
}

LPNT TransformPoint(LPNT point, LPNT centre, Orientation transform) {
    return centre + TransformOffset(point - centre, transform);
}

LRCT TransformRect(const LRCT& rect, LPNT centre, Orientation transform) {
    // Opposite corners may change places, so the rectangle is spanned anew from their images.
    return LRCT::Spanning(TransformPoint(rect.TopLeft(), centre, transform),
                          TransformPoint(rect.BottomRight(), centre, transform));
}

Orientation TransformPinSide(Orientation side, Orientation transform) {
    if (!IsSide(side)) return East;
    // Indexed by the enum value of the side, so the steps must stay in the order up, down, left,
    // right.
    constexpr LPNT kSteps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const LPNT step = TransformOffset(kSteps[static_cast<int>(side)], transform);
    if (step.v != 0) return step.v < 0 ? North : South;
    return step.h < 0 ? West : East;
}

EUTLANCHOR MirrorAnchorHorizontal(EUTLANCHOR anchor) {
    using enum EUTLANCHOR;
    switch (anchor) {
        case LeftMiddle: return RightMiddle;
        case RightMiddle: return LeftMiddle;
        case TopLeft: return TopRight;
        case TopRight: return TopLeft;
        case BottomLeft: return BottomRight;
        case BottomRight: return BottomLeft;
        default: return anchor;
    }
}

EUTLANCHOR MirrorAnchorVertical(EUTLANCHOR anchor) {
    using enum EUTLANCHOR;
    switch (anchor) {
        case TopCentre: return BottomCentre;
        case BottomCentre: return TopCentre;
        case TopLeft: return BottomLeft;
        case BottomLeft: return TopLeft;
        case TopRight: return BottomRight;
        case BottomRight: return TopRight;
        default: return anchor;
    }
}

LRCT SnapSizeUp(const LRCT& rect) {
    return {rect.top, rect.left, rect.top + SnapLengthUp(rect.Height()),
            rect.left + SnapLengthUp(rect.Width())};
}

std::unique_ptr<PicPicture> RotatedSymbolPicture(PicPicture& picture, Orientation code) {
    LRCT frame;
    if (!IsDeviceOrientation(code) || picture.PICRECTGET(frame) != PicResult::Ok) return nullptr;

    // A far edge that becomes the top or the left one must lie on the grid, or the pins leave it.
    const LRCT whole = SnapSizeUp(frame);
    const auto comesToFront = [code](LPNT axis) {
        // One part of the image is zero, so a negative sum means that the axis now runs up or
        // left. Under North the right edge becomes the top, and only the width is snapped.
        const LPNT image = TransformOffset(axis, code);
        return image.v + image.h < 0;
    };
    LRCT snapped = frame;
    if (comesToFront({0, 1})) snapped.right = whole.right;
    if (comesToFront({1, 0})) snapped.bottom = whole.bottom;

    // The copy is made while the picture has the snapped frame, and its own frame is put back
    // afterwards. The cast needs both enums to number the eight cases alike.
    picture.PICRECTSET(snapped);
    auto turned = picture.PICDUPLICATE(static_cast<EPICMIRRORROTATE>(code));
    picture.PICRECTSET(frame);
    return turned;
}

LRCT RotatedTypeRect(const LRCT& symbolFrame, Orientation code, const LRCT& reference) {
    return code == East ? reference : TransformRect(reference, symbolFrame.TopLeft(), code);
}

}  // namespace drawing
