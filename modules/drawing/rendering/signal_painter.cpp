/*
 * Draws signals as segments with junction dots, marks at loose ends and the frames of their
 * attributes. DrawSignalPages picks records of a group and passes them to DrawSignal, which feeds
 * the segments of one record to a SegmentPainter. The painter's Draw sets the tool and the
 * direction of the segment before its helpers run, since they read both. Erasing follows the same
 * path with the background as pen colour.
 */
#include <algorithm>

#include "modules/clients/records.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/rendering/page_painter.h"
#include "modules/drawing/rendering/pin_comments.h"
#include "modules/drawing/rendering/style_scope.h"
#include "modules/drawing/windows/window_pairs.h"

namespace drawing {
namespace {

constexpr int kSelectionWidening = 2;

ColourEntry SegmentColour(bool bus, bool stub, bool selected) {
    using enum ColourEntry;
    if (bus && stub) return selected ? BusPinSelected : BusPin;
    if (bus) return selected ? BusSelected : Bus;
    if (stub) return selected ? PinSelected : Pin;
    return selected ? SignalSelected : Signal;
}

// Draws the segments of one signal.
class SegmentPainter {
public:
    SegmentPainter(DrawingWindow& window, const SignalRec& signal, Ink ink)
        : window_(window), signal_(signal), ink_(ink), saved_(window) {}

    // Outside the screen mode this is false, so neither the wider pen nor the selected colours
    // reach paper or captures.
    bool SignalSelected() const { return OnScreen() && signal_.flags.Has(SignalFlag::Selected); }

    void Draw(const SegmentNode& segment) {
        const SegmentFlags flags = segment.segFlags;
        const bool stub = flags.Has(SegmentFlag::PinStub);
        const bool selected = SignalSelected() || (OnScreen() && flags.Has(SegmentFlag::Selected));
        const Colour background = saved_.Saved().backColour;
        // Selection widens a pen of 1 to 3. An erase therefore has to run while the flags are
        // still those of the drawing, or the narrower pen leaves pixels behind.
        tool_ = {.penWidth = signal_.width + (selected ? kSelectionWidening : 0),
                 .brushKind = BrushKind::Solid,
                 .foreColour = ink_ == Ink::Erase
                                   ? background
                                   : GetColourEntry(SegmentColour(signal_.IsBus(), stub, selected)),
                 .backColour = background};
        window_.WINTOOLSET(tool_);
        // A segment of no length counts as vertical.
        vertical_ = segment.end1.h == segment.end2.h;

        const bool bracketed = stub && window_.renderMode == RenderMode::Capture;
        // The bracket holds the stub's line alone; dots and other marks are drawn after it is
        // closed.
        if (bracketed) OpenPinComment(window_, segment.as<PinRec>());
        DrawLine(segment);
        if (bracketed) ClosePinComment(window_);

        // A pin selected by itself gets a stroke across its body end, one grid step to either
        // side. If the whole signal is selected, the stroke is left out.
        if (stub && selected && !SignalSelected()) {
            DrawCrossing(flags.Has(SegmentFlag::BodyAtEnd1) ? segment.end1 : segment.end2,
                         kGridStep, kGridStep);
        }
        if (flags.Has(SegmentFlag::Junction1)) DrawJunction(segment.end1);
        if (flags.Has(SegmentFlag::Junction2)) DrawJunction(segment.end2);
        if (flags.Has(SegmentFlag::Loose1)) DrawLooseEnd(segment.end1);
        if (flags.Has(SegmentFlag::Loose2)) DrawLooseEnd(segment.end2);
    }

private:
    bool OnScreen() const { return window_.renderMode == RenderMode::Screen; }
    // Points are written v first, so {length, 0} runs along a vertical segment and {0, length}
    // across it.
    LPNT Along(int32_t length) const { return vertical_ ? LPNT{length, 0} : LPNT{0, length}; }
    LPNT Across(int32_t length) const { return vertical_ ? LPNT{0, length} : LPNT{length, 0}; }

