#include "modules/timing/view/diagram_painter.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "modules/timing/module/settings.h"
#include "modules/timing/rows/replay.h"
#include "modules/timing/text/value_text.h"

namespace timing {
namespace {

constexpr int kNameIndent = 3;
constexpr int kLongTick = 6;
constexpr int kShortTick = 3;
constexpr int kLabelReach = 80;  // No label sticks out further from its tick.
constexpr int kValueIndent = 2;

// From this resolution on, the scale counts in tens.
constexpr int kTens = 10;

struct Ticks {
    int64_t major;
    int64_t middle;
    int64_t minor;
    int64_t step;  // Between the ticks that are drawn.
};

// In the units of the scale, for so many of them to a pixel. Each tenfold coarser resolution takes
// ticks ten times further apart, so that they and the labels stay as far apart on the screen.
Ticks TicksFor(int resolution) {
    if (resolution <= 0) return {100, 50, 10, 10};
    if (resolution <= 4) return {200, 100, 25, 25};
    if (resolution <= kTens) return {1000, 500, 100, resolution == kTens ? 1000 : 100};
    int64_t decade = kTens;
    while (resolution > kTens * decade) decade *= kTens;
    if (resolution <= 4 * decade) return {200 * decade, 100 * decade, 25 * decade, 25 * decade};
    return {1000 * decade, 500 * decade, 100 * decade, 100 * decade};
}

// Paints one row from left to right, as it is told of the row's events.
class TracePainter {
public:
    TracePainter(PixelCanvas& canvas, const DiagramView& view, TDISPSIG& row, SimTime lookedBackTo)
        : canvas_(canvas),
          view_(view),
          row_(row),
          low_(view.Baseline(row)),
          high_(low_ - kHighSpace),
          plotX_(view.axis.TimeToX(row.owner.lastPlotTime)),
          drawnTime_(row.startTime),
          endTime_(row.owner.lastPlotTime),
          lookedBackTo_(lookedBackTo) {}

    void Take(const TraceEvent& event) {
        Start();
        if (event.time > row_.owner.lastPlotTime) NoteValueAtPlot();
        endTime_ = std::max(endTime_, event.time);
        // A change of strength alone is a change too, though both are drawn at one level.
        if (event.value == event.entry->drawValue) return;
        // The trace has no value before it begins, so a change then only gives its first value: a
        // reset leaves the nets as they were until its own events come.
        const bool begun = event.time > row_.startTime;
        if (event.time > drawnTime_ || (event.time == drawnTime_ && begun && !row_.isGroup)) {
            DrawEventSegment(event.time, true);
        }
        event.entry->drawValue = event.value;
    }

    // Without the events after the plotted time, what a group's value there began with is not
    // known, and is left to be found again.
    void Finish(bool sawPlot = true) {
        Start();
        if (sawPlot) {
            NoteValueAtPlot();
        } else if (!plotNoted_) {
            row_.valueAtPlot.reset();
        }
        if (endTime_ >= drawnTime_) DrawEventSegment(endTime_, false);
    }

private:
    // A replay that skips the history before its area has found where a group's value began.
    void Start() {
        if (std::exchange(started_, true)) return;
        drawnTime_ = std::max(drawnTime_, row_.drawnTime);
        drawnX_ = view_.axis.TimeToX(drawnTime_);
    }

    // Before the first change after the plotted time, what was drawn last began the value there.
    void NoteValueAtPlot() {
        if (!row_.isGroup || std::exchange(plotNoted_, true)) return;
        row_.valueAtPlot = ValueAtPlot{.plotTime = row_.owner.lastPlotTime,
                                       .began = drawnTime_,
                                       .lookedBackTo = lookedBackTo_};
    }

