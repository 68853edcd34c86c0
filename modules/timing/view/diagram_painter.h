// Paints the diagram, on the screen or on paper. What lands on a pixel does not depend on the area
// asked for, so strips that are painted one after another join up exactly. The caller clips.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "modules/timing/rows/timing_record.h"
#include "modules/timing/view/pixel_canvas.h"

namespace timing {

// No value of a group is written further right of where it begins.
inline constexpr int kValueTextReach = 160;

struct DiagramView {
    TimeAxis axis;
    int tracePos = 0;
    bool showsFuture = true;   // Scheduled events, dotted.
    LRCT area;                 // In pixels.
    int firstX = 0;            // Where the traces begin, which a printed stretch of time moves.
    std::optional<int> lastX;  // Where a printed stretch of time ends.
    // The history does not change while this is drawn, and may be looked up through an index;
    // stretch after stretch of it will be, as in a print.
    bool historyStands = false;
    bool drawnAgain = false;

    int Baseline(const TDISPSIG& row) const { return row.yPos + kLineSpace - tracePos; }
    // From the bottom up, as in the list.
    std::vector<TDISPSIG*> RowsInArea(const TTIMINGREC& record) const;
};

// How far right of where it begins a value of one of the groups can be written at most: as many
// of the widest digit as the widest of them has, after the indent. Never more than the reach.
int ValueTextExtent(PixelCanvas& canvas, std::span<TDISPSIG* const> groups);

void DrawTimeScale(PixelCanvas& canvas, const DiagramView& view);
void DrawTraces(PixelCanvas& canvas, const TTIMINGREC& record, const DiagramView& view);
void DrawRefMarks(PixelCanvas& canvas, const TTIMINGREC& record, const DiagramView& view);
// The column of names, between two values of x.
void DrawNames(PixelCanvas& canvas, const TTIMINGREC& record, const DiagramView& view, int left,
               int right);

}  // namespace timing
