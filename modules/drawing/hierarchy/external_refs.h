// A sub-circuit type may name the design file that defines it. This brings such types up to date
// from their files, or drops their definitions.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/paths/file_path.h"
#include "modules/clients/drawing_interface.h"
#include "modules/drawing/editor_hooks.h"

namespace drawing {

// Over the types used in a part of the design; false when nothing was done.
bool ExtCctScanAction(CircuitRec& circuit, ScanOptions options, int restrictBit, bool load,
                      SxmScanDialogs dialogs);

struct ExtRefUpdate {
    bool load = true;          // Otherwise the definition is dropped.
    bool force = false;        // Load even when up to date; drop even without a reference.
    bool interactive = false;  // Show progress and errors; the caller closes the progress display.
};
// One type. Without a design, its devices are not renewed.
void UpdateExtCircuitRef(DevTypeRec& type, CircuitRec* design, ExtRefUpdate update,
                         ExtRefCounts& counts);

struct ExtCctReference {
    FilePath file;
    uint32_t storedDate = 0;
};
// Nothing when the type has no reference to act on.
std::optional<ExtCctReference> TypeReadExtCctRef(DevTypeRec& type);

// 0 for an empty text, and 1 for one that is no number.
uint32_t ParseUnsignedLong(std::string_view text);

}  // namespace drawing
