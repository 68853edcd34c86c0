// Drawing into a window in pixels, in which the whole diagram is laid out.
#pragma once

#include <string_view>

#include "framework/windows/win_window.h"

namespace timing {

// Points hold the vertical part first, so x and y change places here. Callers can keep to the
// usual order.
constexpr LPNT ToUnits(int x, int y) { return {y * kUnitsPerPixel, x * kUnitsPerPixel}; }
constexpr LRCT ToUnits(const LRCT& pixels) {
    return {pixels.top * kUnitsPerPixel, pixels.left * kUnitsPerPixel,
            pixels.bottom * kUnitsPerPixel, pixels.right * kUnitsPerPixel};
}
// Whole pixels survive the way to units and back. Other values lose their fraction toward zero.
constexpr int ToPixels(int32_t units) { return units / kUnitsPerPixel; }
constexpr LRCT ToPixels(const LRCT& units) {
    return {ToPixels(units.top), ToPixels(units.left), ToPixels(units.bottom),
            ToPixels(units.right)};
}

enum class Inks { Coloured, BlackOnly };

// Lines and boxes leave out their right and bottom ends.
class PixelCanvas {
public:
    // Keeps a reference, so the window must outlive the canvas.
    explicit PixelCanvas(WinWindow& window, Inks inks = Inks::Coloured)
        : window_(window), inks_(inks) {}

    void Pen(Colour colour, PenKind kind = PenKind::Solid) {
        Use({.penKind = kind, .brushKind = BrushKind::None, .foreColour = Ink(colour)});
    }
    // For feedback that must show on any ground.
    void InvertingPen(PenKind kind) {
        // Xor makes a second drawing of the same line restore what was under it.
        Use({.penKind = kind,
             .brushKind = BrushKind::None,
             .foreColour = Colour::Black,
             .mode = DrawMode::Xor});
    }
    void Across(int y, int left, int right) { Line(ToUnits(left, y), ToUnits(right, y)); }
    void Down(int x, int top, int bottom) { Line(ToUnits(x, top), ToUnits(x, bottom)); }

    // The hatch stands in for the colour where there is only black.
    void Box(const LRCT& box, Colour colour, BrushKind hatch) {
        // Without a pen the box gets no outline, which would blur its exact extent.
        Use({.penKind = PenKind::None,
             .brushKind = inks_ == Inks::BlackOnly ? hatch : BrushKind::Solid,
             .foreColour = Ink(colour)});
        window_.WinDrawRect(ToUnits(box));
    }
    void Invert(const LRCT& box) { window_.WINRECTINVERT(ToUnits(box)); }

    void Font(WinFont font, Colour colour) {
        // The font is a copy, so the caller's own font, often the one in the settings, keeps its
        // colour.
        font.textColour = Ink(colour);
        window_.WINFONTSET(font);
    }
    // Measures in the font last set on the window, so Font has to come first.
    int TextWidth(std::string_view text) { return ToPixels(window_.WINTEXTWIDTH(text)); }
    void Text(int x, int baseline, std::string_view text) {
        window_.WinDrawText(ToUnits(x, baseline), text);
    }

private:
    // Pens, boxes and text pass their colour through here, which lets the same drawing code serve
    // a black print.
    Colour Ink(Colour colour) const { return inks_ == Inks::BlackOnly ? Colour::Black : colour; }
    void Use(const WINTOOL& tool) {
        // Setting the tool is skipped when it is already in use, as in a run of lines of one
        // colour.
        if (tool != window_.WINTOOLGET()) window_.WINTOOLSET(tool);
    }
    void Line(LPNT from, LPNT to) {
        window_.WinMoveTo(from);
        window_.WinDrawLine(to);
    }

    WinWindow& window_;
    Inks inks_;
};

}  // namespace timing
