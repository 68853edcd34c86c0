// A working copy of a signal's drawing, cut at every junction. A drag plans on it which pieces it
// carries along and which give way, and writes it back when it commits.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "modules/drawing/mouse/feedback.h"

namespace drawing {

using PointKey = std::pair<int32_t, int32_t>;
inline PointKey KeyOf(LPNT point) { return {point.v, point.h}; }

// Runs from the smaller coordinates to the larger.
struct WirePiece : Line {
    enum class Fate {
        Stays,
        Carried,   // Moves with the mouse.
        Replaced,  // By the legs that join what moves to what stays.
    };

    SegmentNode* source = nullptr;
    const PinRec* pin = nullptr;  // If it is a stub, which may have no length.
    Fate fate = Fate::Stays;
    bool textsFollow = false;  // Although it is not carried.

    LPNT OtherEnd(LPNT end) const { return end == from ? to : from; }
};

// Where a line that is displaced sideways has to be joined on again.
struct FreeRange {
    LPNT anchor;
    bool slides = false;  // A wire runs across the line there, so its end may slide along that.
};

class WireGraph {
public:
    explicit WireGraph(SignalRec& signal);
    WireGraph(WireGraph&&) = default;

    SignalRec& Signal() const { return *signal_; }
    std::vector<WirePiece>& Pieces() { return pieces_; }
    const std::vector<WirePiece>& Pieces() const { return pieces_; }
    // The pieces that end at a point.
    const std::vector<WirePiece*>& At(LPNT point) const;
    std::vector<WirePiece*> At(LPNT point, WirePiece::Fate fate) const;

    // For a line that used to end at the point and is now displaced sideways. A wire that only led
    // to it round a corner is marked as replaced, so that it can shrink as well as grow.
    FreeRange FreeRangeAlong(LPNT point, bool lineIsVertical);

    // Gives the signal the pieces that stay, those carried by the offset, and the added lines. Its
    // texts follow their pieces. Stubs are left to their devices, and the signal must be rebuilt.
    void Apply(LPNT offset, const std::vector<Line>& added);

private:
    void MoveTexts(LPNT offset);

    SignalRec* signal_;
    std::vector<WirePiece> pieces_;
    std::map<PointKey, std::vector<WirePiece*>> ends_;
};

}  // namespace drawing
