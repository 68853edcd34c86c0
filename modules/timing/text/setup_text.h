// The text in which a design keeps the layout of its timing window; see docs/file-formats.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/geometry.h"
#include "modules/timing/rows/time_axis.h"

namespace timing {

struct SavedSignal {
    int page = 1;
    std::string name;
    friend bool operator==(const SavedSignal&, const SavedSignal&) = default;
};

struct SavedRow {
    std::optional<std::string> groupName;
    std::vector<SavedSignal> signals;  // A group's members, or else exactly one.
    friend bool operator==(const SavedRow&, const SavedRow&) = default;
};

struct SavedWindow {
    LRCT rect;  // Empty for the default place.
    bool shown = false;
    friend bool operator==(const SavedWindow&, const SavedWindow&) = default;
};

struct SavedSetup {
    int timeRes = kNormalResolution;
    SimTime retainSpan = 0;
    std::optional<SavedWindow> window;
    bool paletteShown = false;
    std::vector<SavedRow> rows;  // From the bottom up.
    int leftOut = 0;             // Rows after these, which did not fit in the text.
    bool cutShort = false;       // The text ends inside it; what came after is lost.
    bool damaged = false;        // The rest holds what could be read.
    friend bool operator==(const SavedSetup&, const SavedSetup&) = default;
};

std::string FormatSetup(const SavedSetup& setup);
// Leaves out the last rows until the text is no longer than `limit` characters, and counts them in
// leftOut. Gives the rows left out.
std::vector<SavedRow> FitSetup(SavedSetup& setup, size_t limit);
// Nothing if the text is no setup at all. Every number and name comes out within its bounds. A text
// that was cut short gives the rows that it holds whole.
std::optional<SavedSetup> ParseSetup(std::string_view text);

}  // namespace timing
