/*
 * Turns values and bit patterns into scheduled events on a device's pins, reads levels back as
 * bits, and takes pending events off again. Driving a range goes pin by pin through driving by
 * number, which ends in EvlDriveOutput, where the pin's inversion and type are applied. Reading
 * uses each net's newValue, so it sees changes of the running step before they are committed.
 */
#include "modules/simulator/engine/pin_driving.h"

#include <algorithm>

#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/wiring.h"

namespace simulator {
namespace {

uint32_t Bit(int position) { return 1u << (position % 32); }

bool HasPins(const AnyDevice& device, int lowest, int highest) {
    if (lowest >= 1 && highest <= PinCountOf(device)) return true;
    RecordError(Location::PinOutOfRange);
    return false;
}

}  // namespace

void EvlDriveOutput(const PinState& pin, EvlValue value, SimTime delay) {
    EvlDriveDevicePin(pin, OutputOf(pin, value), delay);
}

void DrivePinByNumber(AnyDevice& device, int index, EvlValue value, SimTime delay) {
    if (!HasPins(device, index, index)) return;
    WireDelays(device);
    if (const PinState* pin = WirePin(device, index))
        EvlDriveOutput(*pin, ValidValue(value), delay);
}

// With pins 3 and 1 given, and pin 1 high, 2 low and 3 high, the result is 1 + 4 = 5. A single pin
// without a net, or neither low nor high, makes the whole result kEvlUnknownBits.
int32_t EvlReadPinRange(AnyDevice& device, int first, int last) {
    const auto [lowest, highest] = std::minmax(first, last);
    uint32_t bits = 0;
    for (int index = lowest; index <= highest; ++index) {
        const AnySignal* net = NetOfPin(device, index);
        if (!net) return kEvlUnknownBits;
        const EvlValue value =
            ThroughInversion(*device.StateOfPin(index), ValidValue(net->state->values.newValue));
        if (!IsLowOrHigh(value)) return kEvlUnknownBits;
        if (ValueCollapse[value] == kHigh) bits |= Bit(index - lowest);
    }
    return static_cast<int32_t>(bits);
}

void EvlDrivePinRange(AnyDevice& device, int first, int last, int32_t bits) {
    const auto [lowest, highest] = std::minmax(first, last);
    // Checked for the whole range first, so that one running past the last pin drives none of its
    // pins.
    if (!HasPins(device, lowest, highest)) return;
    for (int index = lowest; index <= highest; ++index) {
        const bool high = (static_cast<uint32_t>(bits) & Bit(index - lowest)) != 0;
        DrivePinByNumber(device, index, bits == kEvlUnknownBits ? kUnknown : Level(high),
                         kEvlFirstDelay);
    }
}

void EvlDeleteWindow(AnyDevice& device, int index, SimTime from, SimTime to) {
    CircuitRec& circuit = *device.circuit;
    const SimTime start = TimeAfter(CurrentSimTime(circuit), from);
    const SimTime end = TimeAfter(CurrentSimTime(circuit), to);
    EvlEvent* event = circuit.sim.next;
    while (event && event->time <= end && device.state->eventCount > 0) {
        // Taken before the event may be disposed of, since its links cannot be relied on
        // afterwards.
        EvlEvent* const later = event->later;
        if (event->device == &device && event->pin == index && event->time >= start) {
            EvlDisposeEventRecord(circuit, *event);
        }
        event = later;
    }
}

}  // namespace simulator
