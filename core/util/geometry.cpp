/*
 * Calculates with rectangles, points, anchors and tiles on integer coordinates, keeping nothing
 * between calls. The line crossing code treats the bottom and right edges as lying just outside
 * the rectangle. Quarter turns run counter-clockwise, with v growing downwards, for points,
 * rectangles and anchors alike. Where intermediate values could overflow 32 bits, many steps widen
 * them to 64 or 128 bits first.
 */
#include "core/util/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Two 32-bit coordinates, each scaled for precision, have a product of more than 64 bits.
__extension__ using Wide = __int128;

// Crossings are worked out in fractions of a unit.
constexpr int kCrossingScale = 14;

// Counter-clockwise, so that a quarter turn is one step along a ring.
constexpr EUTLANCHOR kAnchorRings[2][4] = {
    {EUTLANCHOR::LeftMiddle, EUTLANCHOR::BottomCentre, EUTLANCHOR::RightMiddle,
     EUTLANCHOR::TopCentre},
    {EUTLANCHOR::TopLeft, EUTLANCHOR::BottomLeft, EUTLANCHOR::BottomRight, EUTLANCHOR::TopRight},
};

// Coordinates from a damaged file may be anything; they wrap.
LPNT Narrowed(int64_t v, int64_t h) { return {static_cast<int32_t>(v), static_cast<int32_t>(h)}; }

// The side strips have full height and the others full width, so strips may overlap at the corners
// of `r`. The two rectangles must overlap.
void AddStripsOutside(std::vector<LRCT>& strips, const LRCT& r, const LRCT& other) {
    if (other.left > r.left) strips.push_back({r.top, r.left, r.bottom, other.left});
    if (other.right < r.right) strips.push_back({r.top, other.right, r.bottom, r.right});
    if (other.top > r.top) strips.push_back({r.top, r.left, other.top, r.right});
    if (other.bottom < r.bottom) strips.push_back({other.bottom, r.left, r.bottom, r.right});
}

// Finds where the endless line through both points meets the border, not just the stretch between
// them. For a rectangle from 0 to 10 both ways and a line at v = 5, the crossings are at h = 0 and
// h = 9.
std::vector<LPNT> BorderCrossings(const LRCT& rect, LPNT p1, LPNT p2) {
    const auto scaled = [](Wide value) { return value * kCrossingScale; };
    const Wide top = scaled(rect.top), bottom = scaled(Wide{rect.bottom} - 1);
    const Wide left = scaled(rect.left), right = scaled(Wide{rect.right} - 1);
    const Wide v1 = scaled(p1.v), h1 = scaled(p1.h);
    const Wide dv = v1 - scaled(p2.v), dh = h1 - scaled(p2.h);

    std::vector<LPNT> crossings;
    const auto consider = [&](Wide v, Wide h) {
        if (v < top || v > bottom || h < left || h > right) return;
        const LPNT point = {static_cast<int32_t>(v / kCrossingScale),
                            static_cast<int32_t>(h / kCrossingScale)};
        // A corner lies on two edges, but is one crossing.
        if (crossings.empty() || crossings[0] != point) crossings.push_back(point);
    };
    // The two special cases also keep a zero divisor out of the general one. Two equal points
    // count as a vertical line.
    if (dh == 0) {
        for (const Wide v : {top, bottom}) consider(v, h1);
    } else if (dv == 0) {
        for (const Wide h : {left, right}) consider(v1, h);
    } else {
        const Wide intercept = v1 - dv * h1 / dh;
        for (const Wide h : {left, right}) consider(dv * h / dh + intercept, h);
        for (const Wide v : {top, bottom}) consider(v, (v - intercept) * dh / dv);
    }
    // The first two differ, but a third may repeat the second, since new ones are compared with
    // the first alone.
    return crossings;
}

int TilesAlong(int64_t length, int64_t tileLength) {
    // Rounds up, for lengths above 0: a length of 10 in tiles of 4 gives 9 / 4 + 1 = 3.
    return static_cast<int>((length - 1) / tileLength + 1);
}

}  // namespace

// Empty rectangles stretch the result too, by their position.
LRCT UTLRECTUNIONEMPTIES(const LRCT& a, const LRCT& b) {
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
            std::max(a.right, b.right)};
}

LRCT UTLRECTUNION(const LRCT& a, const LRCT& b) {
    if (a.IsEmpty()) return b.IsEmpty() ? LRCT() : b;
    return b.IsEmpty() ? a : UTLRECTUNIONEMPTIES(a, b);
}

// Without an overlap the edges may come out crossed, such as a left of 20 with a right of 10.
LRCT UTLRECTINTERSECT(const LRCT& a, const LRCT& b) {
    return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
            std::min(a.right, b.right)};
}

