// What the mouse shows over a page without changing it: rubber bands, outlines, cross-hairs and the
// design being placed. Lines invert the pixels under them, so drawing them again removes them.
#pragma once

#include <vector>

#include "core/util/geometry.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"

namespace drawing {

class DrawingWindow;

struct Line {
    LPNT from;
    LPNT to;

    bool IsEmpty() const { return from == to; }
    bool IsVertical() const { return from.h == to.h; }
    Line Moved(LPNT by) const { return {from + by, to + by}; }
    friend bool operator==(const Line&, const Line&) = default;
};

// Page 1 of a design, drawn displaced.
struct Ghost {
    CircuitRec* design = nullptr;
    LPNT offset = {};
    LRCT area = {};  // On the page that shows it.
    Orientation orientation = Orientation::East;

    friend bool operator==(const Ghost&, const Ghost&) = default;
};

struct Figure {
    std::vector<Line> lines = {};
    std::vector<LRCT> frames = {};
    int penWidth = 1;
    bool dashed = false;
    Ghost ghost = {};

    friend bool operator==(const Figure&, const Figure&) = default;
};

enum class FeedbackLayer { Drag, CrossHairs, Flash };

// Replaces what the layer showed, in whichever window.
void ShowFeedback(FeedbackLayer layer, DrawingWindow& window, Figure figure);
void HideFeedback(FeedbackLayer layer);
// The last stage of a window's update: puts the figures back over what was painted.
void RepaintFeedback(DrawingWindow& window, const LRCT& area);

// These blink the object at the pace of the flash delay, and return at once.
void FlashSignal(SignalRec& signal, bool once);
void FlashDevice(DeviceRec& device);
void FlashPin(PinRec& pin);

}  // namespace drawing
