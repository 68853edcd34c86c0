// Writes timing text, which docs/file-formats.md describes.
#pragma once

#include <span>
#include <string>

#include "modules/timing/rows/timing_record.h"

namespace timing {

enum class SpanEnd {
    Open,    // A change at the span's very end belongs to what follows it, and is not written.
    Closed,  // A change there is written, as a last line that lasts no time.
};

// A column for each row, and a line for each stretch of the span in which none of them changes.
// Lines end with LF.
std::string BuildTimingText(std::span<TDISPSIG* const> rows, Interval span,
                            SpanEnd end = SpanEnd::Open);

// Every row, from the start of the retained history to the last event, which is written too.
std::string ExportTimingText(const TTIMINGREC& record);

}  // namespace timing
