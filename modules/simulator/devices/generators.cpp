/*
 * Both clock functions flip the State flag, schedule the edge that this makes, and schedule their
 * own next wake, so each tick leads to the next. The one-shot keeps no flag: ResponseTo turns the
 * transitions of trigger and enable into one Response, and Respond schedules it separately for Q
 * and its complement.
 */
#include "modules/simulator/devices/generators.h"

#include "modules/simulator/devices/gates.h"

namespace simulator {
namespace {

enum OneShotPin { kTrigger = 1, kEnable, kQ, kNotQ };

enum class Response { None, Unknown, Rest, Pulse };

Response ResponseTo(Transition trigger, Transition enable) {
    const auto turnedUnknown = [](Transition pin) { return pin.now == kUnknown && pin.Changed(); };
    if (enable.now == kLow) return enable.Changed() ? Response::Rest : Response::None;
    if (turnedUnknown(enable) || turnedUnknown(trigger)) return Response::Unknown;
    if (enable.now != kHigh) return Response::None;
    // Enable is high from here on. A trigger that was already unknown matters only if enable has
    // just risen.
    if (trigger.now == kUnknown) return enable.Rose() ? Response::Unknown : Response::None;
    if (trigger.Rose()) return Response::Pulse;
    return trigger.before == kUnknown ? Response::Rest : Response::None;
}

// What is still to come of an earlier pulse goes, so that the device can be triggered again.
void Respond(DevicePins& pins, int output, EvlValue rest, Response response) {
    // With delays of 2 and 10 and no pin delay, a trigger at 0 gives a pulse from 2 to 12. Another
    // at 5 clears the window from 7 to 17, which removes the fall at 12, and the pulse ends at 17.
    const SimTime start = pins.Delay1() + pins.Pin(output).delay;
    const SimTime end = start + pins.Delay2();
    EvlDeleteWindow(pins.Device(), output, start, end);
    if (response == Response::Pulse) {
        pins.DriveUnmapped(output, Complement(rest), start);
        pins.DriveUnmapped(output, rest, end);
    } else {
        pins.DriveUnmapped(output, response == Response::Rest ? rest : kUnknown, start);
    }
}

}  // namespace

void TickClock(DevicePins& pins) {
    AnyDevice& clock = pins.Device();
    clock.flags.Toggle(DeviceFlag::State);
    // Without a second delay no wake is scheduled, so the ticking ends here.
    if (pins.Delay2() == 0) return;
    const bool rises = clock.flags.Has(DeviceFlag::State);
    // State holds the level to come. With delays of 5 and 3 the rise is scheduled 5 ahead, and the
    // wake at that moment schedules the fall 3 later.
    pins.Drive(1, Level(rises), rises ? kEvlFirstDelay : kEvlSecondDelay);
    EvlScheduleWake(clock, rises ? pins.Delay1() : pins.Delay2(), kEvlFirstTimer);
}

void TickWiredClock(CircuitRec& circuit, CircuitEngine& engine, const Runs& runs, int32_t index) {
    AnyDevice& clock = *runs.deviceRecords[index];
    clock.flags.Toggle(DeviceFlag::State);
    const WiredDevice& wired = runs.WiredDeviceAt(index);
    if (wired.delay2 == 0) return;
    const bool rises = clock.flags.Has(DeviceFlag::State);
    const SimTime delay = rises ? wired.delay1 : wired.delay2;
    ScheduleCursor cursor = {.now = CurrentSimTime(circuit)};
    DriveWiredOutput(circuit, engine, runs, cursor, index, wired, Level(rises), delay);
    // The wake leaves out the output pin's delay that DriveWiredOutput adds, so that delay shifts
    // the waveform without lengthening its period.
    Schedule(circuit, delay, {.device = &clock, .pin = kEvlFirstTimer, .deviceIndex = index});
}

void EvaluateOneShot(DevicePins& pins) {
    const Response response = ResponseTo(pins.Edge(kTrigger), pins.Edge(kEnable));
    if (response == Response::None) return;
    Respond(pins, kQ, kLow, response);
    if (pins.Count() >= kNotQ) Respond(pins, kNotQ, kHigh, response);
}

}  // namespace simulator
