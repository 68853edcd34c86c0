// The current tool and the cursor of the current page window.
#pragma once

#include "modules/clients/design_codes.h"

namespace drawing {

CursorMode CurrentCursorMode();
// Shows the mode's cursor and, unless it is Wait or WaitOver, makes it the current tool.
void SetCursorMode(CursorMode mode);
void SetOneWindowCursor(int cursorId);
// Picks the tool in the palette, as the user would.
void SetToolMode(CursorMode mode);

class [[nodiscard]] ScopedWaitCursor {
public:
    ScopedWaitCursor() { SetCursorMode(CursorMode::Wait); }
    ~ScopedWaitCursor() { SetCursorMode(CursorMode::WaitOver); }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;
};

}  // namespace drawing
