// The records of a circuit's event list (see SimulationArea), and the simulation speeds. The
// simulator owns every event; others only read them, and never keep a pointer across a step.
#pragma once

#include <cstdint>

#include "modules/clients/circuit_record.h"

enum class EvlSpeed : int16_t {
    Stop = -2,
    SingleStep = -1,  // Only while EvlRunStep runs.
    Run = 0,
    // A step every 17 ms, and each of the others half as often as the one before.
    Jog = 1,
    Trot = 2,
    March = 3,
    Walk = 4,
    Saunter = 5,
    Mosey = 6,
    Crawl = 7,
    Ooze = 8,
};

constexpr bool IsRunning(EvlSpeed speed) { return speed >= EvlSpeed::Run; }

// What an event's pin number means when it names no pin.
inline constexpr int kEvlNoPin = 0;        // A stimulus for the net, or a wake-up.
inline constexpr int kEvlStickPin = -1;    // With a target: holds the net at the value.
inline constexpr int kEvlReleasePin = -2;  // With a target: lets it go; HighZ asks its drivers.
inline constexpr int kEvlFirstTimer = -1;  // Without a target: a timer of the device runs out.
inline constexpr int kEvlSecondTimer = -2;

struct EvlEvent {
    AnySignal* target = nullptr;  // A net head. Null in wake-ups, timers and delayed inputs.
    AnyDevice* device = nullptr;  // What drives the target, or what is woken.
    EvlEvent* earlier = nullptr;
    EvlEvent* later = nullptr;
    SimTime time = 0;
    // In history, the two are the target's level after the step and before it.
    EvlValue value = EvlValue::HighZ;
    EvlValue oldValue = EvlValue::HighZ;
    int16_t pin = kEvlNoPin;
    // The simulator's: where the target and the device stand in its wiring of the circuit, or -1.
    int32_t targetIndex = -1;
    int32_t deviceIndex = -1;
};

// The time from which the delays of the circuit's events count. That is the design's for a circuit
// that hangs in it. For any other, such as a copy kept for undo, time stands still at its own.
inline SimTime CurrentSimTime(const CircuitRec& circuit) {
    const CircuitRec* top = &circuit;
    while (top && top->parentDevice) top = top->parentDevice->circuit;
    return top && top == circuit.ownerDesign ? top->sim.time : circuit.sim.time;
}
