// Printing the diagram: every row over the retained history, a pixel to a time unit, cut into
// pages.
#pragma once

namespace timing {

class TimingParent;

void PrintTiming(TimingParent& window);
// The settings are the design's own. With Control held, offers to drop them instead.
void PrintSetup(TimingParent& window);

}  // namespace timing
