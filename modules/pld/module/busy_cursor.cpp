/*
 * Keeps the one window whose cursor turns, so that long work can call SpinBusyCursor without
 * knowing of any window; without one the call does nothing.
 */
#include "modules/pld/module/busy_cursor.h"

#include "framework/controls/cursors.h"
#include "framework/windows/win_window.h"

namespace pld {
namespace {

WinWindow* busyWindow = nullptr;

}  // namespace

BusyCursor::BusyCursor(WinWindow& window) {
    // The window must outlive this object, whose destructor uses it again.
    window.WINCURSORSPINSET(kBusyCursors[0], kBusyCursors[1], kBusyCursors[2], kBusyCursors[3]);
    busyWindow = &window;
}

BusyCursor::~BusyCursor() {
    busyWindow->WINCURSORSET(kCursorArrow);
    busyWindow = nullptr;
}

void SpinBusyCursor() {
    if (busyWindow) busyWindow->WINCURSORSPIN();
}

}  // namespace pld
