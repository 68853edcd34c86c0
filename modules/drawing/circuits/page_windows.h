// What the database does about the windows of a circuit's pages, whoever draws them.
#pragma once

struct CircuitRec;

namespace drawing {

int CountPageWindows(const CircuitRec& circuit);
inline bool HasOpenWindows(const CircuitRec& circuit) { return CountPageWindows(circuit) > 0; }

// Appends a page, set up like the one before it, and opens its window.
bool AddPageWithWindow(CircuitRec& circuit, bool show);

// Closes the window of a page (0 the current page, negative every page) and deselects what is on
// it.
void DisposeCctWindows(CircuitRec& circuit, int page);

// Closes every window of the circuit, takes it off the open designs and disposes of it. Null is
// ignored.
void DisposeCircuitWithWindows(CircuitRec* circuit);

// Copies the window rectangle, view and scale of every page, adding pages to the target as needed.
bool CopyPageViews(const CircuitRec& from, CircuitRec& to);

// Stores the area that the contents of a page cover; page 0 is the current one.
void ComputePageExtent(CircuitRec& circuit, int page);

}  // namespace drawing
