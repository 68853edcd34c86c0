// Runs a form on a small design. The form can also include itself.
#include "tests/fuzz/fuzz_target.h"
#include "tests/modules/report/support/report_world.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string form(reinterpret_cast<const char*>(data), size);
    report::ReportWorld world;
    world.DrawSample();
    world.Place(world.MakeSubCircuitType("Block"), {2800, 0});
    world.host.folder.Write("_self", form);
    world.Report(form);
    report::NotesOf(report::FormReader(form));
    return 0;
}
