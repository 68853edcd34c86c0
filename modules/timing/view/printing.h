// Printing the diagram: every row over the retained history, a pixel to a time unit, cut into
// stretches of time that fill the pages, each with the names of the rows.
#pragma once

namespace timing {

class TimingParent;

void PrintTiming(TimingParent& window);
// The settings are the design's own. With Control held, offers to drop them instead.
void PrintSetup(TimingParent& window);

}  // namespace timing
