/*
 * Turns a window's tool into the pen, brush, background colour and drawing mode of the surface
 * behind its current port. Setting a tool only stores it in the drawing state; WinToolApply
 * compares the tool it is given with the one last applied and, if any part differs, sends the
 * surface everything again. Colours and scaled pen widths are resolved on the way, with separate
 * rules for printers that depend on settings read once and then kept.
 */
#include "core/settings/settings.h"
#include "core/strings/ascii.h"
#include "core/util/system_attributes.h"
#include "framework/drawing/drawing_state.h"
#include "framework/drawing/realisation.h"
#include "framework/windows/win_window.h"
#include "platform/surface.h"

namespace {

constexpr int kPointsPerInch = 72;

// Which lines are printed at their true width; the others count printer pixels for points.
enum class PrinterLineScaling { None, All, OverOnePixel };

PrinterLineScaling ReadPrinterLineScaling() {
    const std::string value =
        INIGETSTRING(EINIFILE::Main, "System", "ScalePrinterLines",
                     INIGETSTRING(EINIFILE::Main, "System", "PrinterScaleLines", "None"));
    if (EqualIgnoringCase(value, "All")) return PrinterLineScaling::All;
    if (EqualIgnoringCase(value, "OverOnePixel")) return PrinterLineScaling::OverOnePixel;
    // An unknown value counts as None.
    return PrinterLineScaling::None;
}

bool PrintsTrueWidth(int penWidth) {
    // Read at the first call and kept until the program ends. With OverOnePixel a width of 1 stays
    // as it is and a width of 2 is scaled.
    static const PrinterLineScaling scaling = ReadPrinterLineScaling();
    return scaling == PrinterLineScaling::All ||
           (scaling == PrinterLineScaling::OverOnePixel && penWidth > 1);
}

int WinPenWidthScale(const WinPort& port, int width) {
    if (port.Kind() == PortKind::Printer && PrintsTrueWidth(width)) {
        // Converts points to printer dots first: a width of 3 at 600 dots per inch becomes 3 * 600
        // / 72 = 25.
        return port.PenWidthToDevice(Ratio{port.DotsPerInchH(), kPointsPerInch}.Of(width));
    }
    return port.PenWidthToDevice(width);
}

platform::Color PrintedColour(Colour colour) {
    static const bool toBlack = EqualIgnoringCase(
        INIGETSTRING(EINIFILE::Main, "System", "PrinterColors", "Yes"), "ToBlack");
    // White is settled before ToBlack is looked at; otherwise that setting would also blacken
    // backgrounds and white shapes. Background is compared by name first, so it is never passed to
    // RgbOf.
    if (colour == Colour::Background || RgbOf(colour) == platform::kWhite) return platform::kWhite;
    // With ToBlack every other colour, however light, prints as black.
    return colour == Colour::Foreground || toBlack ? platform::kBlack : RgbOf(colour);
}

platform::Color SystemColour(EUTLATTR attribute) {
    return static_cast<platform::Color>(UTLATTRGET(attribute));
}

// Dotted and dashed pens ignore the width they are given. The default case also takes numbers that
// match no PenKind, such as 9, which the enum can hold because its underlying type is fixed.
platform::Pen DevicePen(PenKind kind, int width, platform::Color fore, platform::Color back) {
    using enum platform::PenStyle;
    switch (kind) {
        case PenKind::Background: return {Solid, width, back};
        case PenKind::None: return {None, width, fore};
        case PenKind::RubberBand: return {RubberBand, width, fore};
        case PenKind::Dotted: return {Dotted, 1, fore};
        case PenKind::Dashed: return {Dashed, 1, fore};
        default: return {Solid, width, fore};
    }
}

platform::Brush DeviceBrush(BrushKind kind, platform::Color fore, platform::Color back) {
    using enum platform::BrushStyle;
    switch (kind) {
        // Only this kind uses the background colour; the others, even None, carry the foreground.
        case BrushKind::Background: return {Solid, back};
        case BrushKind::None: return {None, fore};
        case BrushKind::Horizontal: return {Horizontal, fore};
        case BrushKind::Vertical: return {Vertical, fore};
        case BrushKind::ForwardDiagonal: return {ForwardDiagonal, fore};
        case BrushKind::BackwardDiagonal: return {BackwardDiagonal, fore};
        case BrushKind::Cross: return {Cross, fore};
        case BrushKind::DiagonalCross: return {DiagonalCross, fore};
        default: return {Solid, fore};
    }
}

platform::DrawMode DeviceMode(DrawMode mode) {
    using enum platform::DrawMode;
    switch (mode) {
        case DrawMode::Or: return Or;
        case DrawMode::Xor: return Xor;
        case DrawMode::Clear: return Clear;
        case DrawMode::NotCopy: return NotCopy;
        case DrawMode::NotOr: return NotOr;
        case DrawMode::NotXor: return NotXor;
        case DrawMode::NotClear: return NotClear;
        default: return Copy;
    }
}

}  // namespace

platform::Color WinColorResolve(const WinWindow& window, Colour colour) {
    // The printer comes first because the system's window colours play no part on paper:
    // Foreground prints black and Background white.
    if (WinCurrentPort(window).Kind() == PortKind::Printer) return PrintedColour(colour);
    if (colour == Colour::Foreground) return SystemColour(EUTLATTR::WindowTextColor);
    if (colour != Colour::Background) return RgbOf(colour);
    // Background depends on the window's layer, so the same tool can give different colours in a
    // document and in another window.
    return SystemColour(window.WINLAYERGET() == EWINLAYER::Document ? EUTLATTR::DocumentBackground
                                                                    : EUTLATTR::WindowColor);
}

platform::Surface* WinToolApply(WinWindow& window, const WINTOOL& tool) {
    WinDrawingState& state = window.DrawingState();
    platform::Surface* const drawable = state.port->Drawable();
    // Only the tool is compared. The zoom, the layer and the system colours also affect the
    // results below, so code that changes them must see to it that appliedTool no longer matches.
    // Without a drawable appliedTool stays untouched, and the tool is still applied once there is
    // one.
    if (!drawable || state.appliedTool == tool) return drawable;

    const platform::Color fore = WinColorResolve(window, tool.foreColour);
    const platform::Color back = WinColorResolve(window, tool.backColour);
    // Kept in the state as well as passed to the pen; an unscaled width is already in pixels and
    // is used unchanged.
    state.devicePenWidth =
        tool.penWidthScaled ? WinPenWidthScale(*state.port, tool.penWidth) : tool.penWidth;
    drawable->SetBackgroundColor(back);
    drawable->SetPen(DevicePen(tool.penKind, state.devicePenWidth, fore, back));
    drawable->SetBrush(DeviceBrush(tool.brushKind, fore, back));
    drawable->SetDrawMode(DeviceMode(tool.mode));
    // Noted only after the surface has received every part, since a match makes the next call skip
    // them all.
    state.appliedTool = tool;
    return drawable;
}

WINTOOL WinWindow::WINTOOLGET() const { return DrawingState().tool; }

// Touches no surface, so a WinToolScope in which nothing is drawn costs no change of pen or brush.
void WinWindow::WINTOOLSET(const WINTOOL& tool) { DrawingState().tool = tool; }
