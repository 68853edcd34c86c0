/*
 * Paints one page of a circuit in layers: background, pictures, free texts, devices and then
 * signals, so that a later kind lies over an earlier one. DrawCircuitPage settles the page and
 * window, stores the mode in the window and calls PaintPage; the object functions read the mode
 * back from there. DrawPageArea clears first and then takes the same path for the screen. The
 * functions for single pictures and texts set pen and font inside a StyleScope, which restores
 * both.
 */
#include "modules/drawing/rendering/page_painter.h"

#include "modules/clients/records.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/rendering/page_background.h"
#include "modules/drawing/rendering/style_scope.h"
#include "modules/drawing/rendering/text_macros.h"
#include "modules/drawing/selection/hit_tests.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/windows/window_pairs.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDrawInstanceCircuit = 11010;
// Wide pens and rounding may take the pixels of an object this far beyond its frame.
constexpr int kOverhangPixels = 4;

// Selection marks belong to the screen, so paper and captures show a selected item plain.
bool ShowsSelected(const DrawingWindow& window, const MiscItem& item) {
    return window.renderMode == RenderMode::Screen && item.flags.Has(MiscFlag::Selected);
}

void PaintPage(DrawingWindow& window, const PageView& view, const LRCT& clip) {
    CircuitRec& circuit = view.circuit;
    const bool capturing = window.renderMode == RenderMode::Capture;
    // The margin is in drawing units: four times the page's scale, but at least four times
    // kUnitsPerPixel, however far the view is enlarged.
    const int32_t overhang = kOverhangPixels * std::max(view.page.scale, kUnitsPerPixel);
    const LRCT area = (clip.IsEmpty() ? view.page.visibleArea : clip).Grown(overhang);
    // A capture takes objects without asking the window what needs updating. Pictures and texts
    // meet no other test than this and their page number, whereas devices and signals must also
    // meet `area`, even in a capture.
    const auto needed = [&](const LRCT& frame) {
        return capturing || window.WINUPDATEREQUIRED(frame.Grown(overhang));
    };

    DrawPageBackground(window, view);
    for (MiscPictRec& picture : PicturesOf(circuit)) {
        if (picture.page == view.number && needed(picture.frame)) DrawPictObject(window, picture);
    }
    for (MiscTextRec& text : TextsOf(circuit)) {
        // The test uses the frame stored by an earlier drawing, which DrawMiscTextObject may
        // replace. In a capture the macros stay unexpanded.
        if (text.page == view.number && needed(text.frame)) {
            DrawMiscTextObject(window, circuit, text, !capturing);
        }
    }
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (DeviceIntersectsRect(circuit, view.number, device, area, true) &&
            needed(device.extent)) {
            DrawDevice(window, circuit, device);
        }
    }
    for (SignalRec& signal : SignalsOf(circuit)) {
        if (SignalIntersectsRect(circuit, view.number, signal, area, true) &&
            needed(signal.frame)) {
            DrawSignal(window, circuit, signal, Ink::Draw);
        }
    }
}

// Two diagonals of 200 units to either side form an X centred on the origin.
void DrawOriginCross(DrawingWindow& window) {
    constexpr int32_t kArm = 200;
    const StyleScope style(window);
    window.WINTOOLSET(style.Pen(Colour::Red));
    DrawLineBetween(window, {kArm, kArm}, {-kArm, -kArm});
    DrawLineBetween(window, {kArm, -kArm}, {-kArm, kArm});
}

}  // namespace

void DrawCircuitPage(CircuitRec& circuit, int page, DrawingWindow* window, const LRCT& clip,
                     RenderMode mode) {
    // An instance is refused before its pages or windows are looked up.
    if (circuit.IsInstance()) return ErrorSet(kErrDrawInstanceCircuit, &circuit);
    // The page code must become a real number first, because the window, the page record and the
    // page tests in PaintPage all work from it.
    if (page == kCurrentPage) page = circuit.currentPage;
    if (!window) window = PageDrawingWindow(circuit, page);
    PageRec* record = circuit.Page(page);
    if (!window || !record) return;

    // The mode stays in the window after the call, so a later DrawPictOnPage or DrawMiscTextOnPage
    // draws in the mode set last.
    window->renderMode = mode;
    PaintPage(*window, {circuit, *record, page}, clip);
    if (Settings().showCentre && mode != RenderMode::Capture) DrawOriginCross(*window);
}