    void DrawLine(const SegmentNode& segment) {
        // Integer division: a pen of 3 shifts both ends back by 1, a pen of 1 not at all.
        const int32_t half = tool_.penWidth / 2;
        LPNT from = segment.end1 - LPNT{half, half};
        LPNT to = segment.end2 - LPNT{half, half};
        // At a body the line must not run into the symbol. With a pen of 3, the shift at end 1 is
        // undone along the segment, and the line stops 2 units before end 2. This relies on end 1
        // having the smaller coordinate.
        if (segment.segFlags.Has(SegmentFlag::BodyAtEnd1)) from += Along(half);
        if (segment.segFlags.Has(SegmentFlag::BodyAtEnd2)) to -= Along(half);
        DrawLineBetween(window_, from, to);
    }

    void DrawCrossing(LPNT at, int32_t before, int32_t after) {
        DrawLineBetween(window_, at - Across(before), at + Across(after));
    }

    void DrawLooseEnd(LPNT at) {
        if (Settings().noLooseEnds) return;
        // The mark grows with the pen: a width of 3 reaches 3 pixels to one side and half a pixel
        // more to the other.
        const int32_t reach = kUnitsPerPixel * tool_.penWidth;
        DrawCrossing(at, reach, reach + kUnitsPerPixel / 2);
    }

    void DrawJunction(LPNT at) {
        const int width = tool_.penWidth;
        WINTOOL dot = tool_;
        int radius = 2;
        if (window_.print.printing) {
            // The pen widens as the print is reduced, so that dots stay visible.
            const int atScale = 200 * width / std::max(window_.print.scalePercent, 1);
            // A width of 1 printed at 50 percent gives atScale 4 and a pen of 2 + (4 - 2) / 2 = 3.
            // At 100 percent and above the second term is 0 and the pen stays at 2. A scale of 0
            // is taken as 1, which avoids dividing by zero.
            dot.penWidth = 2 * width + std::max((atScale - 2 * width) / 2, 0);
        } else {
            dot.penWidth = 1;
            // A width of 2 gives a radius of 3 and a width of 3 gives 4; a width of 1 keeps 2.
            if (width > 1) radius = width * 3 / 2;
        }
        // The dot's pen applies within this scope, so the marks that follow get the segment's tool
        // again.
        const WinToolScope scope(window_, dot);
        const LRCT pixel = {at.v, at.h, at.v + kUnitsPerPixel, at.h + kUnitsPerPixel};
        // One pixel grown by the radius on all sides: a radius of 2 makes a dot 5 pixels across.
        window_.WINDRAWOVAL(pixel.Grown(radius * kUnitsPerPixel));
    }

    DrawingWindow& window_;
    const SignalRec& signal_;
    Ink ink_;
    WinToolScope saved_;
    WINTOOL tool_;
    bool vertical_ = false;
};

}  // namespace

void DrawSignal(DrawingWindow& window, CircuitRec& circuit, SignalRec& signal, Ink ink) {
    // Hiding a signal also hides the frames of its attributes.
    if (signal.flags.Has(SignalFlag::Hidden)) return;
    SegmentPainter painter(window, signal, ink);
    for (const SegmentNode& segment : SegmentsOf(signal)) painter.Draw(segment);
    DrawAttrFrames(window, circuit, signal.attributes, painter.SignalSelected(),
                   ColourEntry::SignalAttrs, ink);
}

void DrawSignalPages(DrawingWindow& window, CircuitRec& circuit, SignalRec& signal, int page,
                     Ink ink) {
    // This check covers the signal's own page. With kSignalRecordOnly the record is drawn without
    // asking about its page's window.
    if (page == kSignalOwnPage && !PageWindowUsable(circuit, signal.page)) return;
    if (page == kSignalOwnPage || page == kSignalRecordOnly) {
        return DrawSignal(window, circuit, signal, ink);
    }
    if (page == kCurrentPage) page = circuit.currentPage;
    for (SignalRec& piece : GroupOf(signal)) {
        // The page test selects the pieces; those selected are all drawn into the window passed
        // in.
        if (page == kAllPages ? PageWindowUsable(circuit, piece.page) : piece.page == page) {
            DrawSignal(window, circuit, piece, ink);
        }
    }
}

}  // namespace drawing
