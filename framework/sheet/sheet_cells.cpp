// Reading and writing cells, one at a time and in bulk.
#include <utility>

#include "framework/sheet/busy_cursor.h"
#include "framework/sheet/sheet.h"
#include "platform/application.h"

namespace {

// Fill writes many cells with this and invalidates the whole range once at the end, instead of
// once per cell.
constexpr ShtRedraw kNoRedraw{ESHTCELLUPDATE::None};

// Stores the value and tells whether it differed from the old one. The comparison has to come
// first, because the move overwrites the field.
template <typename T>
bool Assign(T& field, T value) {
    const bool changes = field != value;
    field = std::move(value);
    return changes;
}

}  // namespace

// A row holds cells only up to the highest column it has needed, so it can be shorter than the
// column table. Anything outside it reads as one shared empty cell, which lets callers use the
// result without a test. The reference into a row lasts only until that row's cells are resized or
// moved.
const TShtCell& ShtSheet::SHTCELLGET(int row, int column) const {
    static const TShtCell kEmpty;
    const TShtRow* line = rows_.Find(row);
    if (!line || column < 0 || column >= std::ssize(line->cells)) return kEmpty;
    return line->cells[static_cast<size_t>(column)];
}

TShtCell* ShtSheet::FindCell(int row, int column) {
    TShtRow* line = rows_.Find(row);
    if (!line || column < 0 || column >= std::ssize(line->cells)) return nullptr;
    return &line->cells[static_cast<size_t>(column)];
}

// Grows the sheet until the cell exists. Both headings are made first, so the row and column
// tables cover the position before the row's own cells are extended: writing column 5 in a row of
// 2 cells resizes it to 6. Null means that one of the headings could not be made.
TShtCell* ShtSheet::MakeCell(int row, int column) {
    if (!MakeHeading(Axis::Rows, row) || !MakeHeading(Axis::Columns, column)) return nullptr;
    std::vector<TShtCell>& cells = rows_.Find(row)->cells;
    if (column >= std::ssize(cells)) cells.resize(static_cast<size_t>(column) + 1);
    return FindCell(row, column);
}

// The shared path of the setters that redraw. The result tells whether the cell exists, not
// whether its content changed.
bool ShtSheet::ChangeCell(int row, int column, ShtRedraw redraw,
                          const std::function<bool(TShtCell&)>& change) {
    // Only an edit of this very cell is ended, and before the lookup, so that the pointer is taken
    // after whatever EditEnd does.
    if (edited_ == Position{row, column}) EditEnd();
    TShtCell* cell = MakeCell(row, column);
    if (!cell) return false;
    // The change stands on the left of the test because it must run even when no redraw is wanted.
    if (change(*cell) && redraw.update != ESHTCELLUPDATE::None) {
        CellInvalidate({row, column, row, column});
    }
    ShowLine(Axis::Rows, row, redraw.row);
    ShowLine(Axis::Columns, column, redraw.column);
    if (redraw.update == ESHTCELLUPDATE::Now) SHTSHEETUPDATENOW();
    return true;
}

// Every change of a dirty flag has to pass through here to keep dirtyCells_ right. The count moves
// only when the flag flips, so marking a cell dirty twice adds 1, not 2.
void ShtSheet::SetDirty(TShtCell& cell, bool dirty) {
    if (Assign(cell.dirty, dirty)) dirtyCells_ += dirty ? 1 : -1;
}

bool ShtSheet::SHTCELLSET(int row, int column, std::string_view text, void* data,
                          ShtRedraw redraw) {
    // The text may be another cell's, which growing the sheet would move.
    std::string copy(text);
    // The cell becomes dirty even if the text is the same, but only a different text causes a
    // redraw; new data alone does not. Moving the copy out is possible because ChangeCell runs the
    // change at most once.
    return ChangeCell(row, column, redraw, [&](TShtCell& cell) {
        SetDirty(cell, true);
        cell.data = data;
        return Assign(cell.text, std::move(copy));
    });
}

bool ShtSheet::SHTCELLMARKSET(int row, int column, ShtMark mark, ShtRedraw redraw) {
    return ChangeCell(row, column, redraw, [&](TShtCell& cell) { return Assign(cell.mark, mark); });
}

bool ShtSheet::SHTCELLMARKCLEAR(int row, int column, ShtRedraw redraw) {
    return SHTCELLMARKSET(row, column, {}, redraw);
}

void ShtSheet::SHTCELLDIRTYSET(int row, int column, bool on) {
    if (TShtCell* cell = MakeCell(row, column)) SetDirty(*cell, on);
}

bool ShtSheet::SHTCELLMULTILINEGET(int row, int column) const {
    return SHTCELLGET(row, column).multiLine;
}

// Creates the cell if need be, so even switching the flag off can grow the sheet. It bypasses
// ChangeCell and therefore neither ends an edit nor redraws.
void ShtSheet::SHTCELLMULTILINESET(int row, int column, bool on) {
    if (TShtCell* cell = MakeCell(row, column)) cell->multiLine = on;
}

bool ShtSheet::SHTCELLPROTECTGET(int row, int column) const {
    return SHTCELLGET(row, column).isProtected;
}

void ShtSheet::SHTCELLPROTECTSET(int row, int column, bool on) {
    ChangeCell(row, column, {}, [&](TShtCell& cell) { return Assign(cell.isProtected, on); });
}

ESHTCELLALIGN ShtSheet::SHTCELLALIGNGET(int row, int column) const {
    return SHTCELLGET(row, column).align;
}

