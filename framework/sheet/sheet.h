// A window of rows and columns of text cells, with headings, a selection, in-place editing and
// exchange as tab-separated text. Modules derive from it to hear of the user's changes.
//
// Rows and columns count from 0. Reading a cell that does not exist gives empty values; writing
// one makes it, with the rows and columns up to it.
#pragma once

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/sheet/sheet_table.h"
#include "framework/windows/win_window.h"

enum class ESHTSELECT { None, Cells, Columns, Rows, All };
enum class ESHTSORT { ByCells, ByHeadings };
enum class ESHTAUTOSIZE { Leave, Default, Fit };
// For the width of the column that holds the row headings.
enum class ESHTHEADERSIZE { Leave, HalfColumn, WholeColumn, Fit };
enum class ESHTCELLUPDATE { None, Invalidate, Now };
// Where a cell that is out of view is scrolled to.
enum class ESHTCELLSHOW { Leave, First, Centre, Last };

// One value for the rows and one for the columns.
template <typename T>
struct ShtPair {
    T rows = {};
    T columns = {};

    friend bool operator==(const ShtPair&, const ShtPair&) = default;
};

// Cells, with all four bounds included.
struct ShtRange {
    int top = 0;
    int left = 0;
    int bottom = -1;
    int right = -1;

    friend bool operator==(const ShtRange&, const ShtRange&) = default;
};

// What happens on screen after a cell is written.
struct ShtRedraw {
    ESHTCELLUPDATE update = ESHTCELLUPDATE::Invalidate;
    ESHTCELLSHOW row = ESHTCELLSHOW::Leave;
    ESHTCELLSHOW column = ESHTCELLSHOW::Leave;
};

// The order of sorting: numbers by value, other characters by their codes, empty texts last.
std::weak_ordering ShtTextCompare(std::string_view a, std::string_view b);

class ShtSheet : public WinWindow {
public:
    // For adding and deleting rows and columns: those of the selection.
    static constexpr int kSelected = -1;

    // The window is made from the module's definition. Ask SHTINITED whether that worked.
    ShtSheet(TskVornModule* module, WinWindow* parent, int definitionId);
    ~ShtSheet() override;

    bool SHTINITED() const { return WinIsCreated(); }
    void SHTMOVE(const LRCT& rect);
    void SHTSHOW();
    void SHTHIDE();

    // The sheet as a whole

    // A virtual sheet keeps adding rows and columns to fill twice its window.
    bool SHTSHEETVIRTGET() const { return virtual_; }
    void SHTSHEETVIRTSET(bool on);
    bool SHTSHEETGRIDLINESGET() const { return gridLines_; }
    void SHTSHEETGRIDLINESSET(bool on);
    // Kept for the owner; the layout does not depend on it.
    bool SHTSHEETAXISSWAPGET() const { return axisSwap_; }
    void SHTSHEETAXISSWAPSET(bool on);
    // Rows and columns that exist keep their sizes.
    const WinFont& SHTSHEETFONTGET() const { return font_; }
    void SHTSHEETFONTSET(const WinFont& font);
    ShtPair<bool> SHTSHEETUSERMOVEOKAYGET() const;
    void SHTSHEETUSERMOVEOKAYSET(bool rows, bool columns);
    ShtPair<bool> SHTSHEETUSERSIZEOKAYGET() const;
    void SHTSHEETUSERSIZEOKAYSET(bool rows, bool columns);
    ShtPair<int> SHTSHEETSIZEGET() const { return {rows_.Count(), columns_.Count()}; }
    // As far as the cells that hold text reach.
    ShtPair<int> SHTSHEETSIZEUSEDGET() const;
    void SHTSHEETDELETE();
    // Removes texts and marks, but not from protected cells. False if there is no selection to
    // clear.
    bool SHTSHEETCLEAR(bool selectionOnly, bool headingsToo);
    void SHTSHEETFILLDOWN(bool headingsToo);
    void SHTSHEETFILLRIGHT(bool headingsToo);
    void SHTSHEETSORT(ESHTSORT key);
    void SHTSHEETAUTOSIZE(ESHTAUTOSIZE rows, ESHTAUTOSIZE columns, ESHTHEADERSIZE rowHeadings);
    // Also true while any cell is dirty.
    bool SHTSHEETDIRTYGET() const { return dirty_ || dirtyCells_ > 0; }
    void SHTSHEETDIRTYSET(bool dirty) { dirty_ = dirty; }
    // A protected sheet refuses the user's edits, not the program's.
    bool SHTSHEETPROTECTGET() const { return protected_; }
    void SHTSHEETPROTECTSET(bool on) { protected_ = on; }
    void SHTSHEETUPDATENOW();

    // Selection

