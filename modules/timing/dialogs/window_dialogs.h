// The dialogs that concern the whole timing window.
#pragma once

namespace timing {

class TimingParent;

// How much history is kept, and which form the names take.
void OptionsCommand(TimingParent& window);
// Selects the first row whose name matches a pattern.
void FindCommand(TimingParent& window);
// Clears the simulation, and starts it at any time.
void SetTimeCommand(TimingParent& window);

}  // namespace timing
