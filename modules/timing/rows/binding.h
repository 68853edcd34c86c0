// Keeping display signals attached to their nets while the schematic is edited. The notifications
// of an edit only mark the entries; RebindDispSigs looks them up again once the edit is over.
#pragma once

#include "modules/timing/rows/timing_record.h"

namespace timing {

// The net must be the head of its name group, and not shown yet. Its trace starts now.
void BindDispSig(TDISPSIG& entry, SignalRec& net);
// The name to show for a signal, in the form that the design's options ask for.
std::string DisplayName(const TTIMINGREC& record, SignalRec& signal);

// The entry that shows the signal or its net; null if none does.
TDISPSIG* FindDispSig(const SignalRec& signal);
// Whether an entry that has lost its signal will take this one at the next rebinding.
bool IsAwaited(TTIMINGREC& record, SignalRec& signal);

// The signal is about to be freed or merged.
void UnbindDispSig(SignalRec& signal);
// The signal is about to be merged into the survivor's net, which takes its events. A row of the
// signal goes on as the row of that net, with its past, when no other row shows the net; when one
// does, the signal's past is dropped rather than mixed into the other's, and its row goes.
void MergeDispSig(SignalRec& absorbed, SignalRec& survivor);
// Its net was taken apart.
void UncheckDispSig(SignalRec& signal);
// Its name may have changed. False if it is not shown.
bool UnconfirmDispSig(SignalRec& signal);
void UnconfirmAllDispSigs(TTIMINGREC& record);

// Finds the marked entries' signals again, and removes those that have none left, or no name. True
// if the window needs redrawing. An entry whose net was deleted by an edit that can be undone is
// set aside, and comes back to its place when a later pass finds the net again by its token; it is
// forgotten once the circuit's history can no longer bring it back.
bool RebindDispSigs(TTIMINGREC& record);
// An edit may have brought back a net whose entry is set aside.
void LookForSetAside(TTIMINGREC& record);
// The circuit is going: what is set aside of it can no longer come back.
void ForgetSetAside(TTIMINGREC& record, const CircuitRec& circuit);

}  // namespace timing