void ShtSheet::SHTCELLALIGNSET(int row, int column, ESHTCELLALIGN align) {
    ChangeCell(row, column, {}, [&](TShtCell& cell) { return Assign(cell.align, align); });
}

void ShtSheet::SHTCELLFLAGSSET(int row, int column, uint16_t flags) {
    if (TShtCell* cell = MakeCell(row, column)) cell->flags = flags;
}

// Serves cells and headings alike. Data, flags, alignment and protection stay as they were.
void ShtSheet::Erase(TShtCell& cell) {
    SetDirty(cell, true);
    cell.text.clear();
    cell.mark = {};
}

// A callback may change the sheet, so the bulk changes look up each cell afresh.
void ShtSheet::ClearCells(const ShtRange& range) {
    BusyCursor busy(*this);
    bool goOn = true;
    for (int row = range.top; row <= range.bottom && goOn; ++row) {
        for (int column = range.left; column <= range.right && goOn; ++column) {
            TShtCell* cell = FindCell(row, column);
            // Cells that were never made are passed over rather than created, so clearing does not
            // grow the sheet. Neither they nor protected cells reach the callback.
            if (!cell || cell->isProtected) continue;
            Erase(*cell);
            // A false answer stops both loops, but the cell just erased stays erased.
            // SHTPROGCELLCHANGEDONE is still called and learns whether the run was complete.
            goOn = SHTPROGCELLCHANGE(row, column);
        }
        busy.Spin();
    }
    SHTPROGCELLCHANGEDONE(goOn);
    CellInvalidate(range);
}

bool ShtSheet::SHTSHEETCLEAR(bool selectionOnly, bool headingsToo) {
    EditEnd();
    // For an empty sheet the last indices are -1, so the loops over this range do nothing and the
    // result is still true. Only a missing selection gives false.
    const std::optional<ShtRange> range =
        selectionOnly ? SHTSHEETSELECTGET()
                      : ShtRange{0, 0, rows_.Count() - 1, columns_.Count() - 1};
    if (!range) return false;
    const auto clearHeadings = [this](Axis axis, int first, int last) {
        for (int i = first; i <= last; ++i) {
            if (TShtRow* line = Table(axis).Find(i)) Erase(line->heading);
        }
        InvalidateHeadings(axis, first, last);
    };
    if (headingsToo) {
        clearHeadings(Axis::Columns, range->left, range->right);
        clearHeadings(Axis::Rows, range->top, range->bottom);
    }
    ClearCells(*range);
    return true;
}

void ShtSheet::SHTROWCLEAR(int row) {
    EditEnd();
    if (rows_.Find(row)) ClearCells({row, 0, row, columns_.Count() - 1});
}

void ShtSheet::SHTCOLCLEAR(int column) {
    EditEnd();
    // Needs no test that the column exists, since FindCell returns null for a column outside a row
    // and ClearCells skips it.
    ClearCells({0, column, rows_.Count() - 1, column});
}

void ShtSheet::SHTSHEETFILLDOWN(bool headingsToo) { Fill(Axis::Rows, headingsToo); }

void ShtSheet::SHTSHEETFILLRIGHT(bool headingsToo) { Fill(Axis::Columns, headingsToo); }

// Copies the text of the first selected line into the others, one run at a time. Filling down over
// rows 2 to 5 and columns 1 to 3 puts the text of (2, 1) into (3, 1), (4, 1) and (5, 1), then goes
// on with column 2.
void ShtSheet::Fill(Axis along, bool headingsToo) {
    const std::optional<ShtRange> range = SHTSHEETSELECTGET();
    if (!range || !HasCells()) return;
    if (virtual_ && selectionKind_ != ESHTSELECT::Cells) return platform::Beep();
    EditEnd();
    BusyCursor busy(*this);

    const bool down = along == Axis::Rows;
    const auto [first, last] = *SelectedLines(along);
    const auto [firstRun, lastRun] = *SelectedLines(down ? Axis::Columns : Axis::Rows);
    // Turns a run and a place along it into row and column, so that one loop serves both
    // directions.
    const auto at = [down](int run, int i) { return down ? Position{i, run} : Position{run, i}; };
    bool goOn = true;
    for (int run = firstRun; run <= lastRun && goOn; ++run) {
        // A copy, because the writes and callbacks below may change or move the source cell.
        const std::string source = SHTCELLGET(at(run, first).row, at(run, first).column).text;
        for (int i = first + 1; i <= last && goOn; ++i) {
            const auto [row, column] = at(run, i);
            const TShtCell& cell = SHTCELLGET(row, column);
            if (cell.isProtected) continue;
            // The target keeps its own data and takes only the text. The data pointer is read
            // before the call, as SHTCELLSET may resize the row and invalidate the reference.
            SHTCELLSET(row, column, source, cell.data, kNoRedraw);
            goOn = SHTPROGCELLCHANGE(row, column);
        }
        busy.Spin();
    }
    SHTPROGCELLCHANGEDONE(goOn);
    CellInvalidate(*range);

    if (!goOn || !headingsToo) return;
    // The condition also fetches the line, so the loop ends after the last selected line or at the
    // first one that is not found.
    for (int i = first + 1; TShtRow* line = i <= last ? Table(along).Find(i) : nullptr; ++i) {
        line->heading.text = Table(along).Find(first)->heading.text;
        SetDirty(line->heading, true);
    }
    InvalidateHeadings(along, first, last);
}
