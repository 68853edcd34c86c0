// The records that carry the mark of the undo step being recorded: the change flag of a device,
// signal, text or picture. Keeping them in one place lets a step be saved, and its marks cleared,
// in a time that grows with what the edit marked rather than with the circuit. Every record whose
// flag is set is held here, once, and knows its place; one whose flag was cleared by other means
// may stay until it is pruned or cleared.
#pragma once

#include <vector>

#include "modules/clients/records.h"

namespace drawing {

// Called by whatever sets the flag.
void NoteUndoMark(Record& record);
// Called for every device, signal, text and picture that is freed, while it is still whole.
void ForgetUndoMark(const Record& record);
// Drops the records whose flag is no longer set.
void PruneUndoMarks();
// Clears the flag of the circuit's marked devices and signals, and drops them.
void ClearUndoMarks(const CircuitRec& circuit);

// The circuit's marked devices in the order of its list, and its marked signal records in no
// particular order.
std::vector<DeviceRec*> MarkedDevices(const CircuitRec& circuit);
std::vector<SignalRec*> MarkedSignals(const CircuitRec& circuit);
// The circuit's marked signal records as a walk over its signals meets them: the groups in the
// order of their heads, and each group's records in its own order.
std::vector<SignalRec*> MarkedSignalsInListOrder(const CircuitRec& circuit);
// A text or picture is marked, in any circuit; they do not know their circuit.
bool AnyItemMarked();

}  // namespace drawing
