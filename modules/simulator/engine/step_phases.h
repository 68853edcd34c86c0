// The phases of a time step, in their order. Each goes down into the sub-circuits of the devices
// that are queued. Between the third and the last comes EvlEvaluateQueued.
#pragma once

#include <optional>

#include "modules/clients/circuit_record.h"

namespace simulator {

// Applies the events that are due, and queues the nets and devices that they concern.
void EvlProcessEvents(CircuitRec& circuit, SimTime now);
void EvlResolveQueued(CircuitRec& circuit);
// Hands the queued nets' values to their pins, and queues the devices that read them.
void EvlPropagate(CircuitRec& circuit, SimTime now);
// Makes the new values the old ones and empties the queues. Of the step's events, those of nets
// that a timing window shows stay as history; history from before `retainFrom` is dropped.
void EvlCommit(CircuitRec& circuit, std::optional<SimTime> retainFrom);

}  // namespace simulator
