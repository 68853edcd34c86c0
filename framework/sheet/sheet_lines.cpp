// Whole rows and columns, and sorting.
#include <algorithm>

#include "core/strings/number_order.h"
#include "framework/sheet/busy_cursor.h"
#include "framework/sheet/sheet.h"

namespace {

// Gives a missing line the same shared empty cell treatment as SHTCELLGET, so the heading getters
// need no null case.
const TShtCell& HeadingOf(const TShtRow* line) {
    static const TShtCell kEmpty;
    return line ? line->heading : kEmpty;
}

// The first differing column decides. Cells a shorter row lacks count as empty text, so a row with
// only "a" equals one with "a" and an empty cell, and comes after one with "a" and "b".
bool CellsComeFirst(const TShtRow& a, const TShtRow& b) {
    const auto text = [](const TShtRow& row, size_t i) {
        return i < row.cells.size() ? std::string_view(row.cells[i].text) : std::string_view();
    };
    for (size_t i = 0; i < std::max(a.cells.size(), b.cells.size()); ++i) {
        const std::weak_ordering order = ShtTextCompare(text(a, i), text(b, i));
        if (std::is_neq(order)) return std::is_lt(order);
    }
    return false;
}

bool HeadingComesFirst(const TShtRow& a, const TShtRow& b) {
    return std::is_lt(ShtTextCompare(a.heading.text, b.heading.text));
}

}  // namespace

std::weak_ordering ShtTextCompare(std::string_view a, std::string_view b) {
    // Empty text sorts behind all other text: true <=> false is greater when only a is empty, and
    // two empty texts are equal.
    if (a.empty() || b.empty()) return a.empty() <=> b.empty();
    return CompareWithNumbers(a, b);
}

void ShtSheet::SHTSHEETSORT(ESHTSORT key) {
    EditEnd();
    // The selection is held by index and would point at other rows after the sort.
    SelectNothing();
    const BusyCursor busy(*this);
    // Rows that compare equal come out in the reverse of their order.
    std::ranges::reverse(rows_.Lines());
    // The sort must be stable to keep the reversal above: equal rows A, B are turned into B, A and
    // stay that way. Sorting again by the same key turns them back.
    std::ranges::stable_sort(rows_.Lines(),
                             key == ESHTSORT::ByCells ? CellsComeFirst : HeadingComesFirst);
    WINRECTINVALIDATE();
    SHTCELLSHOW(0, 0, ESHTCELLSHOW::First, ESHTCELLSHOW::First);
    dirty_ = true;
}

// First and last selected index, both inclusive. For a block of cells, these are the rows or
// columns it spans.
std::optional<std::pair<int, int>> ShtSheet::SelectedLines(Axis axis) const {
    const std::optional<ShtRange> range = SHTSHEETSELECTGET();
    if (!range) return std::nullopt;
    return axis == Axis::Rows ? std::pair{range->top, range->bottom}
                              : std::pair{range->left, range->right};
}

bool ShtSheet::AddLine(Axis axis, int index) {
    EditEnd();
    TShtTable& table = Table(axis);
    const int former = table.Count();
    // With kSelected the new line goes before the first selected one, or to the end if nothing is
    // selected.
    if (index == kSelected) index = SelectedLines(axis).value_or(std::pair{former, former}).first;
    if (!table.Insert(index)) return false;
    if (axis == Axis::Columns) {
        for (TShtRow& row : rows_.Lines()) {
            // Rows too short to reach the new column need no entry, as their missing cells read as
            // empty. With a new column 2, a row of 5 cells gets an empty one at 2 and its old 2 to
            // 4 become 3 to 5; a row of 2 cells stays as it is.
            if (index < std::ssize(row.cells)) row.cells.emplace(row.cells.begin() + index);
        }
    }
    // If the index lies past the former end, the redraw starts at that end: at 4, not 7, for a
    // line inserted at 7 into 4 lines.
    InvalidateLines(axis, std::min(index, former), kLast);
    SetScrollBar(axis);
    dirty_ = true;
    return true;
}

