// The commands Cascade and Tile. Both leave minimized windows alone, and room for them at the
// bottom of the screen.
#pragma once

#include <vector>

#include "framework/windows/window_ref.h"

// From front to back, without the task window.
std::vector<WinRef<>> VisibleDocuments();

// The top document lies deepest in the cascade, so the titles of the others show.
void CascadeDocuments();
// In about as many columns as rows; the last columns take the windows that are left over.
void TileDocuments();
