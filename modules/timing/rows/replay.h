// Replaying the events of some rows, which is how traces are drawn and exported.
#pragma once

#include <span>
#include <vector>

#include "modules/timing/rows/timing_record.h"

namespace timing {

struct TraceEvent {
    SimTime time;
    EvlValue value;
    TDISPSIG* entry;  // A plain row or a member.
};

enum class Reach { History, HistoryAndFuture };

// Sets the drawValue of the rows and their members to the value before their oldest kept event.
void SETINITDRAWVAL(std::span<TDISPSIG* const> rows);

// The events of the rows and their members in the order of time, from whichever circuits they lie
// in.
std::vector<TraceEvent> EventsOfRows(std::span<TDISPSIG* const> rows, Reach reach);

// The circuits that hold the signals of the entries and their members, each once.
std::vector<CircuitRec*> CircuitsOf(std::span<TDISPSIG* const> entries);

}  // namespace timing
