// Turns a design into the bytes of a circuit file, and back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/files/forms.h"

namespace drawing {

// A save that is not full leaves out the maker, the standard fields, fonts, views and the printer.
// Numbers the design's devices and signals, and stores where its windows are.
std::string WriteCircuitFile(CircuitRec& design, bool fullSave);
// The size of what WriteCircuitFile gives, found without storing it.
size_t CountCircuitFile(CircuitRec& design, bool fullSave);

// Fills an empty design that has a field table, converting it if it is of the older edition, and
// tells the user of errors and warnings. After a failure, which gives nothing, the caller disposes
// of the design and purges the type list.
std::optional<FileVersion> ReadCircuitFile(CircuitRec& design, std::string_view bytes,
                                           OpenOptions options);

}  // namespace drawing
