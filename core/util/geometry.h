// Points and rectangles in logical units, and the nine anchor points of a rectangle.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t kUnitsPerInch = 1008;
constexpr int32_t kUnitsPerPixel = 14;  // The screen counts as 72 dots per inch.

// The vertical coordinate comes first.
struct LPNT {
    int32_t v = 0;
    int32_t h = 0;

    friend constexpr bool operator==(LPNT, LPNT) = default;
    friend constexpr LPNT operator+(LPNT a, LPNT b) { return {a.v + b.v, a.h + b.h}; }
    friend constexpr LPNT operator-(LPNT a, LPNT b) { return {a.v - b.v, a.h - b.h}; }
    constexpr LPNT operator-() const { return {-v, -h}; }
    constexpr LPNT& operator+=(LPNT by) { return *this = *this + by; }
    constexpr LPNT& operator-=(LPNT by) { return *this = *this - by; }
};

struct LRCT {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    // The rectangle that has two points as opposite corners, in whichever order they come.
    static constexpr LRCT Spanning(LPNT a, LPNT b) {
        return {a.v < b.v ? a.v : b.v, a.h < b.h ? a.h : b.h, a.v < b.v ? b.v : a.v,
                a.h < b.h ? b.h : a.h};
    }

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return top >= bottom || left >= right; }
    constexpr LPNT TopLeft() const { return {top, left}; }
    constexpr LPNT BottomRight() const { return {bottom, right}; }

    // The bottom and right edges are outside.
    constexpr bool Contains(LPNT p) const {
        return p.v >= top && p.v < bottom && p.h >= left && p.h < right;
    }
    // All four edges are inside.
    constexpr bool Touches(LPNT p) const {
        return p.v >= top && p.v <= bottom && p.h >= left && p.h <= right;
    }
    [[nodiscard]] constexpr LRCT Moved(LPNT by) const {
        return {top + by.v, left + by.h, bottom + by.v, right + by.h};
    }
    // A negative margin shrinks the rectangle.
    [[nodiscard]] constexpr LRCT Grown(int32_t margin) const {
        return {top - margin, left - margin, bottom + margin, right + margin};
    }

    friend constexpr bool operator==(const LRCT&, const LRCT&) = default;
};

enum class EUTLANCHOR : int16_t {
    Centre = 0,
    LeftMiddle = 1,
    TopCentre = 2,
    RightMiddle = 3,
    BottomCentre = 4,
    TopLeft = 5,
    TopRight = 6,
    BottomRight = 7,
    BottomLeft = 8,
};

// The bounding rectangle of both, even if one is empty.
[[nodiscard]] LRCT UTLRECTUNIONEMPTIES(const LRCT& a, const LRCT& b);
// The bounding rectangle of those that are not empty; all zero when both are.
[[nodiscard]] LRCT UTLRECTUNION(const LRCT& a, const LRCT& b);
// The overlap; it `IsEmpty()` when they are apart or only touch.
[[nodiscard]] LRCT UTLRECTINTERSECT(const LRCT& a, const LRCT& b);
inline bool RectsOverlap(const LRCT& a, const LRCT& b) { return !UTLRECTINTERSECT(a, b).IsEmpty(); }
// Up to eight strips that cover what lies in only one of the two. Strips overlap at the corners.
[[nodiscard]] std::vector<LRCT> UTLRECTINTERSECTINVERT(const LRCT& a, const LRCT& b);
// Moves p1 and p2 to where the endless line through them crosses the border (the bottom and right
// edges are outside). False, with both unchanged, when the line misses the rectangle.
bool UTLRECTINTERSECTLINE(const LRCT& rect, LPNT& p1, LPNT& p2);

// Turn counter-clockwise on the screen by 90, 180 or 270 degrees; any other angle changes nothing.
[[nodiscard]] LPNT UTLPNTROTATE(LPNT point, LPNT centre, int degrees);
[[nodiscard]] LRCT UTLRECTROTATE(const LRCT& rect, LPNT centre, int degrees);
[[nodiscard]] EUTLANCHOR UTLANCHORROTATE(EUTLANCHOR anchor, int degrees);

struct TileCount {
    int across = 0;
    int down = 0;
};
// How many tiles of this size cover the area; none when either is empty.
[[nodiscard]] TileCount UTLRECTSUBRECTCOUNT(const LRCT& area, const LRCT& tile);
// Moves the tile onto a piece of the area, counted column by column. An index past the last piece
// gives the first, and false.
bool UTLRECTSUBRECTGET(const LRCT& area, LRCT& tile, int index);

[[nodiscard]] LPNT UTLRECTANCHORTOPNT(const LRCT& rect, EUTLANCHOR anchor);
// The rectangle moved so that its `to` point lands where its `from` point was.
[[nodiscard]] LRCT UTLRECTANCHORCHANGE(const LRCT& rect, EUTLANCHOR from, EUTLANCHOR to);

// The largest root whose square is not above n; 0 for a negative n.
[[nodiscard]] int UTLSQRTFLOOR(int n);
