// The sheet's life and the properties of the whole sheet.
#include "framework/sheet/sheet.h"

#include <algorithm>

#include "framework/drawing/font_settings.h"
#include "framework/sheet/busy_cursor.h"

namespace {

constexpr std::string_view kSection = "System SpreadSheet";
constexpr int kDefaultFontSize = 12;
constexpr std::string_view kColumnWidthSample = "1234567890";
// What a column that fits its text has to spare.
constexpr int32_t kFitMargin = 200;

}  // namespace

ShtSheet::ShtSheet(TskVornModule* module, WinWindow* parent, int definitionId)
    : WinWindow(module, parent, parent ? parent->WINLAYERGET() : EWINLAYER::Palette,
                EWINNAVIGATE::None) {
    WINCREATERES(definitionId);
}

ShtSheet::~ShtSheet() {
    // Cleared first, so that whatever WinDestroy sets off finds no cell being edited.
    edited_.reset();
    WinDestroy();
}

void ShtSheet::WinCreateDone() {
    WinFont font = WINFONTDEFAULTGET();
    font.size = kDefaultFontSize;
    // Has to come before the strip sizes, which are taken from the default sizes that the font
    // determines.
    SHTSHEETFONTSET(INIGETFONT(EINIFILE::Main, kSection, "Cell Font", font));
    protectedColour_ = INIGETCOLOR(EINIFILE::Main, kSection, "Cell Protected Color", Colour::Blue);
    gridColour_ = INIGETCOLOR(EINIFILE::Main, kSection, "GridLines Color", Colour::Grey);

    rows_.stripSize = rows_.defaultSize;
    columns_.stripSize = columns_.defaultSize / 2;
    WINMOUSEMOVEON();
    const LRCT client = WINRECTCLIENTGET();
    // Named with its class, so that an override in a derived sheet is not called here.
    ShtSheet::WinSize(client.Height(), client.Width());
}

void ShtSheet::WinSize(int32_t height, int32_t width) {
    rows_.windowSize = height;
    columns_.windowSize = width;
    for (const Axis axis : {Axis::Rows, Axis::Columns}) {
        GrowVirtual(axis);
        SetScrollBar(axis);
    }
}

void ShtSheet::SHTMOVE(const LRCT& rect) {
    EditEnd();
    WINMOVEWITHSCROLLBARS(rect);
}

void ShtSheet::SHTSHOW() {
    if (!WINPARENT()) WinFront();
    WINSHOW();
}

void ShtSheet::SHTHIDE() {
    EditEnd();
    WINHIDE();
}

void ShtSheet::SHTSHEETUPDATENOW() {
    EditEnd();
    WINUPDATEDONOW();
}

void ShtSheet::SHTSHEETVIRTSET(bool on) {
    if (on == virtual_) return;
    virtual_ = on;
    EditEnd();
    // Measured after EditEnd, so that what the edit leaves in its cell counts.
    const ShtPair<int> used = SHTSHEETSIZEUSEDGET();
    for (const Axis axis : {Axis::Rows, Axis::Columns}) {
        ScrollTo(axis, 0);
        GrowVirtual(axis);
        // Turning virtual off drops the unused lines at the end, the last one first. With 40 rows
        // and text as far as row 11, used.rows is 12 and rows 39 down to 12 go.
        const int kept = axis == Axis::Rows ? used.rows : used.columns;
        while (!on && Table(axis).Count() > kept) DeleteLines(axis, Table(axis).Count() - 1);
    }
    WINRECTINVALIDATE();
}

void ShtSheet::SHTSHEETGRIDLINESSET(bool on) {
    gridLines_ = on;
    WINRECTINVALIDATE();
}

void ShtSheet::SHTSHEETAXISSWAPSET(bool on) {
    axisSwap_ = on;
    WINRECTINVALIDATE();
}

void ShtSheet::SHTSHEETFONTSET(const WinFont& font) {
    font_ = font;
    WINFONTSET(font_);
    // At least a pixel, since SHTSHEETAUTOSIZE takes a size of 0 to mean that none has been found.
    rows_.defaultSize = std::max(WINFONTMETRICS().lineHeight, kUnitsPerPixel);
    columns_.defaultSize = std::max(WINTEXTWIDTH(kColumnWidthSample), kUnitsPerPixel);
    WINRECTINVALIDATE();
}

ShtPair<bool> ShtSheet::SHTSHEETUSERMOVEOKAYGET() const {
    return {rows_.userMayMove, columns_.userMayMove};
}

void ShtSheet::SHTSHEETUSERMOVEOKAYSET(bool rows, bool columns) {
    rows_.userMayMove = rows;
    columns_.userMayMove = columns;
}

