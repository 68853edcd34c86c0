// Changes to circuits are queued, one record a circuit, and reach the other modules as CHANGE
// notifications: one at once when the record is made, and one from the next idle pass.
#pragma once

#include <utility>
#include <vector>

#include "modules/clients/circuit_notifications.h"
#include "modules/clients/circuit_record.h"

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

// Building a sub-circuit flags its parents and its design root as changed on the way up. Where that
// is no edit of theirs, this puts back, when it ends, the pending flags that the circuits had when
// it began, on each of them that has no change of its own queued; none of these may be disposed of
// meanwhile. Otherwise a flag that nothing settles would start the structure check at every idle
// pass, and count as an edit at the next change that does.
class KeepParentsUnchanged {
public:
    explicit KeepParentsUnchanged(CircuitRec& circuit);
    ~KeepParentsUnchanged();
    KeepParentsUnchanged(const KeepParentsUnchanged&) = delete;
    KeepParentsUnchanged& operator=(const KeepParentsUnchanged&) = delete;

private:
    std::vector<std::pair<CircuitRec*, CircuitFlags>> kept_;
};

}  // namespace drawing
