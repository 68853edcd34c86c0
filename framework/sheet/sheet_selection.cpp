/*
 * Holds the selection as a kind, a range and an anchor, and answers questions about it. The
 * changes made here go through CellSelect, which redraws the old and the new range. The stored
 * range may contain the markers kHeadings and kLast, so code that needs real indices asks
 * SHTSHEETSELECTGET, which clamps them.
 */
#include <algorithm>

#include "framework/sheet/sheet.h"

bool ShtSheet::CellSelect(ESHTSELECT kind, Position at, bool extend) {
    if (!HasCells()) kind = ESHTSELECT::None;
    if (kind == ESHTSELECT::Rows) at.column = 0;
    if (kind == ESHTSELECT::Columns) at.row = 0;
    // Extending keeps the old anchor as the fixed corner: from anchor (5, 2) to (3, 4) gives rows
    // 3 to 5 and columns 2 to 4.
    const Position anchor = extend ? anchor_ : at;
    ShtRange range{std::min(anchor.row, at.row), std::min(anchor.column, at.column),
                   std::max(anchor.row, at.row), std::max(anchor.column, at.column)};
    if (kind == ESHTSELECT::Rows || kind == ESHTSELECT::All) {
        // Whole rows run to kLast rather than to the present last column, so the selection need
        // not change when columns are added.
        range.left = kHeadings;
        range.right = kLast;
    }
    if (kind == ESHTSELECT::Columns || kind == ESHTSELECT::All) {
        range.top = kHeadings;
        range.bottom = kLast;
    }
    if (kind == ESHTSELECT::None) range = {};
    if (range == selection_) return false;

    CellInvalidate(selection_);
    CellInvalidate(range);
    selectionKind_ = kind;
    selection_ = range;
    // None and All leave the anchor alone, so a later extension still starts from the last real
    // one.
    if (kind != ESHTSELECT::None && kind != ESHTSELECT::All) anchor_ = anchor;
    return true;
}

std::optional<ShtRange> ShtSheet::SHTSHEETSELECTGET() const {
    if (selectionKind_ == ESHTSELECT::None) return std::nullopt;
    return ShtRange{rows_.Clamp(selection_.top), columns_.Clamp(selection_.left),
                    rows_.Clamp(selection_.bottom), columns_.Clamp(selection_.right)};
}

bool ShtSheet::SHTSHEETSELECTSET(ESHTSELECT kind, int row1, int column1, int row2, int column2) {
    EditEnd();
    // The first call sets the anchor at one corner, the second extends from there to the other.
    CellSelect(kind, {rows_.Clamp(row1), columns_.Clamp(column1)}, false);
    return CellSelect(kind, {rows_.Clamp(row2), columns_.Clamp(column2)}, true);
}

// Steps through the selection row by row. For rows 2 to 3 and columns 1 to 2, starting from (-1,
// -1), it gives (2, 1), (2, 2), (3, 1), (3, 2) and then false.
bool ShtSheet::SHTSHEETSELECTNEXT(int& row, int& column) const {
    const std::optional<ShtRange> range = SHTSHEETSELECTGET();
    if (!range) return false;
    column = std::max(column + 1, range->left);
    if (column > range->right) {
        column = range->left;
        ++row;
    }
    row = std::max(row, range->top);
    return row <= range->bottom;
}

std::optional<ShtSheet::Position> ShtSheet::SelectedCell() const {
    if (selectionKind_ != ESHTSELECT::Cells || selection_.top != selection_.bottom ||
        selection_.left != selection_.right) {
        return std::nullopt;
    }
    return Position{selection_.top, selection_.left};
}

void ShtSheet::SelectionMove(int rowsDown, int columnsRight) {
    const std::optional<Position> from = SelectedCell();
    if (!from) return;
    const int row = rows_.Clamp(from->row + rowsDown);
    const int column = columns_.Clamp(from->column + columnsRight);
    // Only a direction that moves is scrolled to the centre; the other stays as it is.
    const auto place = [](int step) { return step ? ESHTCELLSHOW::Centre : ESHTCELLSHOW::Leave; };
    SHTCELLSHOW(row, column, place(rowsDown), place(columnsRight));
    SHTSHEETSELECTSET(ESHTSELECT::Cells, row, column, row, column);
}
