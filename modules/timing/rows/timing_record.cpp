/*
 * Makes a design's timing record and answers questions about it: which rows it holds, which of
 * them lies at a given height, and how far back its events still matter. The record owns its rows
 * and a group owns its members, so the lists given out here are plain pointers that hold only
 * until an entry is removed. Destroying an entry also discards the record's paste undo, which
 * keeps such pointers too.
 */
#include "modules/timing/rows/timing_record.h"

#include "modules/clients/drawing_queries.h"

namespace timing {

TDISPSIG::TDISPSIG(TTIMINGREC& record, CircuitRec& home)
    : owner(record), circuit(&home), startTime(record.Now()) {}

TDISPSIG::~TDISPSIG() {
    if (signal) signal->Show(nullptr);
    owner.undo.reset();
}

void TDISPSIG::SetName(std::string_view text) {
    name = text.substr(0, kMaxRowName);
    nameWidth = 0;
}

TTIMINGREC* RecordOf(const CircuitRec* circuit) {
    return circuit && circuit->ownerDesign ? circuit->ownerDesign->timing.record.get() : nullptr;
}

TTIMINGREC& NewTimingRecord(CircuitRec& design) {
    if (!design.timing.record) {
        design.timing.record = std::make_unique<TTIMINGREC>(design);
        design.timing.record->running = IsRunning(design.sim.speed);
    }
    return *design.timing.record;
}

std::vector<TDISPSIG*> AllDispSigs(const TTIMINGREC& record) {
    std::vector<TDISPSIG*> entries;
    for (const auto& row : record.rows) {
        entries.push_back(row.get());
        for (const auto& member : row->members) entries.push_back(member.get());
    }
    return entries;
}

std::vector<TDISPSIG*> AllRows(const TTIMINGREC& record) {
    std::vector<TDISPSIG*> rows;
    for (const auto& row : record.rows) rows.push_back(row.get());
    return rows;
}

std::vector<TDISPSIG*> SelectedRows(const TTIMINGREC& record) {
    std::vector<TDISPSIG*> rows = AllRows(record);
    std::erase_if(rows, [](const TDISPSIG* row) { return !row->selected; });
    return rows;
}

bool IsListed(const TTIMINGREC& record, const TDISPSIG* row) {
    // Compares addresses only and does not read `row`, which may already be destroyed. A member of
    // a group is not found.
    return std::any_of(record.rows.begin(), record.rows.end(),
                       [&](const auto& listed) { return listed.get() == row; });
}

void SelectAllRows(TTIMINGREC& record, bool selected) {
    for (const auto& row : record.rows) row->selected = selected;
}

std::vector<TDISPSIG*> BitsOf(TDISPSIG& row) {
    if (!row.isGroup) return {&row};
    std::vector<TDISPSIG*> bits;
    for (const auto& member : row.members) bits.push_back(member.get());
    return bits;
}

TDISPSIG* DispSigAtY(const TTIMINGREC& record, int y) {
    if (y <= kScaleSpace) return nullptr;
    TDISPSIG* found = nullptr;
    for (const auto& row : record.rows) {
        // Rows run from the bottom up, so the last one whose band still reaches down to y is the
        // hit. With rows at yPos 42 and 26, unscrolled, the bands end at 62 and 46: y 50 finds the
        // first, y 46 the second and y 63 none.
        if (record.Baseline(*row) + kBandDrop < y) break;
        found = row.get();
    }
    return found;
}

std::optional<Interval> EventSpan(const TTIMINGREC& record) {
    const SimulationArea& events = record.design.sim;
    if (!events.head) return std::nullopt;
    return Interval{events.head->time, events.tail->time};
}

SimTime RetainTime(const TTIMINGREC& record) {
    // Widened to 64 bits so that the subtractions cannot wrap. With leftTime 500, scrollBackSpan
    // 200 and retainSpan 100 the result is 200.
    const int64_t oldestInReach = record.IsDisplayOn()
                                      ? int64_t{record.axis.leftTime} - record.scrollBackSpan
                                      : int64_t{record.Now()} - record.TraceWidthTime();
    return std::max(ClampedTime(oldestInReach - record.retainSpan), 0);
}

void AddReferenceMark(TTIMINGREC& record, SimTime time) {
    // Expiry stops at the first mark still in reach, so marks have to be added in order of time.
    std::deque<SimTime>& marks = record.refMarks;
    while (!marks.empty() && marks.front() < RetainTime(record)) marks.pop_front();
    marks.push_back(time);
}

void MarkDesignChanged(TTIMINGREC& record) { SxmSetInfo(&record.design, info::kNeedsSave, true); }

}  // namespace timing
