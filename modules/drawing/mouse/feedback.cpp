/*
 * Draws and removes the temporary figures over a page and blinks objects. Each layer remembers one
 * figure and its window. Lines and frames are drawn in Xor mode, so Toggle serves both to show and
 * to erase, and every change must erase exactly what was drawn before. A ghost cannot be erased
 * that way: Toggle invalidates its area, and RepaintFeedback paints it during the window's update.
 * Flashes go through the same calls, driven by a timer.
 */
#include "modules/drawing/mouse/feedback.h"

#include <array>

#include "core/util/scope_guard.h"
#include "framework/windows/window_ref.h"
#include "modules/clients/records.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/rendering/page_painter.h"
#include "modules/drawing/rendering/style_scope.h"
#include "modules/drawing/windows/drawing_window.h"
#include "modules/drawing/windows/page_view.h"
#include "modules/drawing/windows/window_pairs.h"

namespace drawing {
namespace {

// A blink shorter than this would not reach the screen.
constexpr int kShortestFlashMilliseconds = 10;

struct Shown {
    WinRef<DrawingWindow> window;
    Figure figure;
};

// Indexed by the value of FeedbackLayer, so the size must grow with that enumeration.
std::array<Shown, 3> layers;

Shown& LayerOf(FeedbackLayer layer) { return layers[static_cast<size_t>(layer)]; }

void Invert(DrawingWindow& window, const Figure& figure) {
    if (figure.lines.empty() && figure.frames.empty()) return;
    const WinToolScope tool(window,
                            {.penKind = figure.dashed ? PenKind::RubberBand : PenKind::Solid,
                             .penWidth = figure.penWidth,
                             .penWidthScaled = figure.penWidth > 1,
                             .brushKind = BrushKind::None,
                             .foreColour = Colour::Black,
                             .mode = DrawMode::Xor});
    const auto view = WhichCircuit(window);
    if (!view) return;
    const LRCT seen = view->page.visibleArea.Grown(kGridStep + view->page.scale);
    for (const Line& line : figure.lines) {
        // A horizontal or vertical line spans a rectangle without height or width, so it is grown
        // by one before the overlap test.
        if (!line.IsEmpty() && RectsOverlap(LRCT::Spanning(line.from, line.to).Grown(1), seen)) {
            DrawLineBetween(window, line.from, line.to);
        }
    }
    for (const LRCT& frame : figure.frames) {
        if (RectsOverlap(frame, seen)) window.WinDrawRect(frame);
    }
}

// A ghost has colours and texts, so it is painted with the page instead of being inverted.
void Toggle(const Shown& shown) {
    const auto view = shown.window ? WhichCircuit(*shown.window) : std::nullopt;
    if (!view) return;
    Invert(*shown.window, shown.figure);
    SetCircuitUpdate(view->circuit, view->number, shown.figure.ghost.area);
}

void PaintGhost(DrawingWindow& window, const Ghost& ghost, const LRCT& area) {
    if (!ghost.design || !RectsOverlap(ghost.area.Grown(kGridStep), area)) return;
    const ScopedValue keepMode(window.renderMode, window.renderMode);
    const LPNT origin = window.WINOFFSETGET();
    // The window's offset is shifted so that the design's own coordinates land at the displaced
    // place, and the area is shifted back into those coordinates. With a ghost offset of 300 in h,
    // page positions 300 to 400 ask for 0 to 100 of the design.
    window.WINOFFSETSET(origin - ghost.offset);
    DrawCircuitPage(*ghost.design, 1, &window, area.Moved(-ghost.offset), RenderMode::Capture);
    window.WINOFFSETSET(origin);
}

class Flasher : public TmrTimer {
public:
    Flasher(DrawingWindow& window, Figure figure, int blinks)
        : TmrTimer(ETMRTYPE::Periodic),
          window_(&window),
          figure_(std::move(figure)),
          phasesLeft_(2 * blinks) {}

    TmrResult TmrExpiry() override {
        // One blink starts with two phases: the first expiry leaves 1, which is odd and shows the
        // figure, and the second leaves 0, hides it and deletes the timer. If the window has
        // closed, the odd phases hide as well.
        if (--phasesLeft_ % 2 == 1 && window_) {
            ShowFeedback(FeedbackLayer::Flash, *window_, figure_);
        } else {
            HideFeedback(FeedbackLayer::Flash);
        }
        return phasesLeft_ > 0 ? TmrResult::Keep : TmrResult::Delete;
    }

private:
    WinRef<DrawingWindow> window_;
    Figure figure_;
    int phasesLeft_;
};

void Blink(CircuitRec& circuit, int page, Figure figure, int blinks) {
    const int delay = Settings().pauseMilliseconds;
    DrawingWindow* window = PageDrawingWindow(circuit, page);
    if (!window || delay < kShortestFlashMilliseconds) return;
    auto* flasher = new Flasher(*window, std::move(figure), blinks);
    flasher->TMRINTERVALSET(static_cast<uint32_t>(delay));
    flasher->TMRSTART();
}

}  // namespace

void ShowFeedback(FeedbackLayer layer, DrawingWindow& window, Figure figure) {
    Shown& shown = LayerOf(layer);
    // An unchanged figure is left alone, because erasing and drawing it again at each idle step
    // would flicker.
    if (shown.window.Get() == &window && shown.figure == figure) return;
    // The old figure must be erased while the layer still holds its window and shape; after the
    // assignment nothing would know what to invert.
    Toggle(shown);
    shown = {&window, std::move(figure)};
    Toggle(shown);
}

// The layer is emptied before the old figure is erased, so hiding an empty layer or hiding twice
// inverts nothing.
void HideFeedback(FeedbackLayer layer) { Toggle(std::exchange(LayerOf(layer), {})); }

void RepaintFeedback(DrawingWindow& window, const LRCT& area) {
    for (const Shown& shown : layers) {
        if (shown.window.Get() != &window) continue;
        PaintGhost(window, shown.figure.ghost, area);
        Invert(window, shown.figure);
    }
}

void FlashSignal(SignalRec& signal, bool once) {
    if (signal.flags.Has(SignalFlag::Hidden)) return;
    Figure figure = {.penWidth = signal.width};
    for (const SegmentNode& segment : SegmentsOf(signal)) {
        figure.lines.push_back({segment.end1, segment.end2});
    }
    Blink(*signal.circuit, signal.page, std::move(figure), once ? 1 : 3);
}

void FlashDevice(DeviceRec& device) {
    Blink(*device.circuit, device.page, {.frames = {device.body}, .penWidth = kBusLineWidth}, 1);
}

void FlashPin(PinRec& pin) {
    Blink(*pin.device->circuit, pin.device->page, {.lines = {{pin.end1, pin.end2}}}, 1);
}

}  // namespace drawing
