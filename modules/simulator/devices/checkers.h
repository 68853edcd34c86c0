// Devices that watch the simulation. The timing checkers drive an unknown value to show a fault,
// and otherwise nothing.
#pragma once

#include "modules/simulator/devices/device_pins.h"

namespace simulator {

inline constexpr int kSetupAndHoldOutput = 3;
inline constexpr int kGlitchOutput = 2;

// Clock and data. The first delay is the hold time and the second the setup time.
void EvaluateSetupAndHold(DevicePins& pins);
// The first delay is the shortest time allowed between two changes.
void EvaluateGlitchDetector(DevicePins& pins);
// The timer of either.
void CloseCheckerWindow(DevicePins& pins, int timer);

// High while its input is unknown.
void EvaluateUnknownDetector(DevicePins& pins);
// When its input rises, stops the simulation or beeps, as the bits of its first delay say.
void EvaluateSimulatorStop(DevicePins& pins);

}  // namespace simulator
