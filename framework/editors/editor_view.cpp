// How an editor lays out, scrolls and paints its rows.
#include <algorithm>

#include "core/util/system_attributes.h"
#include "framework/editors/editor.h"

namespace {

Colour SystemColour(EUTLATTR attribute) { return ColourFromRgb(UtlSystemColorGet(attribute)); }

}  // namespace

// textArea_ has to be set before Reflow, because its width decides where rows wrap. The right and
// bottom margins are negated so that those edges move inwards.
void EdtEditor::WinSize(int32_t height, int32_t width) {
    clientArea_ = {0, 0, height, width};
    textArea_ = WINPIXELADJUSTRECT(PixelMapping::Plain, clientArea_, margins_.left, margins_.top,
                                   -margins_.right, -margins_.bottom);
    Reflow();
}

// The store takes a width of 0 to mean no wrapping. The display is refreshed afterwards because
// the number of rows may have changed.
void EdtEditor::Reflow() {
    store_.EdtReflow(wraps_ ? textArea_.Width() : 0);
    ShowChange();
}

// Limits topRow_ first, since the text may now have fewer rows and both the caret and the scroll
// range are worked out from topRow_.
void EdtEditor::ShowChange() {
    topRow_ = std::min(topRow_, store_.LastRow());
    WINRECTINVALIDATE();
    EdtCaretShow();
    EdtScrollRangeUpdate();
}

// A selection that stays the same causes no repaint. The view is not scrolled here, even if the
// caret is outside it.
void EdtEditor::EdtSelect(EdtPosition caret, bool extend) {
    if (!store_.Select(caret, extend)) return;
    WINRECTINVALIDATE();
    EdtCaretShow();
}

// At least 1, because EdtHitTest and PageStep divide by it.
int32_t EdtEditor::LineHeight() { return std::max(WINFONTMETRICS().lineHeight, 1); }

// Rows above topRow_ get a position above the text area. With the area's top at 4, topRow_ 3 and a
// line height of 10, row 5 starts at 24.
int32_t EdtEditor::RowTop(int row) { return textArea_.top + (row - topRow_) * LineHeight(); }

void EdtEditor::EdtCaretShow() {
    if (readOnly_) return WINCARETOFF();
    const EdtPosition caret = store_.EdtCaretGet();
    const std::string_view before = store_.EdtRowText(caret.row).substr(0, caret.column);
    // The caret stands on the baseline: the top of the next row less the descent.
    WINCARETON(
        {RowTop(caret.row + 1) - WINFONTMETRICS().descent, textArea_.left + WINTEXTWIDTH(before)});
}

// A point outside the text area is first brought to its bottom, top or right edge. A point to the
// left gives a negative h, which ends at column 0.
EdtPosition EdtEditor::EdtHitTest(LPNT point) {
    const int32_t v = std::max(std::min(point.v, textArea_.bottom), textArea_.top) - textArea_.top;
    const int32_t h = std::min(point.h, textArea_.right) - textArea_.left;
    const int row = topRow_ + v / LineHeight();
    // Below the text, the clamp gives the end of the last row, whatever the column.
    if (row > store_.LastRow()) return store_.EdtPosClamp({row, 0});

    const std::string_view text = store_.EdtRowText(row);
    const auto widthOf = [&](int count) { return WINTEXTWIDTH(text.substr(0, count)); };
    int before = 0;
    int after = store_.EdtRowLength(row);
    // Bisects on measured widths. With characters 8 wide and h at 21, it ends between columns 2
    // and 3.
    while (after - before > 1) {
        const int middle = (before + after) / 2;
        (widthOf(middle) < h ? before : after) = middle;
    }
    // Takes the nearer side of the character. In that example the middle is at 20, so 21 gives
    // column 3 and 19 gives column 2.
    return {row, h < (widthOf(before) + widthOf(after)) / 2 ? before : after};
}

// One row less than fits, so that a row of the old page stays in view. A height of 100 and a line
// height of 16 give 6 rows and a step of 5.
int EdtEditor::PageStep() { return std::max(textArea_.Height() / LineHeight() - 1, 1); }

int EdtEditor::EdtPageUpRow(int row) { return std::max(row - PageStep(), 0); }

