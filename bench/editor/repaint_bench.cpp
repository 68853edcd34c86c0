// What a full repaint of 2,000 wired gates costs over drawing the same figures straight with the
// platform layer.
#include <functional>
#include <vector>

#include "bench/editor/timing.h"
#include "framework/drawing/drawing_state.h"
#include "modules/drawing/rendering/page_painter.h"
#include "modules/drawing/windows/page_view.h"
#include "platform/surface.h"
#include "tests/modules/drawing/support/editor_fixture.h"
#include "tests/modules/drawing/support/wired_design.h"

namespace drawing {
namespace {

// Notes what the painter draws, in the pixels of the page's own window.
class FigureRecorder : public DrawingWindow {
public:
    // The port is kept by reference and must outlive the recorder.
    explicit FigureRecorder(const WinPort& port) : port_(port) {}

    // The blank rectangle over the whole surface stands for clearing the page. The figures follow
    // in the order they were recorded, all with one pen and brush, so changes of either are not
    // part of the straight cost.
    void Replay(platform::Surface& surface) const {
        surface.SetBrush({});
        surface.DrawRect({0, 0, surface.Extent().width, surface.Extent().height});
        surface.SetPen({});
        for (const auto& figure : figures_) figure(surface);
    }

private:
    using Surface = platform::Surface;

    // Points are turned into pixels while recording, which keeps that work out of the replay. A
    // move alone records no figure.
    void WinMoveTo(LPNT point) override { pen_ = port_.ToDevice(point); }
    void WinDrawLine(LPNT end) override {
        const platform::Point to = port_.ToDevice(end);
        // The exchange takes the old pen position as the start and leaves the pen at the end, so a
        // move to A and lines to B and C give A-B and B-C.
        figures_.push_back(
            [from = std::exchange(pen_, to), to](Surface& s) { s.DrawLine(from, to); });
    }
    void WinDrawRect(const LRCT& rect) override {
        figures_.push_back([at = port_.ToDevice(rect)](Surface& s) { s.DrawRect(at); });
    }
    void WINDRAWOVAL(const LRCT& rect) override {
        figures_.push_back([at = port_.ToDevice(rect)](Surface& s) { s.DrawOval(at); });
    }
    void WinDrawArc(const LRCT& rect, LPNT start, LPNT end) override {
        figures_.push_back([at = port_.ToDevice(rect), from = port_.ToDevice(start),
                            to = port_.ToDevice(end)](Surface& s) { s.DrawArc(at, from, to); });
    }
    void WINDRAWPOLYGON(std::span<const LPNT> points) override {
        // The span only borrows the caller's points, so the corners are copied for the replay, as
        // the text is below.
        std::vector<platform::Point> corners;
        for (const LPNT point : points) corners.push_back(port_.ToDevice(point));
        figures_.push_back([corners](Surface& s) { s.DrawPolygon(corners); });
    }
    void WinDrawText(LPNT baseline, std::string_view text) override {
        figures_.push_back([at = port_.ToDevice(baseline), copy = std::string(text)](Surface& s) {
            s.DrawText(at, copy);
        });
    }

    const WinPort& port_;
    platform::Point pen_;
    std::vector<std::function<void(Surface&)>> figures_;
};

// Times a forced repaint of the page, then records the same page once and times the replay onto
// the same port's surface.
TEST_F(EditorTest, Repaint) {
    FillWithWiredGates(Circuit(), PartType("NAND-2"), 2000, 50);
    CentrePage(Circuit(), 1);
    Frame().Menu("Schematic/Reduce To Fit");
    // If part of the used area were out of view, the figures would cover fewer than the 2,000
    // gates.
    ASSERT_EQ(UTLRECTINTERSECT(Page().visibleArea, Page().usedArea), Page().usedArea);

    WinWindow& pane = *Page().drawingWindow;
    // The pane is invalidated anew before each run, uncounted, since an update with nothing
    // invalid would have nothing to paint.
    const double repaint =
        BestMilliseconds([&] { pane.WINRECTINVALIDATE(); }, [&] { pane.WINUPDATEDONOW(); });

    // Fetched after the zoom, as the recorder converts points with this port's scale.
    const WinPort& port = WinCurrentPort(pane);
    FigureRecorder recorder(port);
    DrawCircuitPage(Circuit(), 1, &recorder, Page().visibleArea, RenderMode::Capture);
    const double straight = BestMilliseconds([] {}, [&] { recorder.Replay(*port.Drawable()); });

    Report("repaint_ms", repaint);
    // A repaint of 12 ms against 8 ms straight gives 1.5: half as much again for walking the
    // design and choosing what to draw.
    Report("repaint_ratio", repaint / straight);
    Circuit().flags.Clear(CircuitFlag::NeedsSave);
}

}  // namespace
}  // namespace drawing
