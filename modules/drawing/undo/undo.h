// Undo and redo. A step keeps hidden copies of the objects as they were, and the tokens of those it
// made: Undo deletes the latter and pastes the former back. An edit records itself like this:
//
//     UndoOpen(circuit, page, operation);
//     MarkObjChanged(circuit, object);      // each object that will change or go
//     if (!UndoCommit(circuit)) return;
//     ...                                   // the edit
//     UndoAddObj(circuit, object);          // each object that was made or changed
//     UndoClearOpen(circuit);
//
// An edit that cannot be undone calls UndoClear instead.
#pragma once

#include <span>

#include "modules/clients/record.h"
#include "modules/drawing/undo/undo_record.h"

namespace drawing {

// Starts a step on a page (-1 for all), dropping the steps that could be redone and the oldest
// beyond the limit of the settings.
void UndoOpen(CircuitRec& circuit, int page, UndoOperation operation);

// For a signal, device, picture or text; a pin stands for its device.
void MarkObjChanged(CircuitRec& circuit, Record& object);

// Saves the marked objects and clears their marks. When they cannot be saved the history is emptied
// and the user decides. False means that the edit must not be made.
bool UndoCommit(CircuitRec& circuit);
// The same for a step that will move every marked object by one offset and change beyond that only
// the signals given, which are marked too: only those are saved now, and the rest is taken from the
// redo copy when the step is undone. It refuses where UndoCommit would.
bool UndoCommitMove(CircuitRec& circuit, LPNT offset, std::span<SignalRec* const> reshaped = {});
// There is an open step that has not been committed yet.
bool UndoAwaitsCommit(const CircuitRec& circuit);

enum class UndoList { Created, Restored };
// Objects are taken as created only while the step is open.
void UndoAddObj(CircuitRec& circuit, Record& object, UndoList list = UndoList::Created);

void UndoClearOpen(CircuitRec& circuit);

enum class UndoScope { Circuit, Design };
void UndoClear(CircuitRec& circuit, UndoScope scope = UndoScope::Circuit);

// Frees a record, which is in no chain, with its hidden copies.
void UndoRecordFree(UndoRecord* record);

void CctUndo(CircuitRec& circuit);
void CctRedo(CircuitRec& circuit);

}  // namespace drawing
