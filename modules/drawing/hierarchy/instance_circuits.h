// Keeping the instance circuits of devices in step with the design's hierarchy mode: in pure
// hierarchy devices have none.
#pragma once

struct CircuitRec;

namespace drawing {

bool IsPureHierarchy(const CircuitRec& circuit);
bool IsFlat(const CircuitRec& circuit);
bool SameHierarchyMode(const CircuitRec& a, const CircuitRec& b);

// Disposes of the instance circuit that an edited circuit kept from its device.
void ReleaseKeptInstance(CircuitRec& circuit);

bool DisposeInstanceCircuits(CircuitRec& circuit, bool recursive);
// Builds the instance circuit of every device of this level again.
void RefreshDeviceInstances(CircuitRec& circuit);

// Brings a circuit about to be pasted into the design's mode; false when the user cancels.
bool MatchHierarchyMode(CircuitRec& circuit, CircuitRec& design, bool ask);

bool CircuitHasDeviceCircuits(const CircuitRec& circuit);

}  // namespace drawing
