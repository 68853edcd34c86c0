/*
 * Paints one device in layers, each meant to lie over the one before: symbol, pin numbers, pin
 * attributes, live parts, and last the device's own attributes. A selected device has its body
 * inverted right after the symbol, so what follows must be told of the selection to come out
 * readable. The clearing routine and the attribute painter agree on which entries count, because
 * both use the same test. A hidden device is skipped, and one without a symbol reports an error.
 */
#include <algorithm>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/rendering/live_state.h"
#include "modules/drawing/rendering/page_painter.h"
#include "modules/drawing/rendering/pin_comments.h"
#include "modules/drawing/rendering/style_scope.h"
#include "modules/drawing/style/fonts.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDrawNoSymbol = 11008;
constexpr ErrorCode kErrClearNoSymbol = 11009;
constexpr int kSmallestAttributeFont = 6;

// The design's font wins when it has a size above 0; otherwise the current font for this kind of
// text stays.
WinFont FontOf(TextKind kind, const WinFont& ofDesign) {
    WinFont font = GetCurrentFontInfo(kind);
    if (ofDesign.size > 0) CopyFontRec(font, ofDesign);
    return font;
}

bool IsDrawn(const AttrEntry& entry) { return entry.IsLive() && entry.IsShown(); }

void ClearAttrFrames(DrawingWindow& window, const AttrList& list, Colour background) {
    for (const AttrEntry& entry : list) {
        if (!IsDrawn(entry)) continue;
        for (const TextFrame& frame : entry.frames) window.WINRECTCLEAR(frame.rect, background);
    }
}

// The orientation must be a plain side, since the drawing angle is derived from it.
bool ShowsNumber(const PinRec& pin) {
    return !pin.flags.Has(PinFlag::NumberHidden) && !pin.numberText.empty() &&
           !pin.numberFrame.IsEmpty() && IsSide(pin.orientation);
}

void DrawPinNumbers(DrawingWindow& window, const StyleScope& style, const CircuitRec& design,
                    const DeviceRec& device, ColourEntry colour) {
    const bool upright = design.designFlags.Has(DesignFlag::UprightPinNumbers);
    OpenPinComment(window, nullptr);
    for (const PinRec& pin : PinsOfDevice(device)) {
        if (!ShowsNumber(pin)) continue;
        WinFont font = FontOf(TextKind::PinNumber, design.pinFont);
        // Numbers of quarter-turned pins run along the pin at 90 degrees, unless the design wants
        // them upright.
        font.angle = IsQuarterTurned(pin.orientation) && !upright ? 90 : 0;
        style.SetFont(font, GetColourEntry(colour));
        // An upright number on a south pin hangs from its anchor by the top left corner instead of
        // using the stored alignment.
        const bool below = upright && pin.orientation == Orientation::South;
        window.WinDrawTextInRect(pin.numberAnchor,
                                 below ? EUTLANCHOR::TopLeft : pin.numberAlignment,
                                 TextBlockFlag::Transparent,
                                 std::string_view(pin.numberText).substr(0, kMaxPinNumberLength));
    }
    ClosePinComment(window);
}

}  // namespace

void DrawDevice(DrawingWindow& window, CircuitRec& circuit, DeviceRec& device) {
    if (device.flags.Has(DeviceFlag::Hidden)) return;
    PicPicture* symbol = GetTypeSymbol(device);
    if (!symbol) return ErrorSet(kErrDrawNoSymbol, &device);
    const CircuitRec& design = *circuit.design;
    const bool onScreen = window.renderMode == RenderMode::Screen;
    const bool selected = onScreen && device.flags.Has(DeviceFlag::Selected);
    const StyleScope style(window);

    // Both cases use inversion, which undoes itself when repeated: painting over an old picture
    // without clearing would turn a selected body, or a pressed key, back to normal.
    if (selected || device.type->function == Function::HexKeyboard) {
        ClearDeviceArea(window, device, false);
    }
    if (onScreen && design.designFlags.Has(DesignFlag::ShowDeviceFrames)) {
        WINTOOL outline = style.Pen(Colour::LightGrey);
        outline.penWidthScaled = false;
        window.WINTOOLSET(outline);
        // One pixel larger than the symbol's frame, so that the outline runs around it.
        window.WinDrawRect(GetDeviceFrame(device, FramePart::WholeSymbol).Grown(kUnitsPerPixel));
    }

    const Colour colour = GetColourEntry(ColourEntry::Device);
    window.WINTOOLSET(style.Pen(colour));
    style.SetFont(GetCurrentFontInfo(TextKind::Symbol), colour);
    window.WinDrawPicture(device.position, *symbol);
    // This must come before the live parts, which swap their colours to suit an inverted body.
    if (selected) window.WINRECTINVERT(GetDeviceFrame(device, FramePart::Body));

    const ColourEntry pinColour =
        selected ? ColourEntry::PinNumberSelected : ColourEntry::PinNumber;
    if (!device.flags.Has(DeviceFlag::PinNumbersHidden)) {
        DrawPinNumbers(window, style, design, device, pinColour);
    }
    for (const PinRec& pin : PinsOfDevice(device)) {
        // The highlight follows the pin's own selection, while the text colour follows the
        // device's.
        DrawAttrFrames(window, circuit, pin.attributes,
                       onScreen && pin.flags.Has(PinFlag::Selected), pinColour);
    }
    DrawLiveState(window, device, selected);
    DrawAttrFrames(window, circuit, device.attributes, selected, ColourEntry::DeviceAttrs);
}

// Pin attributes are left alone unless `withPins` is set; DrawDevice leaves it off, as a selected
// pin's frames are cleared while they are drawn.
void ClearDeviceArea(DrawingWindow& window, DeviceRec& device, bool withPins) {
    if (device.flags.Has(DeviceFlag::Hidden)) return;
    if (!GetTypeSymbol(device)) return ErrorSet(kErrClearNoSymbol, &device);
    const Colour background = window.WINTOOLGET().backColour;
    window.WINRECTCLEAR(GetDeviceFrame(device, FramePart::Body), background);
    ClearAttrFrames(window, device.attributes, background);
    if (!withPins) return;
    for (const PinRec& pin : PinsOfDevice(device)) {
        ClearAttrFrames(window, pin.attributes, background);
    }
}

void DrawAttrFrames(DrawingWindow& window, const CircuitRec& circuit, const AttrList& list,
                    bool selected, ColourEntry colour, Ink ink) {
    if (std::none_of(list.begin(), list.end(), IsDrawn)) return;
    const StyleScope style(window);
    WinFont font = FontOf(TextKind::Attribute, circuit.design->attributeFont);
    // Erasing draws the same text again in the background colour.
    const Colour textColour = ink == Ink::Erase ? style.Background() : GetColourEntry(colour);

    for (const AttrEntry& entry : list) {
        if (!IsDrawn(entry)) continue;
        const std::string text = AttrShownText(circuit.design, entry);
        for (const TextFrame& frame : entry.frames) {
            // Clearing first makes the inversion below start from a known state, so that repeated
            // painting does not toggle the highlight.
            if (selected) window.WINRECTCLEAR(frame.rect, style.Background());
            // Text under size 6 is left out, but a selected frame is still cleared and inverted,
            // so the selection stays visible.
            if (font.size >= kSmallestAttributeFont) {
                font.angle = AttrTextAngle(frame.rotation);
                style.SetFont(font, textColour);
                window.WinDrawTextInRect(frame.anchor, frame.alignment, TextBlockFlag::Transparent,
                                         text);
            }
            if (selected) window.WINRECTINVERT(frame.rect);
        }
    }
}

}  // namespace drawing
