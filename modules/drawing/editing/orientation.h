// The eight symmetries of a square, as they act on orientations, points, rectangles and anchors.
// A code that is not one of the eight counts as East, which changes nothing.
#pragma once

#include <memory>

#include "modules/clients/records.h"

class PicPicture;

namespace drawing {

// The orientation of an object that had `current` after `transform` is applied to it.
Orientation ApplyOrientation(Orientation transform, Orientation current);
// The transformation that takes `from` to `to`.
Orientation OrientationDelta(Orientation from, Orientation to);
// A quarter turn.
Orientation TurnOrientation(Orientation code, bool anticlockwise);

LPNT TransformPoint(LPNT point, LPNT centre, Orientation transform);
LRCT TransformRect(const LRCT& rect, LPNT centre, Orientation transform);
// The side (North is up, West left) to which a pin on `side` points afterwards.
Orientation TransformPinSide(Orientation side, Orientation transform);

EUTLANCHOR MirrorAnchorHorizontal(EUTLANCHOR anchor);
EUTLANCHOR MirrorAnchorVertical(EUTLANCHOR anchor);

// Grows the width and the height to whole grid steps, keeping the top-left corner.
LRCT SnapSizeUp(const LRCT& rect);

// A turned or mirrored copy of a symbol; the original is as before when this returns.
std::unique_ptr<PicPicture> RotatedSymbolPicture(PicPicture& picture, Orientation code);
// Where a rectangle of a symbol lies in its RotatedSymbolPicture.
LRCT RotatedTypeRect(const LRCT& symbolFrame, Orientation code, const LRCT& reference);

}  // namespace drawing
