// Writes the pins of one side of a symbol in the notation that ParsePinText reads.
#pragma once

#include <optional>
#include <string>

#include "modules/symboleditor/pins/pin_entry.h"

namespace symboleditor {

struct PinSideText {
    // Nothing when it would be too long, or when a name would read back as other pins.
    std::optional<std::string> text;
    bool skippedMember = false;  // A bus member without a bus belongs to no side.
};

// A pin that is not placed counts as on the right if it drives, else as on the left.
PinSideText WritePinSideText(const PinChain& pins, Orientation side);

}  // namespace symboleditor