void DrawPageArea(CircuitRec& circuit, int page, const LRCT& area) {
    DrawingWindow* window = PageDrawingWindow(circuit, page);
    if (!window) return;
    // When the view is enlarged, a rectangle's last pixels lie beyond what it maps to.
    window->WINRECTCLEAR(area.Grown(kUnitsPerPixel), window->WINTOOLGET().backColour);
    // The area passed on is the one before growing. PaintPage widens it by at least four times
    // kUnitsPerPixel, so objects in the cleared strip are drawn again too. An empty area repaints
    // all that is visible.
    DrawCircuitPage(circuit, page, window, area, RenderMode::Screen);
}

// The inversion comes last so that it covers picture and frame alike. An item without a picture
// still gets its frame and its selection mark.
void DrawPictObject(DrawingWindow& window, MiscPictRec& picture) {
    const StyleScope style(window);
    window.WINTOOLSET(style.Pen(Colour::Black));
    style.SetFont(window.WINFONTGET(), Colour::Black);
    if (picture.picture) window.WinDrawPicture(picture.frame.TopLeft(), *picture.picture);
    if (picture.flags.Has(MiscFlag::Framed)) window.WinDrawRect(picture.frame);
    if (ShowsSelected(window, picture)) window.WINRECTINVERT(picture.frame);
}

void DrawMiscTextObject(DrawingWindow& window, CircuitRec& circuit, MiscTextRec& text,
                        bool expand) {
    const StyleScope style(window);
    window.WINTOOLSET(style.Pen(GetColourEntry(ColourEntry::RandomTextFrame), 2));
    WinFont font = GetCurrentFontInfo(TextKind::MiscText);
    // A size of zero or less means the text has no style of its own and keeps the general font for
    // free texts.
    if (text.textStyle.size > 0) CopyFontRec(font, text.textStyle);
    font.opaque = true;
    style.SetFont(font, GetColourEntry(ColourEntry::RandomText));

    TextBlockFlags flags = TextBlockFlag::Transparent;
    flags.Set(TextBlockFlag::Framed, text.flags.Has(MiscFlag::Framed));
    flags.Set(TextBlockFlag::Ruled, text.flags.Has(MiscFlag::Ruled));
    // Nothing comes back when the expanded text is too long. Then no text is drawn, but the raw
    // text is still measured, so that the item keeps a frame.
    const std::optional<std::string> shown =
        expand ? ExpandMiscText(circuit, text, window.print) : text.text;

    const LRCT raw = window.WinSizeTextInRect(text.anchor, text.alignment, flags, text.text);
    const LRCT drawn =
        shown ? window.WinSizeTextInRect(text.anchor, text.alignment, flags, *shown) : raw;
    // Paper measures differently, and the frame is what the mouse hits.
    if (window.renderMode == RenderMode::Screen) {
        // The union covers both the written and the expanded form, so the item can be hit wherever
        // either of them reaches.
        text.frame = UTLRECTUNION(raw, drawn);
        NoteObjectArea(circuit, text);
    }

    const bool selected = ShowsSelected(window, text);
    // Inverting twice restores the first state, so the area is cleared before a selected text is
    // drawn and inverted again. Clearing takes in the whole stored frame, inverting just the part
    // of the form drawn.
    if (selected) window.WINRECTCLEAR(text.frame.Grown(kUnitsPerPixel), style.Background());
    if (shown) window.WinDrawTextInRect(text.anchor, text.alignment, flags, *shown);
    if (selected) window.WINRECTINVERT(drawn);
}

void DrawPictOnPage(CircuitRec& circuit, MiscPictRec& picture) {
    if (DrawingWindow* window = PageDrawingWindow(circuit, picture.page)) {
        DrawPictObject(*window, picture);
    }
}

void DrawMiscTextOnPage(CircuitRec& circuit, MiscTextRec& text, bool expand) {
    if (DrawingWindow* window = PageDrawingWindow(circuit, text.page)) {
        DrawMiscTextObject(*window, circuit, text, expand);
    }
}

}  // namespace drawing
