/*
 * Passes edits on to the simulator through thin wrappers, each of which does nothing, or answers
 * with unknown bits, when CallEvlAvailable says that there is no simulator.
 */
#include "modules/drawing/links/simulator_link.h"

#include "modules/clients/records.h"
#include "modules/clients/simulator_interface.h"

namespace drawing {

bool CallEvlAvailable() {
    // The first call settles the answer for the rest of the run; a simulator that appears later
    // goes unnoticed.
    static const bool available = EVLAVAILABLE();
    return available;
}

void CallEvlDeviceChanged(Record* object) {
    if (object && CallEvlAvailable()) EvlDeviceChanged(object);
}

void CallEvlMovePinEvents(DeviceRec& device, int pin, SignalRec* signal) {
    if (CallEvlAvailable()) EvlMovePinEvents(&device, pin, signal);
}

void CallEvlObjectEvents(DeviceRec* device, SignalRec* signal, SignalRec* other) {
    if (!CallEvlAvailable()) return;
    // The device takes precedence: when one is given, both signals are ignored.
    if (device) {
        EvlDeleteDeviceEvents(device);
    } else if (other) {
        EvlMoveSignalEvents(signal, other);
    } else {
        EvlDeleteSignalEvents(signal);
    }
}

void CallEvlSetUpSignalEvent(AnySignal* signal, AnyDevice* device, int pin, EvlValue value,
                             SimTime delay) {
    // The simulator takes the delay before the value, the reverse of this function's own order.
    if (CallEvlAvailable()) EvlSetUpSignalEvent(signal, device, pin, delay, value);
}

int32_t CallEvlGetSignalRange(AnyDevice& device, int first, int last) {
    return CallEvlAvailable() ? EvlGetSignalRange(&device, first, last) : kEvlUnknownBits;
}

void CallEvlSetSignalRange(AnyDevice& device, int first, int last, int32_t bits) {
    if (CallEvlAvailable()) EvlSetSignalRange(&device, first, last, bits);
}

}  // namespace drawing
