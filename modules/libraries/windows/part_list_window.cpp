/*
 * Draws a part list as lines of fixed height and scrolls it by whole rows. The list decides what
 * is shown and selected; the window adds only the top row and the font metrics. Methods here that
 * change either end in Redraw, which brings the top row back into range, so they may set it
 * carelessly. Callers that change the list through List() must call Redraw or RedrawFromTop
 * themselves.
 */
#include "modules/libraries/windows/part_list_window.h"

#include <algorithm>

#include "framework/drawing/font_settings.h"
#include "modules/libraries/lib_io_module.h"
#include "resources/libraries/ids.h"

namespace libraries {
namespace {

constexpr int32_t kTextIndent = 3 * kUnitsPerPixel;

}  // namespace

const WinFont& ListFont() {
    // The setting is read once, at the first call, so a later change of it has no effect on this
    // font.
    static const WinFont font =
        INIGETFONT(EINIFILE::Main, "Libraries", "Font", {.face = "Courier New", .size = 12});
    return font;
}

PartListWindow::PartListWindow(WinWindow& parent)
    : WinWindow(ThisModule(), &parent, parent.WINLAYERGET(), EWINNAVIGATE::None) {}

bool PartListWindow::Create() {
    if (WINCREATERES(res::kPartListWindow) != EWINWINDOW::Created) return false;
    WINFONTSET(ListFont());
    // The metrics belong to the font just set, so the order matters. The minimum height keeps the
    // divisions by lineHeight from dividing by zero.
    metrics_ = WINFONTMETRICS();
    metrics_.lineHeight = std::max(metrics_.lineHeight, kUnitsPerPixel);
    WINSHOW();
    return true;
}

void PartListWindow::ShowLibrary(LibRecord* library) {
    list_.ShowLibrary(library);
    RedrawFromTop();
}

void PartListWindow::Refresh() {
    list_.Refresh();
    Redraw();
}

void PartListWindow::RefreshKeepingTopPart() {
    // The result may be RowCount(), one past the last row, which Redraw clamps.
    topRow_ = list_.Refresh(topRow_);
    Redraw();
}

void PartListWindow::RedrawFromTop() {
    topRow_ = 0;
    Redraw();
}

void PartListWindow::Redraw() {
    // With 30 parts and 10 visible rows the last top row is 20, so a top row of 25 becomes 20.
    // Scroll bar positions count from one, giving a range of 1 to 21.
    const int lastTopRow = std::max(0, list_.RowCount() - VisibleRows());
    topRow_ = std::clamp(topRow_, 0, lastTopRow);
    WINSCROLLRANGESET(ScrollBar::Vertical, 1, lastTopRow + 1);
    WINSCROLLPOSSET(ScrollBar::Vertical, topRow_ + 1);
    WINRECTINVALIDATE();
}

int PartListWindow::VisibleRows() const {
    // Only whole lines count: a height of 100 with lines of 30 gives 3. A window lower than one
    // line still counts as one.
    return std::max(1, WINRECTCLIENTGET().Height() / metrics_.lineHeight);
}

std::optional<int> PartListWindow::RowAt(LPNT point) const {
    if (!WINRECTCLIENTGET().Contains(point)) return std::nullopt;
    const int line = point.v / metrics_.lineHeight;
    // The strip below the last whole line is not drawn, so a click there must not hit a row.
    if (line >= VisibleRows() || !list_.EntryAt(topRow_ + line)) return std::nullopt;
    return topRow_ + line;
}

void PartListWindow::WinUpdate(const LRCT& /*area*/) {
    const LRCT client = WINRECTCLIENTGET();
    WINRECTCLEAR(client, ListFont().backColour);
    LRCT line{0, 0, metrics_.lineHeight, client.right};
    for (int row = topRow_; row < topRow_ + VisibleRows(); ++row) {
        const LibIndexEntry* entry = list_.EntryAt(row);
        if (!entry) break;
        WinDrawText({line.bottom - metrics_.descent, kTextIndent}, entry->name);
        // Inverting comes after the text is drawn, so that text and background are both reversed.
        if (list_.IsSelected(row)) WINRECTINVERT(line);
        line = line.Moved({metrics_.lineHeight, 0});
    }
}

// A taller window may show more rows than remain below the top one, so the top row is clamped
// again.
void PartListWindow::WinSize(int32_t /*height*/, int32_t /*width*/) { Redraw(); }

void PartListWindow::WINVSCROLL(ScrollAction action, int position) {
    // A page keeps one line of the previous view: 10 visible rows move by 9.
    const int page = std::max(1, VisibleRows() - 1);
    switch (action) {
        case ScrollAction::LineUp: --topRow_; break;
        case ScrollAction::LineDown: ++topRow_; break;
        case ScrollAction::PageUp: topRow_ -= page; break;
        case ScrollAction::PageDown: topRow_ += page; break;
        case ScrollAction::Thumb:
        case ScrollAction::ThumbTrack: topRow_ = position - 1; break;
        case ScrollAction::None: return;
    }
    Redraw();
}

void TPartWin::CreateOver(int controlId) {
    // The dialog must have been created already, since the place is read from its control.
    if (Create())
        WINMOVEWITHSCROLLBARS(WINPARENT()->CTLRECTOUTERGET(controlId).Grown(-kUnitsPerPixel));
}

void TPartWin::WINMOUSEDOWN(const MouseEvent& mouse) {
    const auto row = RowAt(mouse.point);
    if (!row || mouse.button != MouseButton::Left) return;
    // Shift is tested first, so Control matters only together with it: Shift alone extends, both
    // toggle one row, and Control alone acts as a plain click.
    if (!mouse.shift) {
        List().SelectOnly(*row);
    } else if (mouse.control) {
        List().Toggle(*row);
    } else {
        List().Extend(*row);
    }
    Redraw();
}

}  // namespace libraries