bool ShtSheet::DeleteLines(Axis axis, int index) {
    EditEnd();
    int count = 1;
    if (index == kSelected) {
        const auto selected = SelectedLines(axis);
        // Nothing selected counts as success, with nothing deleted.
        if (!selected) return true;
        index = selected->first;
        count = selected->second - index + 1;
    }
    for (; count > 0; --count) {
        // The index stays the same because the lines behind close up: deleting 3 to 5 removes
        // index 3 three times.
        if (!Table(axis).Delete(index)) return false;
        if (axis == Axis::Rows) continue;
        for (TShtRow& row : rows_.Lines()) {
            if (index < std::ssize(row.cells)) row.cells.erase(row.cells.begin() + index);
        }
    }
    InvalidateLines(axis, index - 1, kLast);
    SetScrollBar(axis);
    dirty_ = true;
    return true;
}

void ShtSheet::MoveLine(Axis axis, int from, int to) {
    if (from == to) return;
    EditEnd();
    SelectNothing();
    Table(axis).Move(from, to);
    if (axis == Axis::Columns) {
        // A row carries its cells along when the table moves it, but a column's cells are spread
        // over all rows and have to be moved in each.
        for (TShtRow& row : rows_.Lines()) ShtMoveCell(row.cells, from, to);
    }
    // Lines before the lower of the two indices keep their places and need no redraw.
    InvalidateLines(axis, std::min(from, to), kLast);
    SetScrollBar(axis);
    dirty_ = true;
}

// Returns the heading of a line, making the line if it is missing. Only growth causes a redraw and
// a new scroll bar range, starting at the former end.
TShtCell* ShtSheet::MakeHeading(Axis axis, int index) {
    const int former = Table(axis).Count();
    TShtRow* line = Table(axis).FindOrMake(index);
    if (!line) return nullptr;
    if (index >= former) {
        InvalidateLines(axis, former, kLast);
        SetScrollBar(axis);
    }
    return &Table(axis).Find(index)->heading;
}

bool ShtSheet::SetHeading(Axis axis, int index, std::string_view text, void* data) {
    // Copied before the table can grow, since the text may belong to a heading that growth would
    // move.
    std::string copy(text);
    dirty_ = true;
    TShtCell* heading = MakeHeading(axis, index);
    if (!heading) return false;
    heading->text = std::move(copy);
    heading->data = data;
    InvalidateHeadings(axis, index, index);
    return true;
}

bool ShtSheet::SHTROWADD(int row) { return AddLine(Axis::Rows, row); }

bool ShtSheet::SHTROWDEL(int row) { return DeleteLines(Axis::Rows, row); }

void ShtSheet::SHTROWMOVE(int from, int to) { MoveLine(Axis::Rows, from, to); }

const TShtCell& ShtSheet::SHTROWHEADINGGET(int row) const { return HeadingOf(rows_.Find(row)); }

bool ShtSheet::SHTROWHEADINGSET(int row, std::string_view text, void* data) {
    return SetHeading(Axis::Rows, row, text, data);
}

// Setting flags on a row that does not exist yet creates it. False means the row could not be
// made.
bool ShtSheet::SHTROWFLAGSSET(int row, uint16_t flags) {
    TShtCell* heading = MakeHeading(Axis::Rows, row);
    if (heading) heading->flags = flags;
    return heading != nullptr;
}

bool ShtSheet::SHTCOLADD(int column) { return AddLine(Axis::Columns, column); }

bool ShtSheet::SHTCOLDEL(int column) { return DeleteLines(Axis::Columns, column); }

void ShtSheet::SHTCOLMOVE(int from, int to) { MoveLine(Axis::Columns, from, to); }

const TShtCell& ShtSheet::SHTCOLHEADINGGET(int column) const {
    return HeadingOf(columns_.Find(column));
}

bool ShtSheet::SHTCOLHEADINGSET(int column, std::string_view text, void* data) {
    return SetHeading(Axis::Columns, column, text, data);
}

bool ShtSheet::SHTCOLFLAGSSET(int column, uint16_t flags) {
    TShtCell* heading = MakeHeading(Axis::Columns, column);
    if (heading) heading->flags = flags;
    return heading != nullptr;
}
