// Devices that make pulses of their own.
#pragma once

#include "modules/simulator/devices/device_pins.h"
#include "modules/simulator/engine/circuit_engine.h"

namespace simulator {

// Low for its first delay and high for its second. Each timer schedules the edge to come.
void TickClock(DevicePins& pins);
// The same for a clock that Evaluation::Clock fits and that is set up, by its index in the wiring
// of its circuit. Of the clock's own record only its state is touched, so that a design with many
// clocks keeps to the engine's runs.
void TickWiredClock(CircuitRec& circuit, CircuitEngine& engine, const Runs& runs, int32_t index);
// Trigger, enable, Q, and perhaps its complement. The second delay is the width of the pulse.
void EvaluateOneShot(DevicePins& pins);

}  // namespace simulator
