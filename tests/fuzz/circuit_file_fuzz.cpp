#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/files/circuit_file.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/files/internal_file.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/type_list.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/modules/drawing/support/design_fixture.h"

// Reads, checks, writes and disposes of a design; then reads only its ports, as the symbol editor
// does for a part's definition.
int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace drawing;
    DesignWorld world;
    InstalledHooks().files = &DesignFileHooks();
    const auto file = InternalFileSpec::Holding({reinterpret_cast<const char*>(data), size});
    if (CircuitRec* design = OpenInternalDesign(*file, {})) {
        RunStructureCheck(*design);
        WriteCircuitFile(*design, true);
        DisposeCircuitWithWindows(design);
    }
    ErrorClear();
    if (CircuitRec* ports = OpenInternalDesign(*file, {.portListOnly = true})) {
        RunStructureCheck(*ports);
        DisposeCircuitWithWindows(ports);
    }
    ErrorClear();
    return 0;
}
