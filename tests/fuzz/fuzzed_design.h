// A fuzz target's input read as a design, the way the program reads a file of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/files/internal_file.h"
#include "modules/drawing/records/error_state.h"
#include "tests/modules/drawing/support/design_fixture.h"

namespace drawing {

// Hands a design that reads to `use`, and then disposes of it. Either way the error that reading
// or using it left pending is cleared. Needs a DesignWorld.
inline void WithFuzzedDesign(const uint8_t* data, size_t size, OpenOptions options,
                             const std::function<void(CircuitRec&)>& use) {
    InstalledHooks().files = &DesignFileHooks();
    const auto file = InternalFileSpec::Holding({reinterpret_cast<const char*>(data), size});
    if (CircuitRec* design = OpenInternalDesign(*file, options)) {
        use(*design);
        DisposeCircuitWithWindows(design);
    }
    ErrorClear();
}

}  // namespace drawing
