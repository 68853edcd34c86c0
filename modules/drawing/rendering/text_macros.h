// The macros of free texts: "$" and a keyword, such as $PAGENUM or $DATENOW, and "&" and the name
// of a field of the design. Anything else stays as written.
#pragma once

#include <optional>
#include <string>

#include "modules/clients/record.h"

namespace drawing {

struct PrintPass;

// Nothing when the result would be too long for a text.
std::optional<std::string> ExpandMiscText(const CircuitRec& circuit, const MiscTextRec& text,
                                          const PrintPass& print);

}  // namespace drawing
