// A device as its evaluator sees it. Pins count from 1. A "view" is low, high or unknown; a "raw"
// value has only passed the pin's inversion; "old" is before this step.
//
// Evaluators work out pin numbers from the counts of a type, which may be anything. The first
// number that names no pin is an internal error, and from then on nothing is driven.
#pragma once

#include "modules/simulator/engine/pin_driving.h"
#include "modules/simulator/engine/wiring.h"

namespace simulator {

// The widest register, counter, decoder or multiplexor.
inline constexpr int kMaxWidth = 256;

// The views of a pin before this step and in it.
struct Transition {
    EvlValue before = kLow;
    EvlValue now = kLow;

    bool Changed() const { return before != now; }
    bool Rose() const { return before == kLow && now == kHigh; }
    bool Fell() const { return before == kHigh && now == kLow; }
    // One end is unknown, and it may have been a rise.
    bool MayHaveRisen() const { return before != kHigh && now != kLow && Changed() && !Rose(); }
    Transition Inverted() const { return {Complement(before), Complement(now)}; }
};

class DevicePins {
public:
    // The device's circuit must be wired.
    explicit DevicePins(AnyDevice& device) : device_(device) {}

    AnyDevice& Device() const { return device_; }
    int Count() const { return device_.wiring.pinCount; }
    int Inputs() const { return device_.wiring.inputCount; }
    int Outputs() const { return device_.Type().outputCount; }
    SimTime Delay1() const { return device_.wiring.delay1; }
    SimTime Delay2() const { return device_.wiring.delay2; }

    const PinState& Pin(int index) {
        if (const PinState* pin = WiredPin(device_, index)) return *pin;
        Refuse(Location::PinOutOfRange);
        return EngineOf(*device_.circuit).absentPin;
    }
    PinType TypeOf(int index) { return Pin(index).wiring.type; }

    EvlValue Raw(int index) { return ThroughInversion(Pin(index), Pin(index).values->newInput); }
    EvlValue OldRaw(int index) { return ThroughInversion(Pin(index), Pin(index).values->oldInput); }
    EvlValue View(int index) { return InputView[Raw(index)]; }
    EvlValue OldView(int index) { return InputView[OldRaw(index)]; }
    Transition Edge(int index) { return {OldView(index), View(index)}; }

    // `count` pins as a number, the first being bit 0; kEvlUnknownBits if any is undecided.
    int32_t Number(int first, int count);

    // Through the pin's inversion and its type.
    void Drive(int index, EvlValue value, SimTime delay = kEvlFirstDelay);
    void DriveAll(int first, int count, EvlValue value);
    // The value goes on the net as it is.
    void DriveUnmapped(int index, EvlValue value, SimTime delay = kEvlFirstDelay);

    // Whether the type's counts are of use; if not, that is recorded.
    bool Require(bool condition, Location location) {
        if (!condition) Refuse(location);
        return condition;
    }

private:
    void Refuse(Location location) {
        if (!refused_) RecordError(location);
        refused_ = true;
    }

    AnyDevice& device_;
    bool refused_ = false;
};

// Unknown where either is.
constexpr EvlValue ExclusiveOr(EvlValue a, EvlValue b) {
    return a == kUnknown || b == kUnknown ? kUnknown : Level(a != b);
}

}  // namespace simulator