    void DrawEventSegment(SimTime time, bool endsInChange) {
        const int x0 = drawnX_;
        const int x1 = view_.axis.TimeToX(time);
        drawnTime_ = time;
        drawnX_ = x1;
        const bool future = time > row_.owner.lastPlotTime;
        // Within the column of the last transition, a change adds nothing: the segment before it
        // has no width, a value has no room, and the column's line is drawn. So a dense stretch
        // costs its columns, not its events.
        if (endsInChange && x0 == x1 && HasTransition(x1, future)) return;
        if (x0 > view_.area.right) return;
        // A value that began before the window is written at its left edge.
        if (row_.isGroup) DrawValue(std::max(x0, view_.firstX), x1, endsInChange);
        if (x1 < view_.area.left) return;

        PlotSig(x0, std::min(x1, plotX_), PenKind::Solid);
        PlotSig(std::max(x0, plotX_), x1, PenKind::Dotted);
        if (endsInChange) DrawTransition(x1, future);
    }

    // A solid line stands for a dotted one too.
    bool HasTransition(int x, bool future) const {
        return x == transitionX_ && (transitionSolid_ || future);
    }

    // Many changes that fall on one pixel column draw its line once: what lies between them has
    // no width, so the column looks the same.
    void DrawTransition(int x, bool future) {
        if (HasTransition(x, future)) return;
        canvas_.Pen(colours_.transition, future ? PenKind::Dotted : PenKind::Solid);
        canvas_.Down(x, high_, low_ + 1);
        transitionX_ = x;
        transitionSolid_ = !future;
    }

    // A value that would run into the next one is left out.
    void DrawValue(int x0, int x1, bool endsInChange) {
        if (endsInChange && (x1 < view_.area.left || x1 - x0 <= kValueIndent)) return;
        const std::string text = FormatDispSigValue(row_, ValueForm::Digits);
        if (endsInChange && x0 + kValueIndent + canvas_.TextWidth(text) > x1) return;
        canvas_.Text(x0 + kValueIndent, low_, text);
    }

    void PlotSig(int x0, int x1, PenKind pen) {
        x0 = std::max(x0, view_.area.left);
        x1 = std::min(x1, view_.area.right);
        if (x0 >= x1) return;
        const auto line = [&](int y, Colour colour) {
            canvas_.Pen(colour, pen);
            canvas_.Across(y, x0, x1);
        };
        if (row_.isGroup) {
            line(high_, colours_.high);
            return line(low_, colours_.low);
        }
        const LRCT box = {high_, x0, low_ + 1, x1};
        switch (LevelOf(row_.drawValue)) {
            case Level::Low: return line(low_, colours_.low);
            case Level::High: return line(high_, colours_.high);
            case Level::HighZ: return canvas_.Box(box, colours_.highZ, BrushKind::DiagonalCross);
            case Level::Conflict: return canvas_.Box(box, colours_.conflict, BrushKind::Cross);
            case Level::Undetermined:
                return canvas_.Box(box, colours_.unknown, BrushKind::ForwardDiagonal);
        }
    }

