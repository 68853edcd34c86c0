#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/files/circuit_file.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/fuzzed_design.h"

// Reads, checks, writes and disposes of a design; then reads only its ports, as the symbol editor
// does for a part's definition.
int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace drawing;
    DesignWorld world;
    WithFuzzedDesign(data, size, {}, [](CircuitRec& design) {
        RunStructureCheck(design);
        WriteCircuitFile(design, true);
    });
    WithFuzzedDesign(data, size, {.portListOnly = true},
                     [](CircuitRec& ports) { RunStructureCheck(ports); });
    return 0;
}