int EdtEditor::EdtPageDownRow(int row) { return std::min(row + PageStep(), store_.LastRow()); }

// With room for two rows or more, a page step is the distance from the top row to the bottom one.
int EdtEditor::RowsBelowTop() { return textArea_.Height() < 2 * LineHeight() ? 0 : PageStep(); }

// Normally the top row that puts the last row at the bottom. If the view is already further down,
// that place stays allowed: with last row 20, 5 rows below the top and topRow_ 18, this gives 18
// and not 15.
int EdtEditor::HighestTopRow() { return std::max(store_.LastRow() - RowsBelowTop(), topRow_); }

// Callers may pass a row outside the text, such as -1 for a line up from the first row; it is
// limited here.
void EdtEditor::EdtScrollTo(int row) {
    row = std::clamp(row, 0, HighestTopRow());
    if (row == topRow_) return;
    topRow_ = row;
    ShowChange();
}

void EdtEditor::EdtScrollRangeUpdate() {
    WINSCROLLRANGESET(ScrollBar::Vertical, 0, hasScrollBar_ ? HighestTopRow() : 0);
    if (hasScrollBar_) WINSCROLLPOSSET(ScrollBar::Vertical, topRow_);
}

void EdtEditor::WINVSCROLL(ScrollAction action, int position) {
    switch (action) {
        case ScrollAction::LineUp: return EdtScrollTo(topRow_ - 1);
        case ScrollAction::LineDown: return EdtScrollTo(topRow_ + 1);
        case ScrollAction::PageUp: return EdtScrollTo(EdtPageUpRow(topRow_));
        case ScrollAction::PageDown: return EdtScrollTo(EdtPageDownRow(topRow_));
        // The scroll range is set in rows, so the thumb's position is a row number.
        case ScrollAction::Thumb:
        case ScrollAction::ThumbTrack: return EdtScrollTo(position);
        case ScrollAction::None: return;
    }
}

void EdtEditor::WinUpdate(const LRCT& area) {
    const Colour background = WINTOOLGET().backColour;
    // One pixel more on each side, so that rows touching the edge of the area are painted too.
    const LRCT all = WINPIXELADJUSTRECT(PixelMapping::Port, area, -1, -1, 1, 1);
    WINRECTCLEAR(all, background);
    for (int row = topRow_; row <= store_.LastRow() && RowTop(row) <= all.bottom; ++row) {
        if (RowTop(row + 1) >= all.top) EdtUpdateRow(row);
    }
    // A row that is only partly in view stops at the margin.
    const LRCT below = {textArea_.bottom, all.left, all.bottom, all.right};
    if (followsCaret_ && !below.IsEmpty()) WINRECTCLEAR(below, background);
}

// Draws the whole row plainly, then draws the selected part again on top in the highlight colours.
void EdtEditor::EdtUpdateRow(int row) {
    const std::string_view text = store_.EdtRowText(row);
    const FontMetrics metrics = WINFONTMETRICS();
    const int32_t baseline = RowTop(row) + metrics.leading + metrics.ascent;
    WinDrawText({baseline, textArea_.left}, text);

    // Positions compare by row and then by column, which cuts the selection to this row. A
    // selection from {2, 5} to {4, 3} covers row 3 from end to end; on row 5 the start lies after
    // the end and nothing is highlighted.
    const EdtPosition start = std::max(store_.SelectionStart(), {row, 0});
    const EdtPosition end = std::min(store_.SelectionEnd(), {row, store_.EdtRowLength(row)});
    if (start >= end) return;
    const WinFont plain = WINFONTGET();
    WinFont highlighted = plain;
    highlighted.textColour = SystemColour(EUTLATTR::HighlightTextColor);
    highlighted.backColour = SystemColour(EUTLATTR::HighlightColor);
    highlighted.opaque = true;
    WINFONTSET(highlighted);
    WinDrawText({baseline, textArea_.left + WINTEXTWIDTH(text.substr(0, start.column))},
                text.substr(start.column, end.column - start.column));
    // The next row is drawn with the window's font as it stands, so the plain one must be put
    // back.
    WINFONTSET(plain);
}
