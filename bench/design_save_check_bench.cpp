// What the look at a design's file before it is replaced costs, against the whole save, in a
// folder of 10,000 other files.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/crowded_folder.h"
#include "core/paths/file_path.h"
#include "modules/drawing/files/design_files.h"
#include "platform/file_system.h"
#include "tests/modules/drawing/support/design_fixture.h"
#include "tests/modules/drawing/support/wired_design.h"

int main() {
    const CrowdedFolder folder(10000);
    drawing::DesignWorld world;
    drawing::FillWithWiredGates(*world.design, world.GateType(), 20);
    world.Idle();
    const FilePath path(folder / "design.cct");
    if (!drawing::WriteDesign(*world.design, path, true)) std::abort();

    const double save = BestMicroseconds(20, [&] {
        world.design->flags.Set(CircuitFlag::NeedsSave);
        if (!drawing::SaveDesign(*world.design)) std::abort();
    });
    // What the save does before it writes: look for the name, and take the file's stamp.
    const std::string name = path.FILESTRINGGET();
    const double check = BestMicroseconds(20, [&] {
        if (!platform::NameExists(name) || platform::StampOf(name) != world.design->fileStamp) {
            std::abort();
        }
    });
    std::printf("save_us: %.1f\ncheck_us: %.1f\ncheck_share_percent: %.3f\n", save, check,
                100 * check / save);
}