ShtPair<bool> ShtSheet::SHTSHEETUSERSIZEOKAYGET() const {
    return {rows_.userMaySize, columns_.userMaySize};
}

void ShtSheet::SHTSHEETUSERSIZEOKAYSET(bool rows, bool columns) {
    rows_.userMaySize = rows;
    columns_.userMaySize = columns;
}

// Goes by cell texts alone; headings, marks and flags do not make a line count as used.
ShtPair<int> ShtSheet::SHTSHEETSIZEUSEDGET() const {
    ShtPair<int> used;
    for (int row = 0; row < rows_.Count(); ++row) {
        const std::vector<TShtCell>& cells = rows_.Find(row)->cells;
        const auto last = std::find_if(cells.rbegin(), cells.rend(),
                                       [](const TShtCell& cell) { return !cell.text.empty(); });
        if (last == cells.rend()) continue;
        // Rows are visited in order, so the last one with text sets the row count. For the
        // columns, take six cells with text in columns 0 and 3: the backward search stops 2 from
        // the end, and 6 - 2 = 4.
        used = {row + 1, std::max(used.columns, static_cast<int>(cells.rend() - last))};
    }
    return used;
}

void ShtSheet::SHTSHEETDELETE() {
    EditEnd();
    // The count goes with the cells it counted, and dirty_ records the deletion itself. Both are
    // set after EditEnd, which may still change a cell.
    dirtyCells_ = 0;
    dirty_ = true;
    selectionKind_ = ESHTSELECT::None;
    selection_ = {};
    anchor_ = {};
    for (const Axis axis : {Axis::Rows, Axis::Columns}) {
        Table(axis).Clear();
        SetScrollBar(axis);
        GrowVirtual(axis);
    }
    WINRECTINVALIDATE();
}

// The two fixed heading widths are handled first, as they apply to a sheet without cells too.
// After that, a line to be sized starts from its heading under Fit, or from 0 under Default. Fit
// then grows it to the largest of its cells, and a line still at 0 in the end takes the default
// size.
void ShtSheet::SHTSHEETAUTOSIZE(ESHTAUTOSIZE rows, ESHTAUTOSIZE columns,
                                ESHTHEADERSIZE rowHeadings) {
    using enum ESHTAUTOSIZE;
    if (rowHeadings == ESHTHEADERSIZE::HalfColumn) columns_.stripSize = columns_.defaultSize / 2;
    if (rowHeadings == ESHTHEADERSIZE::WholeColumn) columns_.stripSize = columns_.defaultSize;
    if (!HasCells() ||
        (rows == Leave && columns == Leave && rowHeadings == ESHTHEADERSIZE::Leave)) {
        return;
    }
    EditEnd();
    BusyCursor busy(*this);
    // The measuring below uses the window's font, so the sheet's own has to be set.
    WINFONTSET(font_);

    // The room that a text needs, as height and width; none for no text.
    const auto measure = [this](const std::string& text) -> LPNT {
        if (text.empty()) return {};
        const LRCT box =
            WinSizeTextInRect({}, EUTLANCHOR::TopLeft, TextBlockFlag::Transparent, text);
        return {box.Height(), box.Width() + kFitMargin};
    };
    for (TShtRow& column : columns_.Lines()) {
        if (columns != Leave) column.size = columns == Fit ? measure(column.heading.text).h : 0;
    }
    for (TShtRow& row : rows_.Lines()) {
        const LPNT heading = measure(row.heading.text);
        if (rows != Leave) row.size = rows == Fit ? heading.v : 0;
        if (rowHeadings == ESHTHEADERSIZE::Fit) {
            // Takes the larger, so fitting can widen the heading column but does not narrow it.
            columns_.stripSize = std::max(columns_.stripSize, heading.h);
        }
        // A row may hold fewer cells than there are columns, and only those it has can be
        // measured.
        const size_t count = std::min(row.cells.size(), columns_.Lines().size());
        for (size_t i = 0; i < count && (rows == Fit || columns == Fit); ++i) {
            const LPNT needed = measure(row.cells[i].text);
            TShtRow& column = columns_.Lines()[i];
            if (rows == Fit) row.size = std::max(row.size, needed.v);
            // With a heading 700 wide and a widest cell of 1100, the column starts at 900 and ends
            // at 1300, kFitMargin included.
            if (columns == Fit) column.size = std::max(column.size, needed.h);
        }
        busy.Spin();
    }
    for (const Axis axis : {Axis::Rows, Axis::Columns}) {
        for (TShtRow& line : Table(axis).Lines()) {
            // Catches the lines reset to 0 and, under Fit, those without any text.
            if (line.size == 0) line.size = Table(axis).defaultSize;
        }
        SetScrollBar(axis);
    }
    WINRECTINVALIDATE();
}
