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
bool IsAwaited(const TTIMINGREC& record, SignalRec& signal);

// The signal is about to be freed or merged.
void UnbindDispSig(SignalRec& signal);
// Its net was taken apart.
void UncheckDispSig(SignalRec& signal);
// Its name may have changed. False if it is not shown.
bool UnconfirmDispSig(SignalRec& signal);
void UnconfirmAllDispSigs(TTIMINGREC& record);

// Finds the marked entries' signals again, and removes those that have none left, or no name. True
// if the window needs redrawing.
bool RebindDispSigs(TTIMINGREC& record);

}  // namespace timing
