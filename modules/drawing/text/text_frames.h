// Measuring and placing the small texts of a drawing: free texts and pin numbers.
#pragma once

#include <optional>
#include <string_view>

#include "core/util/geometry.h"
#include "framework/drawing/font.h"
#include "modules/clients/design_codes.h"

struct CircuitRec;
struct MiscTextRec;
struct PinRec;

namespace drawing {

// The frame of a text at the normal scale, grown by the margin. Empty without a status window.
LRCT MeasureText(const WinFont& font, LPNT anchor, EUTLANCHOR alignment, std::string_view text,
                 TextBlockFlags flags = {}, int margin = 0);

void ComputeMiscTextFrame(CircuitRec& circuit, MiscTextRec& text);
// Redraws every free text of the design, since their macros may show design values.
void RedrawDesignTexts(CircuitRec& design);

// Stores the pin's side, and the place and frame of its number.
void PlacePinNumberText(PinRec& pin);
struct PinNumberChange {
    std::optional<bool> show = {};  // Unset leaves its visibility alone.
    bool notify = false;
    RedrawMode mode = RedrawMode::None;
};
void SetPinNumberText(PinRec& pin, std::string_view text, PinNumberChange change = {});
// Places every pin number of the design again.
void RefreshPinNumberTexts(CircuitRec& design);

}  // namespace drawing
