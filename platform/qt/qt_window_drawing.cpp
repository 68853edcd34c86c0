// What a window shows: updates, scrolled pixels, the caret and the cursor.
#include <QCursor>
#include <QPixmap>
#include <utility>

#include "platform/qt/conversions.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/repainting.h"
#include "platform/qt/sketch.h"
#include "platform/qt/sketch_cache.h"

namespace platform {
namespace {

// Clipping to a ragged region costs more than drawing a little extra.
constexpr int kMostInvalidRects = 64;

Qt::CursorShape ShapeOf(StockCursor cursor) {
    switch (cursor) {
        case StockCursor::Arrow: break;
        case StockCursor::Text: return Qt::IBeamCursor;
        case StockCursor::Cross: return Qt::CrossCursor;
        case StockCursor::Busy: return Qt::WaitCursor;
        case StockCursor::ResizeHorizontal: return Qt::SplitHCursor;
        case StockCursor::ResizeVertical: return Qt::SplitVCursor;
        case StockCursor::Move: return Qt::SizeAllCursor;
        case StockCursor::Hidden: return Qt::BlankCursor;
    }
    return Qt::ArrowCursor;
}

}  // namespace

// The area is clipped to the client, and no area means the whole client. Whatever lies outside is
// dropped here, so an empty result schedules nothing.
void QtWindow::Invalidate(const std::optional<Rect>& area) {
    const QRect whole({}, ToQt(ClientSize()));
    const QRect rect = area ? ToQt(*area) & whole : whole;
    if (rect.isEmpty()) return;
    invalid_ += rect;
    if (invalid_.rectCount() > kMostInvalidRects) invalid_ = invalid_.boundingRect();
    ScheduleRepaint(*this);
}

void QtWindow::InvalidateWithChildren() {
    Invalidate();
    for (QtWindow* child : children_) child->InvalidateWithChildren();
}

// Outside an update event there is no region and everything counts as needing drawing. During one,
// a rectangle that merely touches the bounding box but none of the region's parts is refused.
bool QtWindow::NeedsUpdate(const Rect& area) const {
    const std::optional<QRegion>& region = surface_.UpdateRegion();
    return !region || region->intersects(ToQt(area));
}

void QtWindow::SendUpdate() {
    // An update under way blocks a second one, which a nested event loop in the handler could
    // otherwise start. What was invalidated meanwhile stays in invalid_ and is scheduled again at
    // the end.
    if (invalid_.isEmpty() || !IsVisible() || surface_.UpdateRegion()) return;
    // Emptied before the event goes out, so that areas the handler invalidates are collected
    // afresh and not lost. Clipped again because the client may have shrunk since they were noted.
    const QRegion region = std::exchange(invalid_, {}) & QRect({}, ToQt(ClientSize()));
    if (region.isEmpty()) return;
    const WindowRef self = this;
    surface_.SetUpdateRegion(region);
    Send({.type = EventType::Update, .area = FromQt(region.boundingRect())});
    // The handler may have destroyed this window, so no member may be touched before this test.
    if (!self) return;
    surface_.SetUpdateRegion(std::nullopt);
    if (!invalid_.isEmpty()) ScheduleRepaint(*this);
}

void QtWindow::UpdateNow() {
    // A copy of references, since handlers can close or add children during the walk, or destroy
    // this window itself.
    const std::vector<WindowRef> children(children_.begin(), children_.end());
    SendUpdate();
    for (const WindowRef& child : children) {
        if (child) child->UpdateNow();
    }
}

void QtWindow::ShowChanges() { client_->update(surface_.TakeChanges()); }

void QtWindow::ScrollPixels(const Rect& area, int dx, int dy) {
    const QRect within = ToQt(area) & QRect({}, ToQt(ClientSize()));
    if (within.isEmpty() || (dx == 0 && dy == 0)) return;
    surface_.Scroll(within, {dx, dy});
    // Pixels that were already waiting to be drawn are wrong in their new place too.
    invalid_ += (invalid_ & within).translated(dx, dy) & within;
    // The uncovered strip has no valid source. With rows 0 to 99 and dy = -10, the moved area ends
    // at row 89 and rows 90 to 99 become invalid.
    invalid_ += QRegion(within) - within.translated(dx, dy);
    ScheduleRepaint(*this);
}

void QtWindow::ShowCaret(Point onBaseline) {
    const FontMetrics font = surface_.Metrics();
    // Without a height of its own the caret spans the font. For baseline 20, ascent 12 and descent
    // 4 it is 16 high and starts at 20 + 4 - 16 = 8.
    const int height = caretSize_.height > 0 ? caretSize_.height : font.ascent + font.descent;
    client_->SetCaret(
        {onBaseline.x, onBaseline.y + font.descent - height, qMax(caretSize_.width, 1), height});
}

void QtWindow::HideCaret() { client_->SetCaret({}); }

void QtWindow::SetCursor(StockCursor cursor) {
    // Forgotten so that a later call with the same sketch sets it again instead of taking it for
    // the current one.
    cursorSketch_.clear();
    if (client_->cursor().shape() != ShapeOf(cursor)) client_->setCursor(ShapeOf(cursor));
}

void QtWindow::SetCursor(std::string_view sketch) {
    if (sketch.empty()) {
        SetCursor(StockCursor::Arrow);
    } else if (sketch != cursorSketch_) {
        cursorSketch_ = sketch;
        const QPoint hotSpot = SketchHotSpot(sketch);
        const QPixmap picture = QPixmap::fromImage(CachedSketch(sketch, ScreenPixelRatio()));
        client_->setCursor(QCursor(picture, hotSpot.x(), hotSpot.y()));
    }
}

}  // namespace platform
