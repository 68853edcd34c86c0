// Sets or shifts the delays of the selected devices or pins.
#pragma once

#include "modules/simulator/dialogs/selected_delays.h"

namespace simulator {

void RunDelayDialog(CircuitRec& circuit, const TDELAYREC& survey);

}  // namespace simulator
