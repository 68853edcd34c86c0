// Keeps the events and the work queues in step with the editor. Each operation covers the history
// too, and walks the list only as far as the object has events in it.
#pragma once

#include "modules/clients/record.h"

namespace simulator {

// What waits for this very record goes to the net of `to`; with null, it is dropped.
void EvlMoveNetEvents(AnySignal& from, AnySignal* to);
// What one pin drives goes to the net of `to`; with null, it is dropped.
void MovePinEvents(AnyDevice& device, int pin, AnySignal* to);
void DeleteDeviceEvents(AnyDevice& device);

}  // namespace simulator
