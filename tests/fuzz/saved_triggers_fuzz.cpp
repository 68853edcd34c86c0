// The text in which a design keeps its triggers. Whatever is read must be written so that it reads
// back the same.
#include <cstdlib>

#include "modules/simulator/engine/circuit_engine.h"
#include "modules/simulator/triggers/saved_triggers.h"
#include "modules/simulator/triggers/watches.h"
#include "tests/fuzz/fuzz_target.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace simulator;
    CircuitRec design;
    ParseTriggers(design, {reinterpret_cast<const char*>(data), size});
    for (const TTRIG& trigger : EngineOf(design).triggers)
        ExpandSignalNames(trigger.settings.names);

    CircuitRec copy;
    ParseTriggers(copy, FormatTriggers(design));
    EngineOf(copy).triggers.reverse();
    if (FormatTriggers(copy) != FormatTriggers(design)) std::abort();
    return 0;
}
