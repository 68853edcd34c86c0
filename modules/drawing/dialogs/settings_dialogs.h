// The dialogs for the settings of a design, a page and an attribute text.
#pragma once

#include <optional>

#include "core/util/geometry.h"
#include "modules/clients/record.h"

namespace drawing {

// These take any circuit of the design.
void DoDesignPrefsDialog(CircuitRec& circuit);
void DoPrintScaling(CircuitRec& circuit);
void DoDefPrefixDialog(CircuitRec& circuit);

// For the devices placed next on the current page.
void DoOrientationDialog(CircuitRec& circuit);
// The justification of a text; nothing when cancelled.
std::optional<EUTLANCHOR> DoOrientDialog(EUTLANCHOR alignment);

}  // namespace drawing
