// The turning cursor that shows during long reads and builds.
#pragma once

class WinWindow;

namespace pld {

// While one exists, SpinBusyCursor turns that window's cursor. Afterwards it is the arrow.
class BusyCursor {
public:
    explicit BusyCursor(WinWindow& window);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

void SpinBusyCursor();

}  // namespace pld
