// The simulator's own inconsistencies. They are recorded where they are met, the work goes on, and
// the idle timer shows the last one.
#pragma once

#include <cstdint>

namespace simulator {

enum class Location : uint16_t {
    None = 0,
    StepBelowDesign = 0x7100,
    StepInInstance = 0x7110,
    EveryAtNegativeTime = 0x7117,
    MissingInstanceDevice = 0x7123,
    SkippedEvent = 0x7140,
    DeviceDelayNotWritten = 0x7144,
    PinDelayNotWritten = 0x7145,
    MissingInstanceSignal = 0x7147,
    TriggerWithoutNumber = 0x7181,
    DetachFromNonSignal = 0x7183,
    AttachToNonSignal = 0x7184,
    StuckCountFailed = 0x71A0,
    GatePinCount = 0x7205,
    ShiftRegisterPinCount = 0x7221,
    RegisterPinCount = 0x7222,
    CounterPinCount = 0x7223,
    AdderPinCount = 0x7224,
    MultiplexorPinCount = 0x7228,
    DecoderPinCount = 0x7229,
    EventsOfNothing = 0x7300,
    EventNotLinked = 0x7301,
    EventOfMixedKinds = 0x7307,
    EventPinOutOfRange = 0x7308,
    EventOnInputPin = 0x7309,
    DeviceQueueLost = 0x7314,
    NetQueueLost = 0x7317,
    PinOutOfRange = 0x7321,
    ReadRangeOfNothing = 0x7327,
    DriveRangeOfNothing = 0x7328,
    MenuNotLoaded = 0x7681,
    MenuNotAdded = 0x7682,
};

// Replaces any error that has not been shown yet.
[[gnu::cold]] void RecordError(Location location);
// The pending error, which is then forgotten.
Location TakePendingError();
// Shows the pending error, unless the user has asked to ignore them.
void ReportPendingError();

}  // namespace simulator
