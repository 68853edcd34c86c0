// Connecting signals that were moved or pasted to what they now touch or share a name with: collect
// their loose ends, find the targets, commit the undo step, then join.
#pragma once

#include <vector>

#include "modules/clients/records.h"

namespace drawing {

struct Reconnect {
    enum class Kind { LooseEnd, ByName, GivenTarget };

    Kind kind = Kind::LooseEnd;
    SignalRec* signal = nullptr;
    SignalRec* target = nullptr;
    LPNT end;  // of a loose end: where it lay when it was collected
};
// Worked through from the back.
using ReconnectList = std::vector<Reconnect>;

struct LooseEndKinds {
    bool ends = false;    // ends that touch nothing of the signal itself
    bool byName = false;  // its name, when that is fixed
};
void CollectLooseEnds(SignalRec& signal, LooseEndKinds kinds, ReconnectList& list);

struct ReconnectOptions {
    bool hitTest = true;
    bool byName = false;
    // Mark the targets of loose ends, and given targets, for the undo step.
    bool markTargets = false;
    // The hit test passes over the signals and segments that are being moved.
    bool skipMoving = false;
};
// Finds the targets. A name that reaches several groups gets a further record for each.
void ReconnectMovedSignals(CircuitRec& circuit, int page, ReconnectList& list,
                           const ReconnectOptions& options);

// Every drawn signal of the page that lies under a loose end of the list.
std::vector<SignalRec*> SignalsUnderLooseEnds(CircuitRec& circuit, int page,
                                              const ReconnectList& list);

struct TouchingOptions {
    bool flash = false;
    bool recordForUndo = false;
};
// Joins each signal to its target, with at most one message about refusals, and empties the list.
void JoinTouchingSignals(CircuitRec& circuit, ReconnectList& list, TouchingOptions options);

// Joins a signal whose name is fixed to all that the name reaches. Returns the record that now
// stands for it.
SignalRec& ConnectByName(CircuitRec& circuit, SignalRec& signal);
void ConnectAllByName(CircuitRec& circuit, const std::vector<SignalRec*>& signals);

}  // namespace drawing