std::vector<LRCT> UTLRECTINTERSECTINVERT(const LRCT& a, const LRCT& b) {
    if (!RectsOverlap(a, b)) return {a, b};
    std::vector<LRCT> strips;
    AddStripsOutside(strips, a, b);
    AddStripsOutside(strips, b, a);
    return strips;
}

bool UTLRECTINTERSECTLINE(const LRCT& rect, LPNT& p1, LPNT& p2) {
    const std::vector<LPNT> crossings = BorderCrossings(rect, p1, p2);
    if (crossings.empty()) return false;
    // The order follows the edges as tested, not the direction from p1 to p2, so the ends may
    // change places. A single crossing fills both points.
    p1 = crossings[0];
    p2 = crossings[crossings.size() > 1 ? 1 : 0];
    return true;
}

LPNT UTLPNTROTATE(LPNT point, LPNT centre, int degrees) {
    const int64_t dv = int64_t{point.v} - centre.v;
    const int64_t dh = int64_t{point.h} - centre.h;
    switch (degrees) {
        // A point one unit to the right, with dv = 0 and dh = 1, lands one unit above the centre.
        case 90: return Narrowed(centre.v - dh, centre.h + dv);
        case 180: return Narrowed(centre.v - dv, centre.h - dh);
        case 270: return Narrowed(centre.v + dh, centre.h - dv);
        default: return point;
    }
}

LRCT UTLRECTROTATE(const LRCT& rect, LPNT centre, int degrees) {
    return LRCT::Spanning(UTLPNTROTATE(rect.TopLeft(), centre, degrees),
                          UTLPNTROTATE(rect.BottomRight(), centre, degrees));
}

EUTLANCHOR UTLANCHORROTATE(EUTLANCHOR anchor, int degrees) {
    if (degrees != 90 && degrees != 180 && degrees != 270) return anchor;
    for (const auto& ring : kAnchorRings) {
        for (int i = 0; i < 4; ++i) {
            // A turn of 270 degrees is three steps: TopLeft goes to TopRight. An anchor in neither
            // ring comes back unchanged.
            if (ring[i] == anchor) return ring[(i + degrees / 90) % 4];
        }
    }
    return anchor;
}

TileCount UTLRECTSUBRECTCOUNT(const LRCT& area, const LRCT& tile) {
    if (area.IsEmpty() || tile.IsEmpty()) return {};
    return {TilesAlong(int64_t{area.right} - area.left, int64_t{tile.right} - tile.left),
            TilesAlong(int64_t{area.bottom} - area.top, int64_t{tile.bottom} - tile.top)};
}

bool UTLRECTSUBRECTGET(const LRCT& area, LRCT& tile, int index) {
    const TileCount count = UTLRECTSUBRECTCOUNT(area, tile);
    const bool exists = index >= 0 && index < int64_t{count.across} * count.down;
    LPNT corner = area.TopLeft();
    // Tiles run down a column first: with 3 down, index 4 is row 1, column 1. For an index out of
    // range the tile still moves, to the corner of the area.
    if (exists) corner += {index % count.down * tile.Height(), index / count.down * tile.Width()};
    tile = tile.Moved(corner - tile.TopLeft());
    return exists;
}

LPNT UTLRECTANCHORTOPNT(const LRCT& rect, EUTLANCHOR anchor) {
    const LPNT middle =
        Narrowed((int64_t{rect.top} + rect.bottom) / 2, (int64_t{rect.left} + rect.right) / 2);
    switch (anchor) {
        case EUTLANCHOR::LeftMiddle: return {middle.v, rect.left};
        case EUTLANCHOR::TopCentre: return {rect.top, middle.h};
        case EUTLANCHOR::RightMiddle: return {middle.v, rect.right};
        case EUTLANCHOR::BottomCentre: return {rect.bottom, middle.h};
        case EUTLANCHOR::TopLeft: return {rect.top, rect.left};
        case EUTLANCHOR::TopRight: return {rect.top, rect.right};
        case EUTLANCHOR::BottomRight: return {rect.bottom, rect.right};
        case EUTLANCHOR::BottomLeft: return {rect.bottom, rect.left};
        default: return middle;
    }
}

// Puts the `to` anchor where the `from` anchor was: from TopLeft to TopRight moves a rectangle
// left by its width.
LRCT UTLRECTANCHORCHANGE(const LRCT& rect, EUTLANCHOR from, EUTLANCHOR to) {
    return rect.Moved(UTLRECTANCHORTOPNT(rect, from) - UTLRECTANCHORTOPNT(rect, to));
}

// A double holds every 32-bit integer exactly, so the root of a number just below a square is not
// rounded up.
int UTLSQRTFLOOR(int n) { return n > 0 ? static_cast<int>(std::sqrt(n)) : 0; }
