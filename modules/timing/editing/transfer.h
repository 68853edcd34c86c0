// The commands that move timing text through files and the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "modules/timing/rows/timing_record.h"

namespace timing {

class TimingParent;

void ExportTiming(TimingParent& window);
// Where the window's design was saved; empty while it has no file.
std::string DesignFolder(const TimingParent& window);
// Clears the simulation, and applies the file from time 0.
void OpenTimingFile(TimingParent& window);
// The same with the file's text. When memory runs out, none of the text is applied and the
// failure is left pending.
void ImportTimingText(TimingParent& window, std::string_view text);
// The selected rows over the selected interval.
void CopyTiming(TimingParent& window);
void PasteTiming(TimingParent& window);

// Whether there is a selected interval and nothing of it has been simulated yet.
bool IsSelectionEditable(const TTIMINGREC& record);

}  // namespace timing