    ESHTSELECT SelectionKind() const { return selectionKind_; }
    // Limited to the rows and columns that exist. Nothing if nothing is selected.
    std::optional<ShtRange> SHTSHEETSELECTGET() const;
    // The first cell becomes the anchor. True if extending to the second changed the selection.
    bool SHTSHEETSELECTSET(ESHTSELECT kind, int row1, int column1, int row2, int column2);
    // Steps through the selected cells row by row, starting from (-1, -1).
    bool SHTSHEETSELECTNEXT(int& row, int& column) const;

    // Text exchange: tabs between cells, a carriage return after each row

    // Nothing if the text would be longer than 64000 bytes.
    std::optional<std::string> SHTSHEETTOBUFFER(bool selectionOnly);
    // Without `grow`, fields beyond the last row or column are skipped. False if there is no
    // selection to paste at.
    bool SHTSHEETFROMBUFFER(std::string_view text, bool atSelection, bool grow);
    void SHTSHEETCUT();
    void SHTSHEETCOPY();
    bool SHTSHEETPASTE();

    // Rows and columns. Adding at kSelected without a selection appends.

    bool SHTROWADD(int row);
    bool SHTROWDEL(int row);
    void SHTROWCLEAR(int row);
    void SHTROWMOVE(int from, int to);
    const TShtCell& SHTROWHEADINGGET(int row) const;
    bool SHTROWHEADINGSET(int row, std::string_view text, void* data = nullptr);
    uint16_t SHTROWFLAGSGET(int row) const { return SHTROWHEADINGGET(row).flags; }
    bool SHTROWFLAGSSET(int row, uint16_t flags);

    bool SHTCOLADD(int column);
    bool SHTCOLDEL(int column);
    void SHTCOLCLEAR(int column);
    void SHTCOLMOVE(int from, int to);
    const TShtCell& SHTCOLHEADINGGET(int column) const;
    bool SHTCOLHEADINGSET(int column, std::string_view text, void* data = nullptr);
    uint16_t SHTCOLFLAGSGET(int column) const { return SHTCOLHEADINGGET(column).flags; }
    bool SHTCOLFLAGSSET(int column, uint16_t flags);

    // Cells. References last until the sheet next changes.

    const TShtCell& SHTCELLGET(int row, int column) const;
    bool SHTCELLSET(int row, int column, std::string_view text, void* data = nullptr,
                    ShtRedraw redraw = {});
    // False for a sheet without cells.
    bool SHTCELLSHOW(int row, int column, ESHTCELLSHOW rowPlace, ESHTCELLSHOW columnPlace);
    ShtMark SHTCELLMARKGET(int row, int column) const { return SHTCELLGET(row, column).mark; }
    bool SHTCELLMARKSET(int row, int column, ShtMark mark, ShtRedraw redraw = {});
    bool SHTCELLMARKCLEAR(int row, int column, ShtRedraw redraw = {});
    bool SHTCELLDIRTYGET(int row, int column) const { return SHTCELLGET(row, column).dirty; }
    void SHTCELLDIRTYSET(int row, int column, bool on);
    bool SHTCELLMULTILINEGET(int row, int column) const;
    void SHTCELLMULTILINESET(int row, int column, bool on);
    bool SHTCELLPROTECTGET(int row, int column) const;
    void SHTCELLPROTECTSET(int row, int column, bool on);
    ESHTCELLALIGN SHTCELLALIGNGET(int row, int column) const;
    void SHTCELLALIGNSET(int row, int column, ESHTCELLALIGN align);
    uint16_t SHTCELLFLAGSGET(int row, int column) const { return SHTCELLGET(row, column).flags; }
    void SHTCELLFLAGSSET(int row, int column, uint16_t flags);
    // In the window. Nothing if the cell is scrolled out of it.
    std::optional<LRCT> CellRect(int row, int column) const;

protected:
    // A click changed the selection.
    virtual void SHTUSERSELECT() {}
    // The user's edit has been stored. Return false to keep the selection on this cell.
    virtual bool SHTUSERCELLCHANGE(int /*row*/, int /*column*/) { return true; }
    // -1 stands for a heading, or for beyond the end.
    virtual void SHTUSERRIGHTMOUSEDOWN(int /*row*/, int /*column*/) {}
    virtual void SHTUSERRIGHTMOUSEUP(int /*row*/, int /*column*/) {}
    // After each row or column that a drag moved, and once after the last.
    virtual void SHTUSERROWMOVE(int /*from*/, int /*to*/) {}
    virtual void SHTUSERROWMOVEDONE() {}
    virtual void SHTUSERCOLMOVE(int /*from*/, int /*to*/) {}
    virtual void SHTUSERCOLMOVEDONE() {}
    // A paste, fill or clear changed this cell. Return false to stop it there.
    virtual bool SHTPROGCELLCHANGE(int /*row*/, int /*column*/) { return true; }
    virtual void SHTPROGCELLCHANGEDONE(bool /*completed*/) {}

