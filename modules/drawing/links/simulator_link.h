// How the design database tells the simulator about edits. Without a simulator none of it does
// anything; whether there is one is asked once.
#pragma once

#include <cstdint>

#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"

namespace drawing {

bool CallEvlAvailable();

// A signal, device, pin, circuit or instance record was edited.
void CallEvlDeviceChanged(Record* object);

// Moves the pending events of a pin to a signal; null deletes them.
void CallEvlMovePinEvents(DeviceRec& device, int pin, SignalRec* signal);
// With a device, deletes its events; else moves the signal's to the other, or deletes them.
void CallEvlObjectEvents(DeviceRec* device, SignalRec* signal, SignalRec* other);

// Schedules a value on a signal, as driven by a pin of a device (or by nothing).
void CallEvlSetUpSignalEvent(AnySignal* signal, AnyDevice* device, int pin, EvlValue value,
                             SimTime delay);

// The values of a run of pins as bits, the lower pin in bit 0; -1 when one of them is neither low
// nor high, or without a simulator.
int32_t CallEvlGetSignalRange(AnyDevice& device, int first, int last);
void CallEvlSetSignalRange(AnyDevice& device, int first, int last, int32_t bits);

}  // namespace drawing
