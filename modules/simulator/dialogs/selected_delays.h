// The delays of a circuit's selected devices and pins, taken together.
#pragma once

#include "modules/clients/record.h"
#include "modules/simulator/engine/attribute_values.h"

namespace simulator {

// Moving both ends keeps the delays as far apart as they were; making them equal levels them all.
struct DelayRange {
    int count = 0;
    int shortestFound = kMaxDelay;
    int shortest = kMaxDelay;
    int longest = 0;

    void Include(int delay);
    void Set(int delay) { shortest = longest = delay; }
    void Add(int amount);
    // What one of the delays that were included becomes.
    int Adjusted(int delay) const;
};

struct TDELAYREC {
    DelayRange devices;
    DelayRange pins;
    // The selected devices whose delay cannot be set this way.
    int generators = 0;
    int subCircuits = 0;
    int pseudoDevices = 0;
};

TDELAYREC SurveyDelays(CircuitRec& circuit);
void ApplyDelays(CircuitRec& circuit, const TDELAYREC& delays);

}  // namespace simulator
