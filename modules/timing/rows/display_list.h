// Adding, removing, ordering and grouping the rows. None of this redraws the window.
#pragma once

#include "modules/timing/rows/timing_record.h"

namespace timing {

// An entry for a net that is not shown yet, or an empty group; neither is in the list.
std::unique_ptr<TDISPSIG> NewDispSig(TTIMINGREC& record, SignalRec& net);
std::unique_ptr<TDISPSIG> NewGroup(TTIMINGREC& record, std::string_view name);
// As the group's most significant member or, without a group, as the top row.
TDISPSIG& AppendDispSig(TDISPSIG* group, std::unique_ptr<TDISPSIG> entry);

enum class AddWhich { Selected, VisiblyNamed };

// Adds a selected row for the signal's net, where it was shown before or else at the bottom. A bus
// becomes a group. Null if the signal does not qualify or is shown already.
TDISPSIG* AddOneSigToTiming(TTIMINGREC& record, SignalRec& signal, AddWhich which);
void AddSelectedSignals(TTIMINGREC& record, CircuitRec& circuit, AddWhich which);

// True if any was removed.
bool RemoveCircuitDispSigs(TTIMINGREC& record, const CircuitRec& circuit);
void RemoveSelectedDispSigs(TTIMINGREC& record);

enum class MoveTo { Together, Top, Bottom };
// Together gathers them at the uppermost one.
void MoveSelectedDispSigs(TTIMINGREC& record, MoveTo where);
// To the edge between rows that is nearest to this height of the pane.
void DropSelectedDispSigs(TTIMINGREC& record, int y);

void GroupSelected(TTIMINGREC& record);
void UngroupSelected(TTIMINGREC& record);

// Gives each row its height, and its signal the row's number.
void NumberRows(TTIMINGREC& record);

}  // namespace timing
