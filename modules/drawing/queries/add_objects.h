// Adding a device or a free text to a page, and showing an object again.
#pragma once

#include <string_view>

#include "modules/clients/page_records.h"

namespace drawing {

void DrawDevice(CircuitRec& circuit, DeviceRec& device, RedrawMode mode);
void DrawSignal(CircuitRec& circuit, SignalRec& signal, RedrawMode mode);

// Null, with an error, for a bad page or an empty text.
MiscTextRec* AddMiscText(CircuitRec& circuit, int page, std::string_view text, LPNT anchor,
                         const WinFont& style, MiscFlags flags, RedrawMode mode);

struct DevicePlacement {
    int page = 1;
    LPNT position = {};
    Orientation orientation = Orientation::East;
    bool join = false;     // To the wires and pins that its pins land on.
    bool autoName = true;  // As the design's settings say.
    RedrawMode redraw = RedrawMode::None;
};
// Clears the circuit's undo history. Null if the device could not be placed.
DeviceRec* AddDevice(CircuitRec& circuit, DevTypeRec& type, const DevicePlacement& placement);

}  // namespace drawing
