/*
 * Converts an arc between two points on the border of its box and a start and sweep in degrees.
 * Towards degrees, a point is carried out to the border and its place on that edge is looked up in
 * kEdgeAngles. The way back lets the angle pick an edge, and kEdgeFractions tells how far along it
 * the point lies. A clockwise sweep swaps the two ends, since a window runs the other way round.
 */
#include "framework/pictures/arc_angles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "framework/pictures/picture.h"

namespace pict {
namespace {

constexpr int kWholeTurn = 360;
constexpr int kQuarterTurn = 90;

// The angles of evenly spaced points down the right edge.
constexpr std::array<uint8_t, 107> kEdgeAngles = {
    45,  46,  46,  47,  48,  48,  49,  49,  50,  51,  51,  52,  53,  53,  54,  55,  55,  56,
    57,  58,  58,  59,  60,  61,  62,  63,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,
    73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,
    91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108,
    109, 110, 111, 112, 113, 114, 115, 116, 117, 117, 118, 119, 120, 121, 122, 122, 123, 124,
    125, 125, 126, 127, 127, 128, 129, 129, 130, 131, 131, 132, 132, 133, 134, 134, 135};

// How far along an edge each degree from its corner lies.
constexpr int kWholeEdge = 10000;
constexpr std::array<int16_t, kQuarterTurn> kEdgeFractions = {
    0,    124,  290,  451,  607,  759,  905,  1048, 1187, 1322, 1454, 1583, 1708, 1831, 1952,
    2069, 2184, 2297, 2408, 2517, 2625, 2730, 2834, 2936, 3037, 3137, 3235, 3332, 3428, 3523,
    3617, 3710, 3802, 3894, 3985, 4075, 4165, 4255, 4343, 4432, 4520, 4607, 4695, 4783, 4870,
    5001, 5132, 5219, 5306, 5394, 5482, 5570, 5658, 5747, 5836, 5926, 6016, 6107, 6199, 6291,
    6384, 6478, 6573, 6669, 6766, 6865, 6964, 7065, 7168, 7271, 7377, 7484, 7593, 7704, 7817,
    7932, 8050, 8170, 8293, 8419, 8547, 8679, 8815, 8954, 9096, 9243, 9394, 9550, 9711, 9878};

// Rounds to the nearest table entry: 50 along a length of 100 gives (50 * 106 + 50) / 100 = 53,
// which holds 90. An edge without length takes that same middle entry instead of dividing by zero.
int AngleAlongEdge(int64_t distance, int64_t length) {
    constexpr int64_t kLast = kEdgeAngles.size() - 1;
    const int64_t index = length > 0 ? (distance * kLast + length / 2) / length : kLast / 2;
    return kEdgeAngles[static_cast<size_t>(std::clamp<int64_t>(index, 0, kLast))];
}

// Where the line from the centre through `point` leaves the box on the point's side.
LPNT BorderPoint(const LRCT& box, LPNT point) {
    LPNT first = {(box.top + box.bottom - 1) / 2, (box.left + box.right - 1) / 2};
    LPNT second = point;
    UTLRECTINTERSECTLINE(box, first, second);
    const bool secondIsNearer = first.h != second.h
                                    ? std::abs(second.h - point.h) < std::abs(first.h - point.h)
                                    : std::abs(second.v - point.v) < std::abs(first.v - point.v);
    return secondIsNearer ? second : first;
}

int AngleOfPoint(const LRCT& box, LPNT point) {
    const LPNT at = BorderPoint(box, point);
    const int across = AngleAlongEdge(at.h - box.left, box.right - 1 - box.left);
    const int down = AngleAlongEdge(at.v - box.top, box.bottom - 1 - box.top);
    // The table describes the right edge, so the other edges turn or mirror it. Here 45 to 135
    // becomes 315 to 45 by way of 0, and the added turn keeps the remainder from going negative.
    if (at.v <= box.top) return (across - kQuarterTurn + kWholeTurn) % kWholeTurn;
    if (at.v >= box.bottom - 1) return 3 * kQuarterTurn - across;
    return at.h <= box.left ? kWholeTurn - down : down;
}

LPNT PointOfAngle(const LRCT& box, int angle) {
    // Counted from the top left corner, the quotient by 90 is the edge and the remainder the
    // degrees along it. The second remainder is for negative angles: -90 gives -45, then 315, the
    // middle of the left edge.
    const int fromCorner = ((angle + kQuarterTurn / 2) % kWholeTurn + kWholeTurn) % kWholeTurn;
    const int64_t fraction = kEdgeFractions[static_cast<size_t>(fromCorner % kQuarterTurn)];
    const auto part = [fraction](int32_t length) {
        return static_cast<int32_t>((fraction * length + kWholeEdge / 2) / kWholeEdge);
    };
    const int32_t lastH = box.right - kLogicalPerPictureUnit;
    const int32_t lastV = box.bottom - kLogicalPerPictureUnit;
    switch (fromCorner / kQuarterTurn) {
        case 0: return {box.top, box.left + part(lastH - box.left)};
        case 1: return {box.top + part(lastV - box.top), std::max(box.left, lastH)};
        case 2: return {std::max(box.top, lastV), lastH - part(lastH - box.left)};
        default: return {lastV - part(lastV - box.top), box.left};
    }
}

}  // namespace

ArcAngles AnglesOfArc(const LRCT& box, ArcEnds ends) {
    const int start = AngleOfPoint(box, ends.end);
    // With the end at 90 and the start at 0, the difference of -90 becomes a sweep of 270.
    const int sweep = AngleOfPoint(box, ends.start) - start;
    return {start, sweep > 0 ? sweep : sweep + kWholeTurn};
}

ArcEnds EndsOfArc(const LRCT& box, ArcAngles angles) {
    const int sweep = std::abs(angles.sweep) >= kWholeTurn ? kWholeTurn : angles.sweep;
    const LPNT from = PointOfAngle(box, angles.start);
    const LPNT to = PointOfAngle(box, angles.start + sweep);
    // A negative sweep already runs counter-clockwise and keeps its order.
    return sweep > 0 ? ArcEnds{to, from} : ArcEnds{from, to};
}

}  // namespace pict
