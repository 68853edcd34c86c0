/*
 * Turns the window's logical font into the device font of the current port, and draws and measures
 * with it. WINFONTSET only stores the font; RealiseFont does the work when text is next drawn or
 * measured, and skips it while neither the glyphs nor the port have changed. Its results stay in
 * the drawing state for the calls that follow.
 */
#include <algorithm>

#include "framework/drawing/drawing_state.h"
#include "framework/drawing/font_manager.h"
#include "framework/drawing/realisation.h"
#include "framework/windows/win_window.h"
#include "platform/surface.h"

namespace {

constexpr std::string_view kSystemFace = "MS Sans Serif";
constexpr int kSystemSize = 10;

// Colours and opacity are left out because WinFontSelect sends them each time, so changing them
// costs no new device font.
bool HaveSameGlyphs(const WinFont& a, const WinFont& b) {
    return a.size == b.size && a.angle == b.angle && a.style == b.style && a.face == b.face;
}

bool IsQuarterTurn(int angle) { return angle == 90 || angle == 180 || angle == 270; }

void RealiseFont(WinDrawingState& state) {
    const WinFont& font = state.font;
    if (!state.fontStale && HaveSameGlyphs(font, state.appliedFont)) return;

    platform::FontSpec& device = state.deviceFont;
    const bool system = font.face.empty();
    if (system) {
        device.face = kSystemFace;
    } else if (state.fontStale || font.face != state.appliedFont.face) {
        device.face = WinFontTranslate(font.face);
    }
    // The size asked for is kept even when it scales to 0, while the device gets at least 1 point.
    // The system font ignores it and scales 10 points, which at zoom 1:1 on the screen gives 8.
    state.scaledFontSize = state.port->FontSizeToDevice(font.size);
    device.points =
        std::max(system ? state.port->FontSizeToDevice(kSystemSize) : state.scaledFontSize, 1);
    device.bold = system || font.style.Has(FontStyle::Bold);
    device.italic = !system && font.style.Has(FontStyle::Italic);
    // Any other angle is drawn level.
    device.angle = IsQuarterTurn(font.angle) ? font.angle : 0;
    if (platform::Surface* drawable = state.port->Drawable()) drawable->SetFont(device);

    state.appliedFont = font;
    state.fontStale = false;
    state.metrics.reset();
}

FontMetrics MeasureRealisedFont(const WinDrawingState& state) {
    const WinPort& port = *state.port;
    const platform::FontMetrics pixels =
        port.Drawable() ? port.Drawable()->Metrics() : platform::MeasureFont(state.deviceFont);
    // The sum is converted in one go, so it can differ from the rounded parts: at zoom 3:1, pixels
    // of 1, 10 and 4 become 5, 47 and 19 units, but the line height is 70.
    return {.lineHeight = port.HeightToLogical(pixels.leading + pixels.ascent + pixels.descent),
            .leading = port.HeightToLogical(pixels.leading),
            .ascent = port.HeightToLogical(pixels.ascent),
            .descent = port.HeightToLogical(pixels.descent)};
}

}  // namespace

platform::Surface* WinFontSelect(WinWindow& window) {
    WinDrawingState& state = window.DrawingState();
    platform::Surface* const drawable = state.port->Drawable();
    if (!drawable) return nullptr;

    RealiseFont(state);
    drawable->SetTextColor(WinColorResolve(window, state.font.textColour));
    drawable->SetOpaqueText(state.font.opaque);
    if (state.font.opaque) {
        // The drawable has one background colour, for texts and for hatches.
        drawable->SetBackgroundColor(WinColorResolve(window, state.font.backColour));
        // Forgetting the applied tool makes the next shape send its own background colour again.
        state.appliedTool.reset();
    }
    return drawable;
}

WinFont WinWindow::WINFONTGET() const { return DrawingState().font; }

void WinWindow::WINFONTSET(const WinFont& font) { DrawingState().font = font; }

FontMetrics WinWindow::WINFONTMETRICS() {
    WinDrawingState& state = DrawingState();
    RealiseFont(state);
    // Kept until RealiseFont next does its work, since the figures depend on the port's scale as
    // well as the font.
    if (!state.metrics) state.metrics = MeasureRealisedFont(state);
    return *state.metrics;
}

int32_t WinWindow::WINTEXTWIDTH(std::string_view text) {
    if (text.empty()) return 0;
    WinDrawingState& state = DrawingState();
    RealiseFont(state);
    const platform::Surface* drawable = state.port->Drawable();
    // A picture has no drawable, so the platform measures with the device font alone.
    const int pixels =
        drawable ? drawable->TextWidth(text) : platform::MeasureText(state.deviceFont, text);
    return std::clamp(state.port->WidthToLogical(pixels), 0, kMaxTextExtent);
}
