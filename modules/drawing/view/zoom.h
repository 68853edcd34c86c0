// Changing the scale and centre of a page's view. A scale is drawing units per pixel: 14 is full
// size, and larger values show more of the page.
#pragma once

#include <span>

#include "core/util/geometry.h"

struct CircuitRec;

namespace drawing {

enum class Zoom {
    ReduceToFit = 0,
    NormalSize = 1,
    Enlarge = 2,
    Reduce = 3,
    GoToSelection = 4,
    GoToRect = 5,  // An empty rectangle enlarges about its place, or reduces while Ctrl is held.
    None = 6,
    DisplaySelection = 7,  // These two do nothing while their target is wholly in view.
    DisplayRect = 8,
};

// With avoidCovering, the target goes to the largest part of the view that no other window hides.
// False when the page has no window.
bool DoZoom(CircuitRec& circuit, int page, Zoom zoom, bool avoidCovering = false,
            const LRCT& rect = {});

// The scale at which the content fits a window whose full-size client rectangle is given.
int FitScale(const LRCT& content, const LRCT& client, bool fullSizeAllowed);

// The neighbours in the scale table, or beyond its ends two thirds and one and a half times.
int NextSmallerScale(int scale);
int NextLargerScale(int scale);

// The largest rectangle of the view that none of the windows covers; the view when all is covered.
LRCT LargestUncoveredRect(const LRCT& view, std::span<const LRCT> windows);

}  // namespace drawing
