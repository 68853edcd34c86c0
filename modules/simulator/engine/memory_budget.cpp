#include "modules/simulator/engine/memory_budget.h"

#include "modules/simulator/engine/circuit_engine.h"
#include "platform/memory.h"

namespace simulator {
namespace {

constexpr int64_t kUntoldMemory = int64_t{1} << 30;
// The rest is left to the designs, the windows and a save.
constexpr int64_t kShareForEvents = 4;

}  // namespace

size_t EventBudget(int64_t memoryForProcess) {
    const int64_t memory = memoryForProcess > 0 ? memoryForProcess : kUntoldMemory;
    return static_cast<size_t>(memory / kShareForEvents / int64_t{sizeof(EvlEvent)});
}

size_t eventBudget = EventBudget(platform::MemoryForProcess());

bool EvlLowMemory() { return EventPool::PeakInUseByAll() >= eventBudget; }

}  // namespace simulator
