// The structure check: a walk over a circuit, one small step for each idle pass, that reports
// broken links and pending error codes and offers the repairs it knows.
#pragma once

struct CircuitRec;

namespace drawing {

// Starts a run, or starts the current one again.
void StructureCheckRequest();
// A run has steps left.
bool StructureCheckRunning();

// Reports the pending error code, if there is one; else takes the next step of the run, and passes
// over the later steps that the step's walk saw would find nothing, taking the short steps between.
void StructureCheck(CircuitRec* circuit);

// A whole run at once.
void RunStructureCheck(CircuitRec& circuit);
// The same on the user's request (null is the current circuit); false unless the settings allow it.
bool CompleteBugCheck(CircuitRec* circuit);

// While this is set, as it is during a command of a pop-up menu, no step is taken.
bool& StructureCheckSuspended();

}  // namespace drawing
