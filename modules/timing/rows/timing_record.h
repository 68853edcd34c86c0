// What the module knows about a design: the signals that it shows and the part of time in view.
// The traces themselves are not stored; they are the simulator's kept events.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/clients/simulator_events.h"
#include "modules/timing/rows/time_axis.h"

namespace timing {

// The layout of the rows, in pixels.
inline constexpr int kLineSpace = 16;   // The height of a row.
inline constexpr int kHighSpace = 9;    // From its baseline up to the high level.
inline constexpr int kScalePos = 16;    // The line that the time scale's ticks stand on.
inline constexpr int kScaleSpace = 26;  // Where the rows begin.
inline constexpr int kBandDrop = 4;     // A row is hit and highlighted this far below its baseline.

inline constexpr size_t kMaxRowName = 255;
inline constexpr SimTime kMaxRetainSpan = 32766;

using DispSigList = std::vector<std::unique_ptr<TDISPSIG>>;
class HistoryIndex;

// What the last replay through the edge between history and the future found of a group's value
// there, so that the next frame need not walk the history again to find it.
struct ValueAtPlot {
    SimTime plotTime = 0;
    SimTime began = 0;  // A change of a member, or the row's start.
    // Changes before this were not looked for: a value that began before it is only known to have.
    SimTime lookedBackTo = 0;
};

// A row or member that went with its net, kept while an undo may bring the net back; see binding.h.
struct SetAside {
    std::unique_ptr<TDISPSIG> entry;
    size_t after = 0;  // How many followed it in its list: rows above it, or higher members.
    // Only a net that was gone and comes back brings it back: one that merely lost its name and
    // gets a name again is a new row's, as ever.
    bool netGone = false;
};

// A display signal: a row that shows one net, a row that shows a group, or a member of a group.
struct TDISPSIG {
    TDISPSIG(TTIMINGREC& record, CircuitRec& home);
    ~TDISPSIG();
    TDISPSIG(const TDISPSIG&) = delete;
    TDISPSIG& operator=(const TDISPSIG&) = delete;

    void SetName(std::string_view text);
    // Itself, or the group that it is a member of.
    TDISPSIG& Row() { return parent ? *parent : *this; }

    TTIMINGREC& owner;
    CircuitRec* circuit;
    SignalRec* signal = nullptr;  // Its `display` points back here. In a group: the bus, if any.
    std::string name;
    int nameWidth = 0;  // In pixels; 0 until measured.
    SimTime startTime;  // It has no trace before.

    // How the signal is found again after an edit; see binding.h.
    int32_t token = 0;
    int page = 0;
    std::string sigName;
    bool lost = false;      // Its signal was deleted or merged.
    bool confirmed = true;  // Its names are up to date.
    bool visited = true;    // Its net has not been split.

    bool isGroup = false;
    DispSigList members;  // The least significant bit first.
    TDISPSIG* parent = nullptr;
    std::vector<SetAside> setAside;  // Members that went with their nets.

    bool selected = false;
    int yPos = 0;  // The top of the row before scrolling.

    EvlValue drawValue = EvlValue::HighZ;  // Where a replay of its events has got to.
    // A group's: when its drawValue began, if a replay that skips the history before some time has
    // found it; else the earliest time.
    SimTime drawnTime = INT32_MIN;
    std::optional<ValueAtPlot> valueAtPlot;  // A group's.
};

struct Interval {
    SimTime start = 0;
    SimTime end = 0;
    friend bool operator==(Interval, Interval) = default;
};

// A pending event, apart from the simulator's list.
struct StoredEvent {
    AnySignal* target = nullptr;
    AnyDevice* device = nullptr;
    int pin = kEvlNoPin;
    SimTime time = 0;
    EvlValue value = EvlValue::HighZ;
    friend auto operator<=>(const StoredEvent&, const StoredEvent&) = default;
};

// What the last paste did. It is discarded when the simulation moves on or anything it names goes.
struct PasteUndo {
    std::vector<StoredEvent> removed;
    std::vector<StoredEvent> added;
    std::vector<TDISPSIG*> changed;
    std::vector<TDISPSIG*> selectedBefore;
};

struct TTIMINGREC {
    explicit TTIMINGREC(CircuitRec& root) : design(root) {}

    SimTime Now() const { return design.sim.time; }
    bool IsDisplayOn() const { return design.timing.flags.Has(TimingFlag::DisplayOn); }
    // The wave pane, in pixels.
    int ClipWidth() const { return design.timing.clip.right; }
    int ClipHeight() const { return design.timing.clip.bottom; }
    SimTime TraceWidthTime() const {
        return ClampedTime(axis.SpanOf(std::max(ClipWidth() - 1, 0)));
    }
    int TraceAreaHeight() const { return ClipHeight() - kScaleSpace; }
    int TraceHeight() const { return (static_cast<int>(rows.size()) + 1) * kLineSpace; }
    int Baseline(const TDISPSIG& row) const { return row.yPos + kLineSpace - tracePos; }
    // Running with something scheduled, so that time moves on and the window follows it. A design
    // that runs with nothing left to do stands still, and its history can be scrolled through.
    bool FollowsRun() const { return running && design.sim.next; }

    CircuitRec& design;
    std::optional<PasteUndo> undo;   // Outlives the rows, which discard it as they go.
    DispSigList rows;                // From the bottom of the window to the top.
    std::vector<SetAside> setAside;  // Rows that went with their nets.
    bool rebindDone = false;

    TimeAxis axis;
    int tracePos = 0;            // How far the rows are scrolled up: whole rows, in pixels.
    SimTime lastPlotTime = 0;    // The edge between history and the future.
    SimTime retainSpan = 0;      // The history that the user wants kept left of the window.
    SimTime scrollBackSpan = 0;  // How far left of the window the scroll bar reaches.
    bool running = false;        // The future is not drawn then.
    std::optional<Interval> selection;
    std::deque<SimTime> refMarks;  // The oldest first.
    // Of the history as it was at the last full repaint or print; see history_index.h.
    mutable std::shared_ptr<const HistoryIndex> historyIndex;
};

// The record of the design that simulates the circuit; null without one.
TTIMINGREC* RecordOf(const CircuitRec* circuit);
// The design's record, which is made if it has none.
TTIMINGREC& NewTimingRecord(CircuitRec& design);

// The rows, each followed by its members.
std::vector<TDISPSIG*> AllDispSigs(const TTIMINGREC& record);
std::vector<TDISPSIG*> AllRows(const TTIMINGREC& record);
std::vector<TDISPSIG*> SelectedRows(const TTIMINGREC& record);
// A step of the simulation, which goes on behind dialogs, can remove a row whose signal is gone.
bool IsListed(const TTIMINGREC& record, const TDISPSIG* row);
void SelectAllRows(TTIMINGREC& record, bool selected);
// What makes up a row's value: a group's members, or else the row itself.
std::vector<TDISPSIG*> BitsOf(TDISPSIG& row);
// The row at a height of either pane; null in the time scale and below the last row.
TDISPSIG* DispSigAtY(const TTIMINGREC& record, int y);

// From the design's oldest kept event to its latest scheduled one.
std::optional<Interval> EventSpan(const TTIMINGREC& record);
// Events before this time are no longer needed.
SimTime RetainTime(const TTIMINGREC& record);

// Also forgets the marks that can no longer be scrolled to.
void AddReferenceMark(TTIMINGREC& record, SimTime time);

void MarkDesignChanged(TTIMINGREC& record);

}  // namespace timing