    void WinCreateDone() override;
    void WinSize(int32_t height, int32_t width) override;
    void WinUpdate(const LRCT& area) override;
    void WINVSCROLL(ScrollAction action, int position) override;
    void WINHSCROLL(ScrollAction action, int position) override;
    void WINMOUSEDOWN(const MouseEvent& mouse) override;
    void WinMouseUp(const MouseEvent& mouse) override;
    void WINMOUSEDBL(const MouseEvent& mouse) override;
    void WinMouseMove(const MouseEvent& mouse) override;
    void WinKey(KeyPress key) override;
    void WINIDLEEXPIRY() override;
    void WinEditTextInRectDone(int id, const InPlaceResult& result) override;

private:
    enum class Axis { Rows, Columns };
    class BusyCursor;

    struct Position {
        int row = 0;
        int column = 0;

        friend bool operator==(Position, Position) = default;
    };

    struct Drag {
        Axis axis = Axis::Rows;
        bool moves = false;  // else it sizes
        int index = 0;       // the line being sized
        ShtExtent limits;
        int32_t position = 0;
        bool feedbackDrawn = false;
        bool dropsAfter = false;
    };

    // In a range to invalidate: to the end of the sheet, and from the headings on.
    static constexpr int kLast = TShtTable::kMaxCount;
    static constexpr int kHeadings = -1;

    TShtTable& Table(Axis axis) { return axis == Axis::Rows ? rows_ : columns_; }
    bool HasCells() const { return rows_.Count() > 0 && columns_.Count() > 0; }

    // sheet_view.cpp
    void CellInvalidate(const ShtRange& range);
    void InvalidateLines(Axis axis, int first, int last);
    void InvalidateHeadings(Axis axis, int first, int last);
    void DrawHeadings(Axis axis, const LRCT& area);
    void DrawCells(const LRCT& area);
    void DrawCell(const TShtCell& cell, const LRCT& rect, const WinFont& font, bool highlighted);
    void DrawBorder(const LRCT& rect);
    void SetScrollBar(Axis axis);
    void Scroll(Axis axis, ScrollAction action, int position);
    void ScrollTo(Axis axis, int first);
    void ShowLine(Axis axis, int index, ESHTCELLSHOW place);
    void GrowVirtual(Axis axis);

    // sheet_cells.cpp
    TShtCell* FindCell(int row, int column);
    TShtCell* MakeCell(int row, int column);
    // The change returns whether the cell needs drawing again.
    bool ChangeCell(int row, int column, ShtRedraw redraw,
                    const std::function<bool(TShtCell&)>& change);
    void SetDirty(TShtCell& cell, bool dirty);
    void Erase(TShtCell& cell);
    void ClearCells(const ShtRange& range);
    void Fill(Axis along, bool headingsToo);

    // sheet_selection.cpp
    bool CellSelect(ESHTSELECT kind, Position at, bool extend);
    void SelectNothing() { CellSelect(ESHTSELECT::None, {}, false); }
    std::optional<Position> SelectedCell() const;
    void SelectionMove(int rowsDown, int columnsRight);

    // sheet_lines.cpp
    std::optional<std::pair<int, int>> SelectedLines(Axis axis) const;
    bool AddLine(Axis axis, int index);
    bool DeleteLines(Axis axis, int index);
    void MoveLine(Axis axis, int from, int to);
    TShtCell* MakeHeading(Axis axis, int index);
    bool SetHeading(Axis axis, int index, std::string_view text, void* data);

    // sheet_text.cpp
    bool CopySelection();
    void EditRequest();
    void EditStart();
    void EditEnd();

    // sheet_input.cpp
    bool PressHeading(Axis axis, const ShtHit& hit, bool extend, int32_t position);
    void ToggleFeedback();
    void DropLines(Axis axis, int32_t position);

    TShtTable rows_;
    TShtTable columns_;
    WinFont font_;
    Colour protectedColour_ = Colour::Blue;
    Colour gridColour_ = Colour::Grey;
    bool virtual_ = false;
    bool gridLines_ = true;
    bool axisSwap_ = false;
    bool protected_ = false;
    bool dirty_ = false;
    int64_t dirtyCells_ = 0;

    ESHTSELECT selectionKind_ = ESHTSELECT::None;
    ShtRange selection_;  // whole rows and columns run from kHeadings to kLast
    Position anchor_;
    bool editPending_ = false;
    std::optional<Position> edited_;
    std::optional<Drag> drag_;
};
