// How a timing window moves through time and along its rows.
#include <algorithm>
#include <utility>

#include "modules/timing/view/timing_window.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

// Holds painting during a run to about 60 frames a second.
constexpr uint32_t kFrameMilliseconds = 16;
// Far enough for the whole history at the finest zoom.
constexpr int kMaxBarPosition = kFarPixels;

// Rounds to a whole number of rows, with an exact half going down. For a line space of 20, 10
// pixels give 0 and 11 give 20.
int NearestRows(int pixels) { return (pixels + (kLineSpace - 1) / 2) / kLineSpace * kLineSpace; }

// Line and page actions move from the given position, while the thumb brings its own. The result
// may lie outside the bar's range, so the callers clamp it.
int PositionAfter(const ControlInfo& info, int position, int line, int page) {
    switch (info.scroll) {
        case ScrollAction::LineUp: return position - line;
        case ScrollAction::LineDown: return position + line;
        case ScrollAction::PageUp: return position - page;
        case ScrollAction::PageDown: return position + page;
        case ScrollAction::Thumb:
        case ScrollAction::ThumbTrack: return info.position;
        case ScrollAction::None: break;
    }
    return position;
}

}  // namespace

void TimingParent::PlotTheOutputs() {
    if (timing_.rows.empty() || !timing_.IsDisplayOn()) return;
    const SimTime now = timing_.Now();
    TimeAxis& axis = timing_.axis;
    // How far the current time lies past the right edge, in pixels; zero or more means it is out
    // of view.
    const int64_t beyond = axis.PixelsOf(int64_t{now} - axis.leftTime) - timing_.ClipWidth();
    if (beyond >= 0 && timing_.lastPlotTime < now) {
        // Goes to the next whole step beyond the distance, which brings the current time back into
        // view. With a step of 8, a distance of 20 moves 24 pixels, and a distance of 0 still
        // moves 8.
        const int64_t pixels = (beyond / kScrollStep + 1) * kScrollStep;
        axis.leftTime = ClampedTime(axis.leftTime + axis.SpanOf(pixels));
    }
    timing_.lastPlotTime = now;
    // Just notes that there is something to paint. PaintProgress does the work at its own pace, so
    // many plots can share one frame.
    progressPending_ = true;
}

void TimingParent::PaintProgress() {
    if (!progressPending_) return;
    // Returns with progressPending_ still set, so a frame that comes too soon is painted by a
    // later call. Once the run has stopped there is no wait.
    if (timing_.running && TMRELAPSE() - lastFrame_ < kFrameMilliseconds) return;
    progressPending_ = false;
    // While the view follows the run the bar stays empty, so it needs updating just when following
    // begins. Otherwise its positions count from the current time and shift as that moves.
    if (!timing_.FollowsRun() || timing_.FollowsRun() != barFollowsRun_) UpdateTimingScrollBars();
    if (IsShown()) {
        wavePane_.CatchUp();
    } else {
        wavePane_.Repaint();
    }
    lastFrame_ = TMRELAPSE();
}

void TimingParent::ResolutionStep(Zoom step) {
    timing_.axis.timeRes = ZoomStepValue(timing_.axis.timeRes, step);
    UpdateTimingScrollBars();
    RepaintPanes();
}

void TimingParent::ShowTime(SimTime time) {
    TimeAxis& axis = timing_.axis;
    const int64_t width = axis.SpanOf(timing_.ClipWidth());
    const int64_t margin = width / 5;
    if (time > axis.leftTime + width) {
        // Places the time a fifth of the width inside the right edge. With a width of 100, time
        // 250 gives a left edge of 250 + 20 - 100 = 170.
        axis.leftTime = ClampedTime(time + margin - width);
    } else if (time < axis.leftTime) {
        // Coming from the right, the fifth is left before the time instead, but the view never
        // begins before 0.
        axis.leftTime = std::max(ClampedTime(time - margin), 0);
    }
    UpdateTimingScrollBars();
    RepaintPanes();
}

void TimingParent::ShowRow(const TDISPSIG& row) {
    // A row's yPos includes the time scale above the rows, while tracePos does not.
    const int top = row.yPos - kScaleSpace;
    const int height = timing_.TraceAreaHeight();
    if (top < timing_.tracePos || top + kLineSpace > timing_.tracePos + height) {
        ScrollRowsTo(top - height / 2);
    }
}

