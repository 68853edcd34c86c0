#pragma once

#include "framework/controls/cursors.h"
#include "framework/sheet/sheet.h"

// Shows the busy cursor over a sheet for as long as it lives.
class ShtSheet::BusyCursor {
public:
    explicit BusyCursor(WinWindow& window) : window_(window) {
        window.WINCURSORSPINSET(kBusyCursors[0], kBusyCursors[1], kBusyCursors[2], kBusyCursors[3]);
    }
    ~BusyCursor() { window_.WINCURSORSET(kCursorArrow); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void Spin() { window_.WINCURSORSPIN(); }

private:
    WinWindow& window_;
};
