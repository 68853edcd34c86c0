// Writes timing text, which docs/file-formats.md describes.
#pragma once

#include <span>
#include <string>

#include "modules/timing/rows/timing_record.h"

namespace timing {

// A column for each row, and a line for each stretch of the span in which none of them changes. A
// change at the span's very end is not written. Lines end with LF.
std::string BuildTimingText(std::span<TDISPSIG* const> rows, Interval span);

// Every row, from the start of the retained history to the last event.
std::string ExportTimingText(const TTIMINGREC& record);

}  // namespace timing
