/*
 * Paints the time scale, traces and selection marks of the wave pane and turns mouse drags into an
 * interval of time and a choice of rows. Repaint and CatchUp note in shownAxis_ and shownPlotTime_
 * what the pixels stand for, so that CatchUp can scroll the picture and paint only the changed
 * columns. A drag starts in WINMOUSEDOWN, which sets the fixed end, is redrawn at each move, and
 * reaches the record through the frame on release.
 */
#include "modules/timing/view/wave_pane.h"

#include <algorithm>
#include <utility>

#include "modules/clients/simulator_interface.h"
#include "modules/timing/module/settings.h"
#include "modules/timing/rows/replay.h"
#include "modules/timing/view/timing_window.h"

namespace timing {
TimingWaveChild::TimingWaveChild(TimingParent& frame)
    : TimingDrawName(frame, Settings().colours.waveBackground) {}

void TimingWaveChild::Repaint() {
    shownAxis_ = timing_.axis;
    shownPlotTime_ = timing_.lastPlotTime;
    mixed_ = false;
    WINRECTINVALIDATE();
}

void TimingWaveChild::CatchUp() {
    const TimeAxis axis = timing_.axis;
    const int moved = shownAxis_.TimeToX(axis.leftTime);
    // True if the new left edge lies a whole number of pixels from the old one at the same
    // resolution. At 10 time units a pixel, a move from 0 to 50 can be scrolled; one to 55 falls
    // between pixels and needs a full repaint.
    const bool byWholePixels = TimeAxis{shownAxis_.XToTime(moved), shownAxis_.timeRes} == axis;
    const int width = timing_.ClipWidth();
    if (mixed_ || !byWholePixels || moved < 0 || moved >= width) {
        Repaint();
    } else {
        WINRECTSCROLL(WINRECTCLIENTGET(), -moved * kUnitsPerPixel, 0);
        // Only the columns from the last plotted one to the newly plotted one change, but a group's
        // last value is written past it, and goes if the next change leaves no room; and a value
        // that now begins left of the window is written at its new left edge. While it runs, what
        // lies beyond is not drawn; stopped, it shows the future, which a step may have changed.
        const bool hasGroups = std::ranges::any_of(
            timing_.rows, [](const std::unique_ptr<TDISPSIG>& row) { return row->isGroup; });
        int left = axis.TimeToX(shownPlotTime_) - 1;
        if (hasGroups) {
            const ValueStarts starts = GroupValueStarts(AllRows(timing_), shownPlotTime_,
                                                        axis.XToTime(left - kValueTextReach));
            if (starts.earliest) left = std::min(left, axis.TimeToX(*starts.earliest));
            // What began before the window is written at its left edge, and may reach this far.
            if (starts.someEarlier && left < kValueTextReach) left = 0;
        }
        // Also the lower bound of the clamp below, which must not exceed width. Running without
        // groups, with the old plot at column 200 and the new one at 210, the area goes from 199
        // to 212.
        left = std::clamp(left, 0, width);
        const int reach = kValueTextReach;
        const int plotted = axis.TimeToX(timing_.lastPlotTime);
        const int right =
            !timing_.running
                ? width
                : std::clamp(hasGroups ? std::max(plotted, left) + reach + 2 : plotted + 2, left,
                             width);
        const int height = timing_.ClipHeight();
        // Noted before the updates below, since Paint compares its axis with this one and would
        // set mixed_ on a difference.
        shownAxis_ = axis;
        shownPlotTime_ = timing_.lastPlotTime;
        WINRECTINVALIDATE(ToUnits({0, left, height, right}));
        // Apart, as an update covers all that is waiting at once.
        if (hasGroups && moved > 0) {
            if (left > reach) WINUPDATEDONOW();
            WINRECTINVALIDATE(ToUnits({0, 0, height, reach}));
        }
    }
    WINUPDATEDONOW();
}

void TimingWaveChild::Paint(PixelCanvas& canvas, const DiagramView& view) {
    // A paint that comes after the axis has changed but before CatchUp leaves columns of two axes
    // side by side. The mark stays until Repaint, as scrolling would keep the wrong ones.
    mixed_ |= view.axis != shownAxis_;
    DrawTimeScale(canvas, view);
    if (!timing_.IsDisplayOn()) return;
    DrawTraces(canvas, timing_, view);
    DrawRefMarks(canvas, timing_, view);
    if (drag_ != Drag::None) {
        DrawDrag(canvas);
    } else if (timing_.selection) {
        DrawSelection(canvas, view);
    }
}

void TimingWaveChild::DrawSelection(PixelCanvas& canvas, const DiagramView& view) const {
    const auto xOf = [&](SimTime time) {
        // An end out of view lands one column outside the pane: its line is not seen, but the
        // bands still reach the pane's edge.
        return std::clamp(view.axis.TimeToX(time), -1, timing_.ClipWidth());
    };
    const int left = xOf(timing_.selection->start);
    const int right = xOf(timing_.selection->end);
    const int bottom = kScaleSpace + timing_.TraceHeight() - view.tracePos;
    canvas.Invert({kScalePos + 1, left, bottom, left + 1});
    // Inverting the same column twice would wipe the line out. For the same reason the bands below
    // leave out both end columns.
    if (left == right) return;
    canvas.Invert({kScalePos + 1, right, bottom, right + 1});
    for (const TDISPSIG* row : view.RowsInArea(timing_)) {
        const int bandBottom = view.Baseline(*row) + kBandDrop;
        if (row->selected) canvas.Invert({bandBottom - kLineSpace, left + 1, bandBottom, right});
    }
}

void TimingWaveChild::DrawDrag(PixelCanvas& canvas) {
    const int anchorX = std::clamp(timing_.axis.TimeToX(anchorTime_), -kLineSpace,
                                   timing_.ClipWidth() + kLineSpace);
    if (drag_ == Drag::Rectangle) {
        canvas.InvertingPen(PenKind::RubberBand);
        WinDrawRect(ToUnits(LRCT::Spanning({anchorY_, anchorX}, pointer_)));
        return;
    }
    canvas.Pen(Settings().colours.drag);
    const int inwards = pointer_.h >= anchorX ? 1 : -1;
    DrawEndMark(anchorX, inwards);
    DrawEndMark(pointer_.h, -inwards);
}

// A post with a saw-toothed flag.
void TimingWaveChild::DrawEndMark(int x, int inwards) {
    constexpr int kTooth = (kLineSpace - 1) / 4;
    const int root = x + inwards;
    const int tip = root + inwards * kTooth;
    const LPNT points[] = {ToUnits(x, kLineSpace - 1), ToUnits(x, 0),
                           ToUnits(root, 0),           ToUnits(tip, kTooth),
                           ToUnits(root, 2 * kTooth),  ToUnits(tip, 3 * kTooth),
                           ToUnits(root, 4 * kTooth)};
    WINDRAWPOLYGON(points);
}

LPNT TimingWaveChild::PixelOf(const MouseEvent& mouse) const {
    return {ToPixels(mouse.point.v),
            std::max(std::min(ToPixels(mouse.point.h), timing_.ClipWidth() - 1), 0)};
}

// A click on an end of the interval, or any click that extends it, moves the nearer end.
SimTime TimingWaveChild::FixedEndFor(int x, bool extend) const {
    if (timing_.selection) {
        const auto [start, end] = *timing_.selection;
        const int startX = timing_.axis.TimeToX(start);
        const int endX = timing_.axis.TimeToX(end);
        // The end returned stays and the other follows the mouse. With ends at 100 and 200,
        // extending at 120 compares 240 with 300 and keeps the end; at 150 the two are equal and
        // the start is kept.
        if (extend || x == startX || x == endX) return 2 * x < startX + endX ? end : start;
    }
    return timing_.axis.XToTime(x);
}

Interval TimingWaveChild::Dragged() const {
    const SimTime time = timing_.axis.XToTime(pointer_.h);
    return {std::min(time, anchorTime_), std::max(time, anchorTime_)};
}

void TimingWaveChild::SelectRowsBetween(int top, int bottom) {
    constexpr int kSlack = 2;
    for (const auto& row : timing_.rows) {
        const int baseline = timing_.Baseline(*row);
        // Sets every row, so those outside lose their selection. With top at 40, a baseline at 38
        // still counts and one at 37 does not.
        row->selected = baseline + kSlack >= top && bottom >= baseline - kHighSpace;
    }
}

void TimingWaveChild::WINMOUSEDOWN(const MouseEvent& mouse) {
    if (mouse.button != MouseButton::Left) return;
    pointer_ = PixelOf(mouse);
    const bool inScale = pointer_.v <= kScaleSpace;
    if (!inScale && !DispSigAtY(timing_, pointer_.v)) return;
    if (timing_.running) return EvlSetSpeed(&timing_.design, EvlSpeed::Stop);

    const std::optional<Interval>& selection = timing_.selection;
    const bool extend = mouse.shift && selection && selection->start != selection->end;
    drag_ = inScale || extend ? Drag::Interval : Drag::Rectangle;
    // Clears the old interval before FixedEndFor looks at it, so the rectangle is anchored at the
    // click even on an old end's column.
    if (drag_ == Drag::Rectangle) frame_.DeselectAll();
    anchorTime_ = FixedEndFor(pointer_.h, extend);
    anchorY_ = pointer_.v;
    FollowMouse(true);
    WinMouseMove(mouse);
}

void TimingWaveChild::WinMouseMove(const MouseEvent& mouse) {
    if (drag_ == Drag::None) return;
    pointer_ = PixelOf(mouse);
    if (drag_ == Drag::Rectangle) pointer_.v = std::max(pointer_.v, kScaleSpace + 1);
    frame_.SetShownInterval(Dragged());
    Repaint();
}

void TimingWaveChild::WinMouseUp(const MouseEvent& mouse) {
    if (drag_ == Drag::None || mouse.button != MouseButton::Left) return;
    FollowMouse(false);
    pointer_ = PixelOf(mouse);
    if (std::exchange(drag_, Drag::None) == Drag::Rectangle) {
        // Moves hold the rectangle below the scale, but a release on the scale is taken as it is
        // and cancels: no interval is set, and the rows stay deselected since the press.
        if (pointer_.v <= kScaleSpace) return frame_.SetInterval(std::nullopt);
        SelectRowsBetween(std::min(anchorY_, pointer_.v), std::max(anchorY_, pointer_.v));
    }
    frame_.SetInterval(Dragged());
}

}  // namespace timing
