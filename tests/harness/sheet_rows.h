// What the grid sheet of a window shows, for tests that read viewers.
#pragma once

#include <string>
#include <vector>

#include "framework/sheet/sheet.h"
#include "tests/harness/ui_window.h"

namespace harness {

// The first grid sheet among the window's children, or null.
ShtSheet* SheetOf(const UiWindow& window);
// Each row of the window's sheet as "heading:cells", without blanks; none without a sheet.
std::vector<std::string> SheetRows(const UiWindow& window);

}  // namespace harness
