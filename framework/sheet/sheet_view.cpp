// Drawing and scrolling.
#include <algorithm>
#include <cstdlib>

#include "framework/drawing/tool_scope.h"
#include "framework/sheet/sheet.h"

namespace {

// Calls `visit(index, extent)` for each line of the table that shows between two positions.
template <typename Visit>
void ForEachVisible(const TShtTable& table, int32_t from, int32_t to, Visit visit) {
    int32_t start = table.stripSize;
    for (int i = table.TopIndexGet(); i < table.Count() && start < to; ++i) {
        const ShtExtent extent{start, start + table.Find(i)->size};
        if (extent.end > from) visit(i, extent);
        start = extent.end;
    }
}

LRCT RectOf(ShtExtent rows, ShtExtent columns) {
    return {rows.start, columns.start, rows.end, columns.end};
}

EUTLANCHOR AnchorOf(ESHTCELLALIGN align) {
    switch (align) {
        case ESHTCELLALIGN::Left: return EUTLANCHOR::TopLeft;
        case ESHTCELLALIGN::Centre: return EUTLANCHOR::TopCentre;
        case ESHTCELLALIGN::Right: break;
    }
    return EUTLANCHOR::TopRight;
}

}  // namespace

std::optional<LRCT> ShtSheet::CellRect(int row, int column) const {
    const std::optional<ShtExtent> down = rows_.ExtentOf(row);
    const std::optional<ShtExtent> across = columns_.ExtentOf(column);
    if (!down || !across) return std::nullopt;
    return RectOf(*down, *across);
}

void ShtSheet::CellInvalidate(const ShtRange& range) {
    const LRCT rect =
        RectOf(rows_.ExtentOf(range.top, range.bottom), columns_.ExtentOf(range.left, range.right));
    if (!rect.IsEmpty()) WINRECTINVALIDATE(rect);
}

void ShtSheet::InvalidateLines(Axis axis, int first, int last) {
    CellInvalidate(axis == Axis::Rows ? ShtRange{first, kHeadings, last, kLast}
                                      : ShtRange{kHeadings, first, kLast, last});
}

void ShtSheet::InvalidateHeadings(Axis axis, int first, int last) {
    CellInvalidate(axis == Axis::Rows ? ShtRange{first, kHeadings, last, kHeadings}
                                      : ShtRange{kHeadings, first, kHeadings, last});
}

void ShtSheet::WinUpdate(const LRCT& area) {
    WINRECTCLEAR(area, Colour::Background);
    DrawBorder({0, 0, rows_.stripSize, columns_.stripSize});
    DrawHeadings(Axis::Rows, area);
    DrawHeadings(Axis::Columns, area);
    DrawCells(area);
    WINFONTSET(font_);
}

void ShtSheet::DrawHeadings(Axis axis, const LRCT& area) {
    const bool rows = axis == Axis::Rows;
    const ShtExtent strip{0, rows ? columns_.stripSize : rows_.stripSize};
    if ((rows ? area.left : area.top) >= strip.end) return;

    WinFont font = font_;
    font.style.Set(FontStyle::Bold, !font.style.Has(FontStyle::Bold));
    const bool wholeLines = selectionKind_ == ESHTSELECT::All ||
                            selectionKind_ == (rows ? ESHTSELECT::Rows : ESHTSELECT::Columns);
    const int first = rows ? selection_.top : selection_.left;
    const int last = rows ? selection_.bottom : selection_.right;
    const auto draw = [&](int index, ShtExtent extent) {
        TShtCell heading = Table(axis).Find(index)->heading;
        heading.align = ESHTCELLALIGN::Centre;
        if (heading.text.empty()) heading.text = std::to_string(index);
        DrawCell(heading, rows ? RectOf(extent, strip) : RectOf(strip, extent), font,
                 wholeLines && index >= first && index <= last);
    };
    ForEachVisible(Table(axis), rows ? area.top : area.left, rows ? area.bottom : area.right, draw);
}

void ShtSheet::DrawCells(const LRCT& area) {
    WINTOOL tool = WINTOOLGET();
    tool.foreColour = gridColour_;
    const WinToolScope gridPen(*this, tool);
    ForEachVisible(rows_, area.top, area.bottom, [&](int row, ShtExtent down) {
        ForEachVisible(columns_, area.left, area.right, [&](int column, ShtExtent across) {
            const bool selected = row >= selection_.top && row <= selection_.bottom &&
                                  column >= selection_.left && column <= selection_.right;
            DrawCell(SHTCELLGET(row, column), RectOf(down, across), font_, selected);
        });
    });
}