int TimingParent::MaxTracePos() const {
    // Zero when all the rows fit, which also leaves the vertical bar disabled.
    return std::max(NearestRows(timing_.TraceHeight() - timing_.TraceAreaHeight()), 0);
}

// The horizontal bar counts pixels from the current time.
int TimingParent::XFromNow(int64_t time) const {
    // The limit keeps a long history within the bar's range and the result within an int.
    return static_cast<int>(std::clamp<int64_t>(timing_.axis.PixelsOf(time - timing_.Now()),
                                                -kMaxBarPosition, kMaxBarPosition));
}

SimTime TimingParent::TimeAfterNow(int pixels) const {
    return std::max(ClampedTime(timing_.Now() + timing_.axis.SpanOf(pixels)), 0);
}

void TimingParent::SetScrollBar(int id, ScrollRange range, int position) {
    CTLSCROLLRANGESET(id, range.minimum, range.maximum);
    CTLSCROLLPOSSET(id, position);
    // An empty range means there is nowhere to scroll to.
    CtlEnabledSet(id, range.minimum < range.maximum);
}

void TimingParent::UpdateTimingScrollBars() {
    // Applies the limits again, as rows may have gone or the pane may have grown since tracePos
    // was set.
    ScrollRowsTo(timing_.tracePos);
    barFollowsRun_ = timing_.FollowsRun();
    if (barFollowsRun_) return SetScrollBar(res::kHorizontalBar, {}, 0);

    const SimTime left = timing_.axis.leftTime;
    const Interval events = EventSpan(timing_).value_or(Interval{left, left});
    const SimTime from = std::min({left, timing_.Now(), events.start});
    const int64_t width = timing_.axis.SpanOf(timing_.ClipWidth());
    // Leaves room to scroll until the last event is at the left edge. With the edge at 100 and a
    // width of 50, events up to 300 give 350, while events up to 120 are already in view and give
    // 150.
    const int64_t to = (events.end > left + width ? events.end : left) + width;
    timing_.scrollBackSpan = left - from;
    SetScrollBar(res::kHorizontalBar, {XFromNow(from), XFromNow(to)}, XFromNow(left));
}

void TimingParent::ScrollRowsTo(int tracePos) {
    // Cuts down to whole rows, so the first row in view is never split.
    tracePos = std::clamp(tracePos, 0, MaxTracePos()) / kLineSpace * kLineSpace;
    if (std::exchange(timing_.tracePos, tracePos) != tracePos) RepaintPanes();
    // Set even if the position is unchanged, because the number of rows may have altered the
    // range.
    SetScrollBar(res::kVerticalBar, {0, MaxTracePos()}, tracePos);
}

void TimingParent::ScrollSideways(const ControlInfo& info) {
    TimeAxis& axis = timing_.axis;
    // A negative resolution makes a line step that many times longer: -4 gives four scroll steps,
    // while 0 and above give one.
    const int line = kScrollStep * std::max(-axis.timeRes, 1);
    // Moves three quarters of the view in whole steps, so part of it stays for orientation. A
    // width of 401 and a step of 8 give 300, cut to 296.
    const int page = (timing_.ClipWidth() - 1) * 3 / 4 / kScrollStep * kScrollStep;
    const ScrollRange range = CTLSCROLLRANGEGET(res::kHorizontalBar);
    const int position = std::clamp(PositionAfter(info, XFromNow(axis.leftTime), line, page),
                                    range.minimum, range.maximum);
    axis.leftTime = TimeAfterNow(position);
    timing_.scrollBackSpan = axis.leftTime - TimeAfterNow(range.minimum);
    CTLSCROLLPOSSET(res::kHorizontalBar, position);
    wavePane_.Repaint();
}

void TimingParent::WINCONTROL(int id, const ControlInfo& info) {
    if (info.scroll == ScrollAction::None) return;
    // The horizontal bar is ignored while the view follows the run, as its left edge is then set
    // by the run. The vertical bar works throughout.
    if (id == res::kHorizontalBar && !timing_.FollowsRun()) {
        ScrollSideways(info);
    } else if (id == res::kVerticalBar) {
        const int page = NearestRows(timing_.TraceAreaHeight());
        ScrollRowsTo(PositionAfter(info, timing_.tracePos, kLineSpace, page));
    }
}

}  // namespace timing
