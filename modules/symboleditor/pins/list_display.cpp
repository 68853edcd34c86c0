/*
 * Implements the scrolling, painting and hit testing of a list, while a derived class supplies the
 * row count and draws each row. `topRow_` counts from 0, and each change to it goes through
 * `ScrollToRow`, which keeps it in range, sets the scroll bar and repaints. Resizing takes the
 * same path, as both the range and the number of visible rows depend on the height.
 */
#include "modules/symboleditor/pins/list_display.h"

#include <algorithm>

#include "modules/symboleditor/part/environment.h"

namespace symboleditor {

ListDisplay::ListDisplay(WinWindow& parent, int definitionId)
    : WinWindow(ThisModule(), &parent, EWINLAYER::Document, EWINNAVIGATE::None) {
    if (WINCREATERES(definitionId) != EWINWINDOW::Created) return;
    WINFONTSET({.face = "Courier", .size = 12});
    metrics_ = WINFONTMETRICS();
}

int32_t ListDisplay::RowHeight() const {
    // At least one pixel, so that the divisions by the height hold even when the window was not
    // created and no font was measured.
    return std::max(metrics_.ascent + metrics_.descent, kUnitsPerPixel);
}

int ListDisplay::WholeRows() const {
    return std::max(1, WINRECTCLIENTGET().Height() / RowHeight());
}

// A point above the window counts as the top row.
size_t ListDisplay::RowAt(LPNT point) const {
    return static_cast<size_t>(topRow_ + std::max(0, point.v) / RowHeight());
}

void ListDisplay::ScrollToRow(int row) {
    // With 50 rows of which 20 fit, the last top row is 30. The scroll bar counts from 1, so its
    // range is then 1 to 31.
    const int lastTopRow = std::max(0, RowCount() - WholeRows());
    topRow_ = std::clamp(row, 0, lastTopRow);
    WINSCROLLRANGESET(ScrollBar::Vertical, 1, lastTopRow + 1);
    WINSCROLLPOSSET(ScrollBar::Vertical, topRow_ + 1);
    WINRECTINVALIDATE();
}

void ListDisplay::Reveal(int row) {
    if (row < topRow_ || row >= topRow_ + WholeRows()) ScrollToRow(row);
}

void ListDisplay::DrawRowText(const LRCT& rect, int32_t indent, std::string_view text) {
    // The text is placed by its baseline, which lies the font's descent above the bottom of the
    // row.
    WinDrawText({rect.bottom - metrics_.descent, rect.left + indent}, text);
}

void ListDisplay::WinSize(int32_t /*height*/, int32_t /*width*/) { Refresh(); }

void ListDisplay::WinUpdate(const LRCT& /*area*/) {
    const LRCT client = WINRECTCLIENTGET();
    WINRECTCLEAR(client, Colour::Background);
    LRCT rect{client.top, client.left, client.top + RowHeight(), client.right};
    // Goes on while a row's top is in view, so a row cut off at the bottom is drawn too.
    for (int row = topRow_; row < RowCount() && rect.top < client.bottom; ++row) {
        DrawRow(static_cast<size_t>(row), rect);
        rect = rect.Moved({RowHeight(), 0});
    }
}

void ListDisplay::WINVSCROLL(ScrollAction action, int position) {
    // A page keeps one old row in view: with 20 whole rows it moves by 19.
    const int page = std::max(1, WholeRows() - 1);
    switch (action) {
        case ScrollAction::LineUp: return ScrollToRow(topRow_ - 1);
        case ScrollAction::LineDown: return ScrollToRow(topRow_ + 1);
        case ScrollAction::PageUp: return ScrollToRow(topRow_ - page);
        case ScrollAction::PageDown: return ScrollToRow(topRow_ + page);
        case ScrollAction::Thumb:
        case ScrollAction::ThumbTrack: return ScrollToRow(position - 1);
        case ScrollAction::None: return;
    }
}

void ListDisplay::WinKey(KeyPress key) { WINPARENT()->WinKey(key); }

}  // namespace symboleditor