    const TimingColours& colours_ = Settings().colours;
    PixelCanvas& canvas_;
    const DiagramView& view_;
    TDISPSIG& row_;
    int low_;
    int high_;
    int plotX_;
    SimTime drawnTime_;
    int drawnX_ = 0;  // Of drawnTime_, from the start on.
    SimTime endTime_;
    int transitionX_ = INT_MIN;
    bool transitionSolid_ = false;
    bool started_ = false;
    SimTime lookedBackTo_;
    bool plotNoted_ = false;
};

}  // namespace

int ValueTextExtent(PixelCanvas& canvas, std::span<TDISPSIG* const> groups) {
    size_t digits = 0;
    for (const TDISPSIG* group : groups) {
        const std::vector<EvlValue> bits(group->members.size(), EvlValue::Low);
        digits = std::max(digits, FormatBits(bits, ValueForm::Digits).size());
    }
    canvas.Font(Settings().valueFont, Settings().colours.waveText);
    int widest = 0;
    for (const char digit : std::string_view("0123456789ABCDEFNXZ#")) {
        widest = std::max(widest, canvas.TextWidth({&digit, 1}));
    }
    const int64_t extent = kValueIndent + int64_t{widest} * static_cast<int64_t>(digits);
    return static_cast<int>(std::min<int64_t>(extent, kValueTextReach));
}

std::vector<TDISPSIG*> DiagramView::RowsInArea(const TTIMINGREC& record) const {
    std::vector<TDISPSIG*> rows = AllRows(record);
    std::erase_if(rows, [&](const TDISPSIG* row) {
        const int top = row->yPos - tracePos;
        return top < kScaleSpace || top >= area.bottom || top + kLineSpace + kBandDrop < area.top;
    });
    return rows;
}

void DrawTimeScale(PixelCanvas& canvas, const DiagramView& view) {
    const LRCT& area = view.area;
    if (area.top > kScaleSpace) return;
    canvas.Pen(Settings().colours.scale);
    canvas.Font(Settings().scaleFont, Settings().colours.scale);
    canvas.Across(kScalePos, area.left, area.right);
    canvas.Across(kScaleSpace, area.left, area.right);

    const int unit = view.axis.timeRes >= kTens ? kTens : 1;
    const Ticks ticks = TicksFor(view.axis.timeRes / unit);
    const int64_t first = std::max(view.axis.XToTime(area.left - kLabelReach), 0) / unit;
    const int64_t last = view.axis.XToTime(area.right + kLabelReach) / unit;
    for (int64_t tick = first - first % ticks.step; tick <= last; tick += ticks.step) {
        if (tick * unit < view.axis.leftTime) continue;
        const int x = view.axis.TimeToX(tick * unit);
        canvas.Down(x, kScalePos - (tick % ticks.middle == 0 ? kLongTick : kShortTick), kScalePos);
        if (tick == 0 || tick % ticks.major != 0) continue;
        const std::string label = std::to_string(tick);
        const int width = canvas.TextWidth(label);
        int left = x - width / 2;
        if (view.lastX) {
            // A printed stretch cuts nothing in half: a label of a tick near its edge is moved
            // wholly inside, and one of a tick beyond the edge is the next stretch's.
            if (x < view.firstX || x > *view.lastX) continue;
            left = std::clamp(left, view.firstX, *view.lastX - width);
        }
        if (left >= 0) canvas.Text(left, kScalePos - kLongTick - 1, label);
    }
}

namespace {

// While the history stands still, each row replays only its own events from where the area
// begins, and stops where nothing further right can show in the area: past its right edge by the
// reach of a group's value. A row's trace reaches the right edge anyway when the plotted time lies
// beyond it; else the events after it are all replayed, as they decide where the trace ends.
void DrawIndexedTraces(std::span<TracePainter> painters, std::span<TDISPSIG* const> rows,
                       const CircuitRec& circuit, const TTIMINGREC& record, const DiagramView& view,
                       const ReplayStart& start, const HistoryIndex& index) {
    const SimTime stopAfter = record.lastPlotTime >= start.until
                                  ? view.axis.XToTime(view.area.right + kValueTextReach + 1)
                                  : INT32_MAX;
    std::vector<std::vector<TraceEvent>> future(rows.size());
    if (view.showsFuture) {
        const RowFilter filter(rows);
        for (const EvlEvent* event = circuit.sim.next; event && event->time <= stopAfter;
             event = event->later) {
            TDISPSIG* entry = filter.EntryOf(*event);
            if (!entry) continue;
            const auto rowsUp =
                static_cast<size_t>((rows.front()->yPos - entry->Row().yPos) / kLineSpace);
            future.at(rowsUp).push_back({event->time, event->value, entry});
        }
    }
    // The index holds every row; those outside the area have no painter.
    std::vector<TracePainter*> painterOfBit(index.Bits().size());
    std::unordered_map<const TDISPSIG*, TracePainter*> painterOfRow;
    for (size_t row = 0; row < rows.size(); ++row) painterOfRow.emplace(rows[row], &painters[row]);
    for (size_t bit = 0; bit < painterOfBit.size(); ++bit) {
        const auto painter = painterOfRow.find(&index.Bits()[bit]->Row());
        if (painter != painterOfRow.end()) painterOfBit[bit] = painter->second;
    }
    VisitIndexedHistory(
        index, circuit, rows, start, stopAfter, [&](const HistoryIndex::Change& change) {
            if (TracePainter* painter = painterOfBit[change.bit]) {
                painter->Take({change.time, change.value, index.Bits()[change.bit]});
            }
        });
    for (size_t row = 0; row < rows.size(); ++row) {
        for (const TraceEvent& event : future[row]) painters[row].Take(event);
        painters[row].Finish(stopAfter >= record.lastPlotTime);
    }
}

}  // namespace

void DrawTraces(PixelCanvas& canvas, const TTIMINGREC& record, const DiagramView& view) {
    const std::vector<TDISPSIG*> rows = view.RowsInArea(record);
    canvas.Font(Settings().valueFont, Settings().colours.waveText);
    SETINITDRAWVAL(rows);
    const Reach reach = view.showsFuture ? Reach::HistoryAndFuture : Reach::History;
    // What happened further left cannot show in the area, but a group's value can reach into it.
    const bool hasGroups =
        std::ranges::any_of(rows, [](const TDISPSIG* row) { return row->isGroup; });
    const ReplayStart start = {
        .from = view.axis.XToTime(view.area.left - 1),
        .lookBack = view.axis.XToTime(view.area.left - 1 - (hasGroups ? kValueTextReach : 0)),
        .until = view.axis.XToTime(view.area.right)};
    std::vector<TracePainter> painters;
    painters.reserve(rows.size());
    for (TDISPSIG* row : rows) painters.emplace_back(canvas, view, *row, start.lookBack);
    if (const std::vector<CircuitRec*> circuits = CircuitsOf(rows);
        view.historyStands && circuits.size() == 1) {
        const CircuitRec& circuit = *circuits.front();
        if (const HistoryIndex* index = HistoryIndex::Of(record, circuit, view.drawnAgain)) {
            return DrawIndexedTraces(painters, rows, circuit, record, view, start, *index);
        }
    }
    VisitEventsOfRows(
        rows, reach,
        [&](const TraceEvent& event) {
            const int rowsUp = (rows.front()->yPos - event.entry->Row().yPos) / kLineSpace;
            painters.at(static_cast<size_t>(rowsUp)).Take(event);
            return true;
        },
        start);
    for (TracePainter& painter : painters) painter.Finish();
}

void DrawRefMarks(PixelCanvas& canvas, const TTIMINGREC& record, const DiagramView& view) {
    const int bottom = kScaleSpace + record.TraceHeight() - view.tracePos;
    canvas.Pen(Settings().colours.referenceLine);
    for (const SimTime time : record.refMarks) {
        const int x = view.axis.TimeToX(time);
        if (time >= view.axis.leftTime && x >= view.area.left && x <= view.area.right) {
            canvas.Down(x, kScaleSpace, bottom);
        }
    }
}

void DrawNames(PixelCanvas& canvas, const TTIMINGREC& record, const DiagramView& view, int left,
               int right) {
    const TimingSettings& settings = Settings();
    canvas.Font(settings.nameFont, settings.colours.labelText);
    for (const TDISPSIG* row : view.RowsInArea(record)) {
        canvas.Text(left + kNameIndent, view.Baseline(*row) - 1, row->name);
    }
    canvas.Pen(settings.colours.labelText);
    canvas.Down(right - 1, view.area.top, view.area.bottom);

    canvas.Pen(settings.colours.scale);
    canvas.Across(kScalePos, left, right - 1);
    if (view.axis.timeRes >= kTens) {
        canvas.Font(settings.scaleFont, settings.colours.scale);
        canvas.Text(left + kNameIndent, kScalePos - 1, "x10");
    }
}

}  // namespace timing
