// Moving records by an offset, as a move of the selection does; moving them by the opposite offset
// puts them back as they were.
#pragma once

#include "core/util/geometry.h"
#include "modules/clients/records.h"

namespace drawing {

// With its pins, their texts and the device's own.
void MoveDevice(DeviceRec& device, LPNT offset);
// Its wires and texts; its stubs go with their devices.
void MoveSignal(SignalRec& signal, LPNT offset);
void MoveItem(CircuitRec& circuit, MiscItem& item, LPNT offset);

}  // namespace drawing
