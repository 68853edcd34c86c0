// Measuring and placing the small texts of a drawing: free texts and pin numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// The frames of the pin numbers that one copy has measured, for the next pins that show the same
// number on the same side in the same design. While a copy runs, the design's pin font and the
// scale stay as they are, and a number's frame, held by a corner, only moves with its anchor; so
// the many pins of a large copy are measured once for each kind of number. Keep one only for the
// length of one operation that changes no font, scale or setting.
class PinNumberFrames {
public:
    // The frame of the number, as measured with its anchor at the origin, or null.
    const LRCT* Find(const CircuitRec* design, std::string_view text, EUTLANCHOR alignment,
                     int angle) const;
    void Keep(const CircuitRec* design, std::string_view text, EUTLANCHOR alignment, int angle,
              const LRCT& frame);

private:
    struct Measure {
        const CircuitRec* design;
        EUTLANCHOR alignment;
        int angle;
        LRCT frame;
    };
    std::unordered_map<std::string, std::vector<Measure>> byText_;
};
// The same as PlacePinNumberText, taking the frame from those measured before where it can.
void PlacePinNumberText(PinRec& pin, PinNumberFrames& measured);

struct PinNumberChange {
    std::optional<bool> show = {};  // Unset leaves its visibility alone.
    bool notify = false;
    RedrawMode mode = RedrawMode::None;
};
void SetPinNumberText(PinRec& pin, std::string_view text, PinNumberChange change = {});
// Places every pin number of the design again.
void RefreshPinNumberTexts(CircuitRec& design);

}  // namespace drawing
