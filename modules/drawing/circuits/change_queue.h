// Changes to circuits are queued, one record a circuit, and reach the other modules as CHANGE
// notifications: one at once when the record is made, and one from the next idle pass.
#pragma once

#include "modules/clients/circuit_notifications.h"

namespace drawing {

// Also flags the change in the circuit, in its parents up to the first one that has a window, and
// in the design root.
void MarkDesignChanged(CircuitRec& circuit, ChangeLevel level);

// Drains the queue, newest first. True when the view of some circuit had to be updated.
bool ProcessChangeQueue();

// Sends the circuit's queued notification now and forgets it: the queue must not read the circuit
// once it is freed.
void FlushDisposedCircuit(CircuitRec& circuit);

// Hands one pending change of a sub-circuit to its parent.
void PropagateChangeToParent(CircuitRec& circuit);

}  // namespace drawing
