/*
 * Draws the rows' names and lets the mouse select rows, open their menu or information, and drag
 * the selection to another place. A press on a row notes its height and starts following the
 * mouse, a move becomes a drag once it passes a small threshold, and the release ends the
 * following and drops the selected rows. The line drawn during a drag and the drop itself both get
 * their place from EdgeNearest, so the rows land where the line was.
 */
#include "modules/timing/view/name_pane.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "modules/timing/dialogs/info_dialogs.h"
#include "modules/timing/module/settings.h"
#include "modules/timing/rows/display_list.h"
#include "modules/timing/view/commands.h"
#include "modules/timing/view/timing_window.h"

namespace timing {
namespace {

constexpr int kLeastNameWidth = 30;
constexpr int kNameMargins = 6;
constexpr int kDragThreshold = 3;

}  // namespace

TimingNameChild::TimingNameChild(TimingParent& frame)
    : TimingDrawName(frame, Settings().colours.labelBackground) {}

int TimingNameChild::WidthNeeded() {
    PixelCanvas canvas(*this);
    canvas.Font(Settings().nameFont, Settings().colours.labelText);
    int widest = kLeastNameWidth;
    for (const auto& row : timing_.rows) {
        // Zero means not yet measured. The width is kept with the row, so a change of name or font
        // has to set it back to zero.
        if (row->nameWidth == 0) row->nameWidth = canvas.TextWidth(row->name);
        widest = std::max(widest, row->nameWidth);
    }
    return widest + kNameMargins;
}

void TimingNameChild::Paint(PixelCanvas& canvas, const DiagramView& view) {
    const int width = frame_.NameWidth();
    DrawNames(canvas, timing_, view, 0, width);
    for (const TDISPSIG* row : view.RowsInArea(timing_)) {
        const int bottom = view.Baseline(*row) + kBandDrop;
        if (row->selected) canvas.Invert({bottom - kLineSpace, 0, bottom, width - 1});
    }
    if (dragY_) {
        canvas.InvertingPen(PenKind::Solid);
        canvas.Across(EdgeNearest(*dragY_), 0, width);
    }
}

int TimingNameChild::EdgeNearest(int y) const {
    constexpr int kFirstEdge = kScaleSpace + kBandDrop;
    // Counts from the first row in view to the end of the list, not just to the bottom of the
    // pane. Ten rows with three scrolled off give seven.
    const int rowsInView = static_cast<int>(timing_.rows.size()) - timing_.tracePos / kLineSpace;
    // Adding half a line rounds to the nearest edge: 1.6 lines below the first edge gives the
    // second edge after it. Heights above the first edge end up on it.
    const int edge = std::min((y - kFirstEdge + kLineSpace / 2) / kLineSpace, rowsInView);
    return kFirstEdge + std::max(edge, 0) * kLineSpace;
}

TDISPSIG* TimingNameChild::HitRow(const MouseEvent& mouse) const {
    const int y = ToPixels(mouse.point.v);
    return y > kScaleSpace + kBandDrop ? DispSigAtY(timing_, y) : nullptr;
}

void TimingNameChild::WINMOUSEDOWN(const MouseEvent& mouse) {
    if (mouse.button == MouseButton::Middle) return;
    TDISPSIG* row = HitRow(mouse);
    if (!row) {
        if (mouse.button == MouseButton::Left) frame_.DeselectAll();
        return;
    }
    // A plain press on a row that is already selected keeps the whole selection, so that several
    // rows can be dragged together.
    if (!mouse.shift && !row->selected) SelectAllRows(timing_, false);
    // With Shift the row is toggled; without it, it ends up selected.
    row->selected = !mouse.shift || !row->selected;
    frame_.RepaintPanes();

    if (mouse.button == MouseButton::Right) {
        const std::optional<LPNT> onScreen = WINTRANSLATEPNT(nullptr, mouse.point);
        if (onScreen) SignalPopUp(frame_, *row, *onScreen);
    } else if (row->selected) {
        pressedY_ = ToPixels(mouse.point.v);
        FollowMouse(true);
    }
}

void TimingNameChild::WinMouseMove(const MouseEvent& mouse) {
    const int y = ToPixels(mouse.point.v);
    // The threshold counts only until the drag begins. After that, coming back to the starting
    // point still moves the line.
    if (!pressedY_ || (!dragY_ && std::abs(y - *pressedY_) <= kDragThreshold)) return;
    dragY_ = y;
    WINRECTINVALIDATE();
}

void TimingNameChild::WinMouseUp(const MouseEvent& mouse) {
    if (!pressedY_ || mouse.button != MouseButton::Left) return;
    // The release counts as a last move, so the drop uses the place where the button came up.
    WinMouseMove(mouse);
    FollowMouse(false);
    pressedY_.reset();
    // Clearing dragY_ before the repaint takes the line away too. A click without a drag leaves it
    // empty and moves nothing.
    if (const std::optional<int> y = std::exchange(dragY_, std::nullopt)) {
        DropSelectedDispSigs(timing_, EdgeNearest(*y));
        NumberRows(timing_);
        frame_.RepaintPanes();
    }
}

void TimingNameChild::WINMOUSEDBL(const MouseEvent& mouse) {
    TDISPSIG* row = HitRow(mouse);
    if (row && mouse.button == MouseButton::Left) ShowSignalInfo(frame_, *row);
}

}  // namespace timing
