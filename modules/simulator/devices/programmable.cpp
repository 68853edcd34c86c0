/*
 * The buffer and the register both ask Connected which pins are in use and choose their behaviour
 * by that. For the register, NextRegisterState tries the asynchronous controls and then the clock,
 * WhenClocked tries the synchronous controls, and FromData comes last; the first rule that gives a
 * value decides. An empty NextState passes back up unchanged, and EvaluateAbelRegister then drives
 * nothing.
 */
#include "modules/simulator/devices/programmable.h"

#include <initializer_list>
#include <optional>

#include "modules/clients/abel_pins.h"

namespace simulator {
namespace {

using namespace register_pin;

// The register's pins end with the synchronous set.
constexpr int kRegisterPinCount = kSyncSet;

// Nothing: the state stays.
using NextState = std::optional<EvlValue>;

bool Connected(DevicePins& pins, int index) { return pins.Raw(index) != kHighZ; }

// `value` when one of the controls is high, and unknown when a connected one may be.
NextState Forced(DevicePins& pins, std::initializer_list<int> controls, EvlValue value) {
    // A later control that is high still beats an earlier unknown one. If all are low or
    // unconnected the result is empty, and the caller goes on to its next rule.
    NextState state;
    for (const int control : controls) {
        if (pins.View(control) == kHigh) return value;
        if (pins.View(control) == kUnknown && Connected(pins, control)) state = kUnknown;
    }
    return state;
}

NextState FromData(DevicePins& pins) {
    const bool hasMode = Connected(pins, kModeLevel);
    if (!hasMode && Connected(pins, kD)) return pins.View(kD);
    if (Connected(pins, kLatchWhileHigh)) return pins.View(kLatchWhileHigh);
    if (Connected(pins, kLatchWhileLow)) return pins.View(kLatchWhileLow);

    // With the mode level connected, equal levels on the two mode pins choose D, and different
    // ones choose J and K or the toggles.
    const bool modeDiffers = pins.View(kModeLevel) != pins.View(kMode);
    const EvlValue toggled = Complement(pins.OldView(kQ));
    if ((!hasMode || modeDiffers) && (Connected(pins, kJ) || Connected(pins, kK))) {
        // K high makes the state low, and J and K both low keep it. A connected J that is unknown
        // gives unknown unless K is high.
        if (pins.View(kJ) != kHigh) return Forced(pins, {kK, kJ}, kLow);
        return pins.View(kK) == kHigh ? toggled : kHigh;
    }
    if ((!hasMode || modeDiffers) && (Connected(pins, kToggle) || Connected(pins, kOtherToggle))) {
        return Forced(pins, {kToggle, kOtherToggle}, toggled);
    }
    if (modeDiffers || !Connected(pins, kD)) return std::nullopt;
    return pins.View(kD);
}

NextState WhenClocked(DevicePins& pins) {
    if (Connected(pins, kClockEnable)) {
        if (pins.View(kClockEnable) == kLow) return std::nullopt;
        if (pins.View(kClockEnable) == kUnknown) return kUnknown;
    }
    if (const NextState state = Forced(pins, {kReset, kSyncReset}, kLow)) return state;
    if (const NextState state = Forced(pins, {kSet, kSyncSet}, kHigh)) return state;
    const EvlValue loaded = Complement(pins.View(kNotLoadData));
    if (const NextState state = Forced(pins, {kSyncLoad}, loaded)) return state;
    return FromData(pins);
}

NextState NextRegisterState(DevicePins& pins) {
    // The order is the priority: reset, set, load. An unknown reset also ends the search, so the
    // result is unknown even while set is high.
    if (const NextState state = Forced(pins, {kAsyncReset}, kLow)) return state;
    if (const NextState state = Forced(pins, {kAsyncSet}, kHigh)) return state;
    const EvlValue loaded = Complement(pins.View(kNotLoadData));
    if (const NextState state = Forced(pins, {kAsyncLoad}, loaded)) return state;

    const Transition clock = pins.Edge(kClock);
    const bool isLatch = Connected(pins, kLatchWhileHigh) || Connected(pins, kLatchWhileLow);
    // A register acts only on a clock that was low before; one that comes from unknown leaves the
    // state alone. A latch skips this test, since it follows its input for as long as its level is
    // active.
    if (!isLatch && clock.before != kLow) return std::nullopt;
    if (clock.now == kUnknown) return kUnknown;
    const EvlValue activeLevel = Level(!isLatch || Connected(pins, kLatchWhileHigh));
    return clock.now == activeLevel ? WhenClocked(pins) : std::nullopt;
}

}  // namespace

void EvaluateAbelBuffer(DevicePins& pins) {
    const auto eitherForm = [&](int plain, int inverse) {
        return Connected(pins, plain) ? pins.View(plain) : Complement(pins.View(inverse));
    };
    const EvlValue enable = eitherForm(buffer_pin::kEnable, buffer_pin::kNotEnable);
    const EvlValue data = eitherForm(buffer_pin::kData, buffer_pin::kNotData);
    pins.DriveUnmapped(buffer_pin::kOutput, enable == kHigh  ? data
                                            : enable == kLow ? kHighZ
                                                             : kUncertain[data]);
}

void EvaluateAbelRegister(DevicePins& pins) {
    // The pins are read by fixed numbers up to kSyncSet, so a part with fewer has to be turned
    // away before any is read.
    if (!pins.Require(pins.Count() >= kRegisterPinCount, Location::PinOutOfRange)) return;
    if (const NextState state = NextRegisterState(pins)) {
        pins.DriveUnmapped(kQ, *state);
        pins.DriveUnmapped(kNotQ, Complement(*state));
    }
}

}  // namespace simulator