void ShtSheet::DrawCell(const TShtCell& cell, const LRCT& rect, const WinFont& font,
                        bool highlighted) {
    if (!cell.text.empty()) {
        WinFont textFont = font;
        if (cell.isProtected) textFont.textColour = protectedColour_;
        WINFONTSET(textFont);
        WINCLIPSET(rect);
        const EUTLANCHOR anchor = AnchorOf(cell.align);
        WinDrawTextInRect(UTLRECTANCHORTOPNT(rect, anchor), anchor, TextBlockFlag::Transparent,
                          cell.text);
        WINCLIPSET(std::nullopt);
    }
    if (cell.mark.character != 0) {
        WinFont markFont = font;
        markFont.size = font.size * 3 / 4;
        markFont.textColour = cell.mark.colour;
        WINFONTSET(markFont);
        const std::string_view mark(&cell.mark.character, 1);
        const FontMetrics metrics = WINFONTMETRICS();
        WinDrawText(
            {rect.top + metrics.leading + metrics.ascent, rect.right - WINTEXTWIDTH(mark) * 3 / 2},
            mark);
    }
    DrawBorder(rect);
    if (highlighted) WINRECTINVERT(rect);
}

void ShtSheet::DrawBorder(const LRCT& rect) {
    if (!gridLines_) return;
    const LPNT corner{rect.bottom - kUnitsPerPixel, rect.right - kUnitsPerPixel};
    WinMoveTo({corner.v, rect.left});
    WinDrawLine(corner);
    WinDrawLine({rect.top, corner.h});
}

void ShtSheet::SetScrollBar(Axis axis) {
    const ScrollBar bar = axis == Axis::Rows ? ScrollBar::Vertical : ScrollBar::Horizontal;
    WINSCROLLRANGESET(bar, 0, Table(axis).ScrollMaximum());
    WINSCROLLPOSSET(bar, Table(axis).TopIndexGet());
}

void ShtSheet::WINVSCROLL(ScrollAction action, int position) {
    Scroll(Axis::Rows, action, position);
}

void ShtSheet::WINHSCROLL(ScrollAction action, int position) {
    Scroll(Axis::Columns, action, position);
}

void ShtSheet::Scroll(Axis axis, ScrollAction action, int position) {
    const TShtTable& table = Table(axis);
    const int top = table.TopIndexGet();
    switch (action) {
        case ScrollAction::LineUp: return ScrollTo(axis, top - 1);
        case ScrollAction::LineDown: return ScrollTo(axis, top + 1);
        case ScrollAction::PageUp:
            return ScrollTo(axis, table.OverflowBackward(top, 100).value_or(0));
        case ScrollAction::PageDown:
            return ScrollTo(axis, table.OverflowForward(top, 100).value_or(top));
        case ScrollAction::Thumb: return ScrollTo(axis, position);
        // The sheet moves when the thumb is let go.
        case ScrollAction::ThumbTrack:
        case ScrollAction::None: return;
    }
}

void ShtSheet::ScrollTo(Axis axis, int first) {
    TShtTable& table = Table(axis);
    first = std::clamp(first, 0, table.ScrollMaximum());
    if (first == table.TopIndexGet()) return;
    // An open editor would be left standing over another cell.
    EditEnd();
    // The pixels that are moved must be up to date; only the strip they uncover is drawn anew.
    WINUPDATEDONOW();
    const int top = table.TopIndexGet();
    int64_t distance = 0;
    for (int i = std::min(first, top); i < std::max(first, top); ++i)
        distance += table.Find(i)->size;
    if (first > top) distance = -distance;
    table.TopSet(first);
    const bool rows = axis == Axis::Rows;
    const LRCT lines = rows ? LRCT{rows_.stripSize, 0, rows_.windowSize, columns_.windowSize}
                            : LRCT{0, columns_.stripSize, rows_.windowSize, columns_.windowSize};
    if (std::abs(distance) < table.windowSize - table.stripSize) {
        const auto shift = static_cast<int32_t>(distance);
        WINRECTSCROLL(lines, rows ? 0 : shift, rows ? shift : 0);
    } else {
        InvalidateLines(axis, first, kLast);
    }
    SetScrollBar(axis);
    GrowVirtual(axis);
}

bool ShtSheet::SHTCELLSHOW(int row, int column, ESHTCELLSHOW rowPlace, ESHTCELLSHOW columnPlace) {
    if (!HasCells()) return false;
    EditEnd();
    ShowLine(Axis::Rows, row, rowPlace);
    ShowLine(Axis::Columns, column, columnPlace);
    return true;
}

void ShtSheet::ShowLine(Axis axis, int index, ESHTCELLSHOW place) {
    TShtTable& table = Table(axis);
    if (place == ESHTCELLSHOW::Leave) return;
    const int top = table.TopIndexGet();
    if (index >= top && index < table.OverflowForward(top, 100).value_or(table.Count())) return;
    if (!table.FindOrMake(index)) return;

    const std::optional<int> above = table.OverflowBackward(index, 100);
    int first = index;
    if (place == ESHTCELLSHOW::Centre) first = (index + above.value_or(0) + 1) / 2;
    if (place == ESHTCELLSHOW::Last) first = above ? *above + 1 : 0;
    ScrollTo(axis, std::min(first, index));
}

void ShtSheet::GrowVirtual(Axis axis) {
    if (!virtual_) return;
    const TShtTable& table = Table(axis);
    int32_t room = 2 * (table.windowSize - table.stripSize);
    for (int i = table.TopIndexGet(); i < table.Count() && room > 0; ++i) {
        room -= table.Find(i)->size;
    }
    if (room > 0) AddLine(axis, table.Count() + room / table.defaultSize);
}
