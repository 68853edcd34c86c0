/*
 * Keeps the cursor id of a window in its drawing state and passes each change on to the native
 * window if there is one. A cursor drawn in resources wins over a stock shape. Spinning goes
 * through the same setter: four ids are stored per window, and each step that is due shows the
 * next one. The time of the last step is shared by all windows.
 */
#include "framework/controls/cursors.h"

#include <algorithm>

#include "framework/drawing/drawing_state.h"
#include "framework/tasks/module_resources.h"
#include "framework/windows/win_window.h"
#include "framework/windows/window_state.h"

namespace {

constexpr uint32_t kSpinStepMilliseconds = 100;

uint32_t lastSpinStep = 0;

platform::StockCursor StockCursorFor(int id) {
    switch (id) {
        case kCursorIBeam: return platform::StockCursor::Text;
        case kCursorMove: return platform::StockCursor::Move;
        case kCursorColumnBorder: return platform::StockCursor::ResizeHorizontal;
        case kCursorRowBorder: return platform::StockCursor::ResizeVertical;
        default: return platform::StockCursor::Arrow;
    }
}

}  // namespace

int WinWindow::WINCURSORGET() const { return DrawingState().cursorId; }

void WinWindow::WINCURSORSET(int cursorId) {
    if (cursorId == WINCURSORGET()) return;
    DrawingState().cursorId = cursorId;
    if (!State().native) return;

    std::string_view sketch = TskResCursor(nullptr, cursorId);
    if (sketch.empty()) sketch = TskResCursor(WINMODULE(), cursorId);
    if (sketch.empty()) {
        State().native->SetCursor(StockCursorFor(cursorId));
    } else {
        State().native->SetCursor(sketch);
    }
}

void WinWindow::WINCURSORSPINSET(int first, int second, int third, int fourth) {
    DrawingState().spinCursorIds = {first, second, third, fourth};
}

void WinWindow::WINCURSORSPIN() {
    const uint32_t now = TMRELAPSE();
    // Unsigned subtraction keeps the interval right when the counter wraps. A call that comes too
    // early does nothing, so callers may spin as often as they like.
    if (now - lastSpinStep <= kSpinStepMilliseconds) return;
    lastSpinStep = now;

    const auto& frames = DrawingState().spinCursorIds;
    // The search leaves out the last frame, so both the last frame and a cursor outside the set
    // lead back to the first. With 1050 to 1053, 1051 is followed by 1052, while 1053 and 1020 are
    // followed by 1050.
    const auto last = frames.end() - 1;
    const auto shown = std::find(frames.begin(), last, WINCURSORGET());
    WINCURSORSET(shown == last ? frames.front() : *(shown + 1));
}
