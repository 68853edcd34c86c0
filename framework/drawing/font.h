// Fonts as the program describes them, independent of any device, and how blocks of text are set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/util/flags.h"
#include "framework/drawing/colour.h"

enum class FontStyle : uint16_t {
    Bold = 1,
    Italic = 2,
};
using FontStyles = Flags<FontStyle>;

inline constexpr size_t kMaxFontFaceLength = 63;

// As it is constructed, this is the system font.
struct WinFont {
    std::string face;  // Empty: the system font, whatever the size and style say.
    int size = 10;     // Points of the logical page.
    int angle = 0;     // Degrees counter-clockwise: 0, 90, 180 or 270.
    FontStyles style = {};
    Colour textColour = Colour::Foreground;
    Colour backColour = Colour::Background;
    bool opaque = false;  // The text's cells are filled with the background colour.

    friend bool operator==(const WinFont&, const WinFont&) = default;
};

// In logical units.
struct FontMetrics {
    int32_t lineHeight = 0;
    int32_t leading = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
};

// For WinSizeTextInRect and WinDrawTextInRect.
enum class TextBlockFlag : uint16_t {
    Framed = 0x01,         // A frame four pixels outside the text.
    CountLastLine = 0x02,  // Measuring only: a final newline starts one more, empty line.
    Ruled = 0x10,          // A rule between each two lines.
    Transparent = 0x20,    // The background is not erased.
};
using TextBlockFlags = Flags<TextBlockFlag>;

// The font of the "Font" setting, or else the default family at 10 points.
const WinFont& WINFONTDEFAULTGET();

inline WinFont WINFONTSYSTEMGET() { return {}; }
