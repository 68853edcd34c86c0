/*
 * Reads and drives pins by number for the evaluators, holding back every drive once a pin or count
 * has been refused.
 */
#include "modules/simulator/devices/device_pins.h"

namespace simulator {

int32_t DevicePins::Number(int first, int count) {
    // No lines read as 0, so a multiplexor without select lines takes its first word.
    if (count <= 0) return 0;
    const int last = first + count - 1;
    if (!Require(first >= 1 && last <= Count(), Location::PinOutOfRange)) return kEvlUnknownBits;
    return EvlReadPinRange(device_, first, last);
}

void DevicePins::Drive(int index, EvlValue value, SimTime delay) {
    // Pin must be called before refused_ is tested, because a bad index sets it.
    const PinState& pin = Pin(index);
    if (!refused_) EvlDriveOutput(pin, value, delay);
}

void DevicePins::DriveAll(int first, int count, EvlValue value) {
    for (int index = first; index < first + count; ++index) Drive(index, value);
}

void DevicePins::DriveUnmapped(int index, EvlValue value, SimTime delay) {
    const PinState& pin = Pin(index);
    if (!refused_) EvlDriveDevicePin(pin, value, delay);
}

}  // namespace simulator
