// Putting a stimulus into the simulator's future, and taking it back.
#pragma once

#include "modules/timing/text/text_reader.h"

namespace timing {

// Events that lie before the current time happen at once. Selects the rows that the text named.
void ApplyStimulus(TTIMINGREC& record, const Stimulus& stimulus);

// Replaces an interval of the selected rows, and of those that the text named, by the stimulus,
// which must start where the interval does. Their later events follow on from its end.
void PasteStimulus(TTIMINGREC& record, const Stimulus& stimulus, Interval replaced);

// Takes back the last paste, if it still can be. There is no redo.
void DoUndo(TTIMINGREC& record);

}  // namespace timing
