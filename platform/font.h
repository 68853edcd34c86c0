// Fonts. They are sized at a fixed resolution, without kerning, and cached with their metrics.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FontSpec {
    std::string face{};  // An unknown or empty face gives the face of the controls.
    int points = 10;     // At the resolution of the surface: 96 dpi unless it is a printer's.
    bool bold = false;
    bool italic = false;
    int angle = 0;  // Degrees anticlockwise: 0, 90, 180 or 270.
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// In pixels. A line is as high as the three together.
struct FontMetrics {
    int leading = 0;
    int ascent = 0;
    int descent = 0;
};

// Measuring for the screen needs no window.
FontMetrics MeasureFont(const FontSpec& font);
int MeasureText(const FontSpec& font, std::string_view text);

struct FontFamily {
    std::string name{};
    bool regular = false;
    bool bold = false;
    bool italic = false;
    bool boldItalic = false;
};

// The scalable families, in no particular order. Arial, Helv, MS Sans Serif, Courier, Courier New
// and Times New Roman are always among them, and are drawn with the Liberation faces.
std::vector<FontFamily> InstalledFontFamilies();
// Their names alone, which are far quicker to find than their styles.
std::vector<std::string> InstalledFontFamilyNames();

bool HasScalableFonts();

}  // namespace platform
