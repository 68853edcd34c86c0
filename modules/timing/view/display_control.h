// Opening a design's timing window, and starting, stopping and saving what it displays.
#pragma once

#include "modules/timing/view/timing_window.h"

namespace timing {

// Shows the design's window, or opens one: as it was saved if it was, otherwise with every visibly
// named signal. False if none could be made.
bool ForceWindowOpen(CircuitRec& design);

// Without a window, the design keeps whatever setup it came with.
void SaveTimingSetup(const TimingParent& window);
enum class OpenWindow { IfSavedOpen, Always };
// For a design without a timing window; true if it has one afterwards.
bool RestoreTimingSetup(CircuitRec& design, OpenWindow when);

// The simulation was cleared, or is being watched again.
void DisplayRestart(TimingParent& window);
void SetDisplayOn(TimingParent& window, bool on);

}  // namespace timing
