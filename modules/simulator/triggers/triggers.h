// A design's triggers. One that has been changed waits to be armed by the next step, which looks
// its signals up by name; it is then tested after every step.
#pragma once

#include "modules/simulator/triggers/trigger_record.h"

namespace simulator {

TTRIG* FindTrigger(CircuitRec& design, int number);
TTRIG& FindOrMakeTrigger(CircuitRec& design, int number);
// Later triggers move up by one number. A number below 1 deletes them all.
void DeleteTriggers(CircuitRec& design, int number);
EvlTriggerStatus GetTriggerStatus(CircuitRec& design, int number);

// Has it armed again, and tells the clients.
void ResetTrigger(CircuitRec& design, TTRIG& trigger);
void ResetTriggers(CircuitRec& design);
// For a signal that is about to go, or to become part of another net.
void ResetTriggersWatching(const AnySignal& signal);

void EvalTriggers(CircuitRec& design);
void ShiftTriggersBack(CircuitRec& design, SimTime amount);

}  // namespace simulator
