// How much history the simulator may keep. A net shown in the timing window keeps every change,
// so a circuit that changes without time moving on (a ring of gates without delays) grows its
// history as fast as the steps run. The run stops while memory is still left to save the designs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace simulator {

// The event records that all circuits together may hold: a share of the memory that the process
// can ever have. Memory that the system does not tell is taken to be a modest machine's.
size_t EventBudget(int64_t memoryForProcess);

// EventBudget of this process, worked out when the module is loaded.
extern size_t eventBudget;

// Whether the records held have reached the budget, so that the simulation must stop.
bool EvlLowMemory();

}  // namespace simulator
