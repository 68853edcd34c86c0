/*
 * Stretches a band between start_ and end_ and hands it to the derived tool. LPRect tracks both
 * points, and its MouseUp calls Create and then Finish. CreateShape turns the band into a new
 * shape, and Marquee into a selection. The release does not move end_: Create works with the point
 * of the last MouseMove.
 */
#include "modules/symboleditor/tools/drag_out_tools.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/shapes/arc_shape.h"
#include "modules/symboleditor/shapes/box_shapes.h"
#include "modules/symboleditor/shapes/line_shape.h"

namespace symboleditor {
namespace {

// Both sides take the longer run, and each keeps its own direction: a run of v -30, h 50 becomes
// -50, 50. A run of zero counts as positive.
LPNT Squared(LPNT start, LPNT end) {
    const LPNT run = end - start;
    const int32_t side = std::max(std::abs(run.v), std::abs(run.h));
    return start + LPNT{run.v < 0 ? -side : side, run.h < 0 ? -side : side};
}

// The quarter of an ellipse that runs clockwise from `start` to `end`.
std::unique_ptr<TGShape> QuarterArc(LPNT start, LPNT end, const WINTOOL& tool) {
    const LPNT run = end - start;
    // The arc leaves the start horizontally if both runs have the same sign, and vertically
    // otherwise. From 0, 0 to v 20, h 40 the centre is v 20, h 0, and the ellipse spans v 0 to 40
    // and h -40 to 40: the start is its top and the end its rightmost point.
    const bool startsLevel = (run.h > 0) == (run.v > 0);
    const LPNT centre = startsLevel ? LPNT{end.v, start.h} : LPNT{start.v, end.h};
    const LRCT ellipse = LRCT::Spanning(centre - run, centre + run);
    return std::make_unique<ArcShape>(ellipse, end, start, tool);
}

}  // namespace

void LPRect::MouseDown(const MouseEvent& mouse) { start_ = end_ = Snapped(mouse.point, mouse); }

void LPRect::MouseMove(const MouseEvent& mouse) {
    const LPNT end = Snapped(mouse.shift ? Squared(start_, mouse.point) : mouse.point, mouse);
    // Control may have been held at the press and let go since; the start then moves onto the grid
    // as well.
    start_ = Snapped(start_, mouse);
    if (std::exchange(end_, end) != end) FeedbackChanged();
}

void LPRect::MouseUp(const MouseEvent& mouse) {
    Create(mouse);
    Finish();
}

std::unique_ptr<TGShape> CreateShape::BandShape() const {
    const WINTOOL& tool = canvas_.Attributes();
    const LRCT band = LRCT::Spanning(start_, end_);
    // A level or upright line has an empty band but is still a line, so it needs just two
    // different points. The other kinds need an area.
    if (kind_ == ToolKind::Line ? start_ == end_ : band.IsEmpty()) return nullptr;
    switch (kind_) {
        case ToolKind::Line: return std::make_unique<LineShape>(start_, end_, tool);
        case ToolKind::RoundedRect: return std::make_unique<RoundedRectShape>(band, tool);
        case ToolKind::Oval: return std::make_unique<OvalShape>(band, tool);
        case ToolKind::Arc: return QuarterArc(start_, end_, tool);
        default: return std::make_unique<RectShape>(band, tool);
    }
}

void CreateShape::DrawFeedback() const {
    // Create places what the same BandShape builds, so the result matches the feedback.
    if (const auto shape = BandShape()) shape->Draw(canvas_, DrawPurpose::Feedback);
}

void CreateShape::Create(const MouseEvent& /*release*/) {
    if (auto shape = BandShape()) Place(std::move(shape));
}

// The event made here has no Control, so the band starts on the grid.
Marquee::Marquee(TEditWin& canvas, LPNT from) : LPRect(canvas) { MouseDown({.point = from}); }

void Marquee::DrawFeedback() const {
    const LRCT band = LRCT::Spanning(start_, end_);
    if (!band.IsEmpty()) RectShape(band, {}).Draw(canvas_, DrawPurpose::Feedback);
}

void Marquee::Create(const MouseEvent& release) {
    SymbolDrawing& drawing = canvas_.Drawing();
    // This happens even if the band is empty, so a plain click beside the shapes clears the
    // selection.
    if (!release.shift) drawing.DeselectAll();
    const LRCT band = LRCT::Spanning(start_, end_);
    for (const auto& shape : drawing.Shapes()) {
        if (shape->InMarquee(canvas_, band, release.control)) drawing.Select(*shape);
    }
}

}  // namespace symboleditor
