// What the simulation has to show the user. Steps only note it here; the module paints it once a
// frame, however many steps that takes in.
#pragma once

#include <optional>

#include "modules/clients/design_codes.h"

namespace simulator {

struct Readout {
    std::optional<SimTime> time;  // Nothing while the simulation is idle.
    bool timeChanged = false;
    bool devicesChanged = false;  // Some device's wiring says that it needs a redraw.
};
inline Readout readout;

inline void ShowPaletteTime(std::optional<SimTime> time) {
    readout.time = time;
    readout.timeChanged = true;
}

}  // namespace simulator
