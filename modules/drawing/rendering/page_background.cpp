/*
 * Draws what lies behind the circuit: the surround outside the sheet, the zone grid with its
 * border and labels, and the outlines and numbers of the printed pages. Zone positions are worked
 * out once per axis when the zone painter is built, and grid lines, ticks and labels all read
 * those lists, so they agree with each other. The grid goes down before the border, and the
 * printed pages come last. The render mode decides which parts appear, and a capture gets none.
 */
#include "modules/drawing/rendering/page_background.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/rendering/style_scope.h"
#include "modules/drawing/style/colours.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/windows/page_view.h"

namespace drawing {
namespace {

constexpr int32_t kPixel = kUnitsPerPixel;
constexpr int kSmallestOwnBorderFont = 7;

// One direction of the zone grid.
struct Axis {
    int32_t low;  // The edges of the sheet.
    int32_t high;
    int32_t band;  // The border's thickness; 0 without a border.
    // Distance from the starting edge to the first major line; 0 stands for one whole pitch.
    int64_t originOffset;
    // Must not be 0, because the walk along the axis would never advance.
    int64_t pitch;  // Negative when zones count from the far edge.
};

// Positions along one axis: horizontal ones for columns, vertical ones for rows.
struct AxisMarks {
    std::vector<int32_t> major;
    std::vector<int32_t> minor;
    std::vector<int32_t> labels;
};

// The marks do not depend on the view, so that a scrolled window matches a repainted one.
AxisMarks MarkAxis(const Axis& axis, int subdivisions) {
    // Take a sheet from 0 to 1000 without a border, with pitch 400, no offset and 2 subdivisions.
    // The first major line is at 400, labelled at 200. The next, at 800, is not below 1000 - 200
    // and becomes a minor mark. The minor marks are 200, 600 and 800, and the last label goes at
    // (400 + 1000) / 2 = 700.
    const int32_t inset = axis.band > 0 ? axis.band + kPixel : 0;
    // Sums are done in 64 bits, so that large offsets and steps from the page do not overflow
    // before they are compared with the limits.
    const int64_t low = axis.low + inset;
    const int64_t high = axis.high - inset;
    const auto inside = [&](int64_t at) { return at > low && at < high; };
    const int64_t pitch = axis.pitch;
    const int64_t half = std::abs(pitch) / 2;
    // A label belongs to the zone before its line, half a pitch back towards the starting edge.
    const int64_t toLabel = pitch < 0 ? half : -half;
    // Integer division: a pitch smaller than the number of subdivisions gives 0, which turns minor
    // marks off.
    const int64_t step = subdivisions > 1 ? pitch / subdivisions : 0;

    int64_t at =
        (pitch < 0 ? axis.high : axis.low) + (axis.originOffset ? axis.originOffset : pitch);
    // Moves a start at or before the limit forward by whole pitches to the first place beyond it.
    // With low 100, pitch 400 and a start of -500, the remainder is 200 and the result 300, two
    // pitches on.
    if (pitch > 0 && at <= low) at = low + pitch - (low - at) % pitch;
    // The same for zones counted from the far edge: high 1000, pitch -400 and a start of 1600 give
    // 800.
    if (pitch < 0 && at >= high) at = high + pitch + (at - high) % -pitch;

    AxisMarks marks;
    const auto addMinor = [&](int64_t from, int64_t by, int most) {
        for (; by != 0 && most > 0 && inside(from); from += by, --most) {
            marks.minor.push_back(static_cast<int32_t>(from));
        }
    };
    constexpr int kToTheEdge = 2 * kSheetLimit;
    // Fills the zone before the first major line, walking back to the edge.
    addMinor(at - step, -step, kToTheEdge);
    // A major line must stay more than half a zone away from both edges of the sheet.
    for (; inside(at) && at > axis.low + half && at < axis.high - half; at += pitch) {
        marks.major.push_back(static_cast<int32_t>(at));
        marks.labels.push_back(static_cast<int32_t>(at + toLabel));
        // One fewer than the subdivisions, as the next major line closes the zone.
        addMinor(at + step, step, subdivisions - 1);
    }
    // Starts at the place where the walk stopped, so a line too near the edge to be major still
    // shows as a minor one.
    addMinor(at, step, kToTheEdge);
    // The far edge may cut the last zone short: its label goes in the middle of what is left, and
    // so stays clear of the corner.
    const int64_t farEdge = pitch < 0 ? axis.low : axis.high;
    // Without any major line, the label goes where the first zone's would have gone.
    const int64_t last = marks.major.empty() ? at + toLabel : (marks.major.back() + farEdge) / 2;
    if (inside(last)) marks.labels.push_back(static_cast<int32_t>(last));
    return marks;
}

// Both axes are fully marked by the constructor, after the bands are known, because the band's
// thickness limits where marks may fall. The view is held by reference and must outlive the
// painter.
class ZonePainter {
public:
    ZonePainter(DrawingWindow& window, const PageView& view)
        : window_(window), view_(view), style_(window), sheet_(view.page.sheet) {
        const PageRec& page = view.page;
        if (page.flags.Has(PageFlag::ShowBorder)) {
            // The vertical part is the thickness of the top and bottom bands, the horizontal part
            // that of the side bands. Clamping keeps a negative or huge cell from the page out of
            // the arithmetic.
            band_ = {std::clamp(page.labelCell.v, 0, kSheetLimit),
                     std::clamp(page.labelCell.h, 0, kSheetLimit)};
        }
        columns_ =
            MarkAxis({sheet_.left, sheet_.right, band_.h, page.zoneOrigin.h, page.zoneStep.h},
                     page.zoneSubdivisions);
        rows_ = MarkAxis({sheet_.top, sheet_.bottom, band_.v, page.zoneOrigin.v, page.zoneStep.v},
                         page.zoneSubdivisions);
    }

    // Minor lines go first, so that major ones lie on top where they cross.
    void DrawGrid() {
        DrawGridLines(columns_.minor, rows_.minor, ColourEntry::GridMinor, PenKind::Dotted);
        DrawGridLines(columns_.major, rows_.major, ColourEntry::GridMajor, PenKind::Dashed);
    }

    void DrawBorder() {
        DrawFrame();
        DrawTicks();
        DrawLabels();
    }

private:
    LRCT InsideBands(int32_t gap) const {
        return LRCT{sheet_.top + band_.v, sheet_.left + band_.h, sheet_.bottom - band_.v,
                    sheet_.right - band_.h}
            .Grown(-gap);
    }

    void Line(LPNT from, LPNT to) { DrawLineBetween(window_, from, to); }

    void DrawGridLines(const std::vector<int32_t>& columns, const std::vector<int32_t>& rows,
                       ColourEntry colour, PenKind pattern) {
        WINTOOL tool = style_.Pen(GetColourEntry(colour));
        if (!Settings().solidGrid) tool.penKind = pattern;
        window_.WINTOOLSET(tool);
        // With a border, the lines stop one pixel short of its inner frame.
        const LRCT area = InsideBands(band_ == LPNT{} ? 0 : kPixel);
        const auto draw = [&](LPNT from, LPNT to) {
            // A line has no thickness of its own, so it is widened by the page's scale before
            // asking whether that strip needs repainting.
            const LRCT strip = LRCT::Spanning(from, to).Grown(view_.page.scale);
            if (window_.WINUPDATEREQUIRED(strip)) Line(from, to);
        };
        for (const int32_t h : columns) draw({area.top, h}, {area.bottom, h});
        for (const int32_t v : rows) draw({v, area.left}, {v, area.right});
    }

    void DrawFrame() {
        const Colour colour = GetColourEntry(ColourEntry::Boundary);
        window_.WINTOOLSET(style_.Pen(colour, window_.print.printing ? 3 : 2));
        window_.WinDrawRect(sheet_);

        window_.WINTOOLSET(style_.Pen(colour));
        const LRCT inner = InsideBands(0);
        // Four diagonals join the corners of the outer and inner frames. At the bottom and right
        // they are drawn one pixel in, where the last pixel inside each rectangle lies.
        Line(sheet_.TopLeft(), inner.TopLeft());
        Line({sheet_.bottom - kPixel, sheet_.left}, {inner.bottom - kPixel, inner.left});
        Line({sheet_.bottom - kPixel, sheet_.right - kPixel},
             {inner.bottom - kPixel, inner.right - kPixel});
        Line({sheet_.top, sheet_.right - kPixel}, {inner.top, inner.right - kPixel});
        window_.WinDrawRect(inner);
    }

    // From the sheet's last pixel inwards; a point on its edge would round to the pixel beyond.
    void DrawTicks() {
        for (const int32_t h : columns_.major) {
            Line({sheet_.top, h}, {sheet_.top + band_.v, h});
            Line({sheet_.bottom - kPixel, h}, {sheet_.bottom - band_.v, h});
        }
        for (const int32_t v : rows_.major) {
            Line({v, sheet_.left}, {v, sheet_.left + band_.h});
            Line({v, sheet_.right - kPixel}, {v, sheet_.right - band_.h});
        }
    }

    // Returns the line height, which counts as 0 for a tiny font.
    int32_t SelectLabelFont() {
        const WinFont& own = view_.page.textStyle;
        WinFont font = GetCurrentFontInfo(TextKind::Border);
        // The page's own size applies even when it is tiny, but its face and style are taken from
        // size 7 upwards only.
        if (own.size > 0) font.size = own.size;
        const bool readable = font.size >= kSmallestOwnBorderFont;
        if (readable && !own.face.empty()) font.face = own.face;
        if (readable && own.style.Any()) font.style = own.style;
        style_.SetFont(font, GetColourEntry(ColourEntry::Boundary));
        return readable ? window_.WINFONTMETRICS().lineHeight : 0;
    }

    void DrawLabels() {
        // Also sets the font and colour for both loops, so it has to come first.
        const int32_t lineHeight = SelectLabelFont();
        constexpr TextBlockFlags kFlags = TextBlockFlag::Transparent;
        for (const int32_t h : columns_.labels) {
            const std::string label = PageHorizontalTick(view_.circuit, view_.number, h);
            for (const int32_t v :
                 {sheet_.top + band_.v / 2 + kPixel, sheet_.bottom - band_.v / 2}) {
                window_.WinDrawTextInRect({v, h}, EUTLANCHOR::Centre, kFlags, label);
            }
        }
        // The side bands are one character wide.
        for (int32_t v : rows_.labels) {
            // The label is looked up from the zone's position, before `v` is moved to place the
            // characters.
            const std::string label = PageVerticalTick(view_.circuit, view_.number, v);
            // Characters stand on `v` and run downwards. With a line height of 20 and `v` at 500,
            // two characters fill 480 to 520, already centred; a single one is lowered by 10 to
            // fill 490 to 510.
            if (label.size() == 1) v += lineHeight / 2;
            for (const char& character : label) {
                for (const int32_t h :
                     {sheet_.left + band_.h / 2 + kPixel, sheet_.right - band_.h / 2}) {
                    window_.WinDrawTextInRect({v, h}, EUTLANCHOR::BottomCentre, kFlags,
                                              {&character, 1});
                }
                v += lineHeight;
            }
        }
    }

    DrawingWindow& window_;
    const PageView& view_;
    StyleScope style_;
    LRCT sheet_;
    LPNT band_;
    AxisMarks columns_;
    AxisMarks rows_;
};

void DrawPageGrid(DrawingWindow& window, const PageView& view) {
    const PageRec& page = view.page;
    // A zero step in either direction suppresses both grid and border, which also keeps a zero
    // pitch away from the axis walk.
    if (page.zoneStep.h == 0 || page.zoneStep.v == 0) return;
    ZonePainter painter(window, view);
    if (page.flags.Has(PageFlag::ShowGrid)) painter.DrawGrid();
    if (page.flags.Has(PageFlag::ShowBorder)) painter.DrawBorder();
}

void DrawSurround(DrawingWindow& window, const PageRec& page) {
    // Light, because rubber bands invert what they cross and would vanish on a middle grey.
    constexpr Colour kSurround = ColourFromRgb(0xE4E7EC);
    // Reaching beyond the view keeps rounding from leaving a seam at its edges.
    const LRCT view = page.visibleArea.Grown(2 * page.scale);
    const LRCT& sheet = page.sheet;
    // The top and bottom bands span the whole view and the side bands its whole height, so they
    // overlap at the corners, which does no harm when clearing to one colour. A band that is out
    // of view comes out empty and is skipped.
    for (const LRCT& band : {LRCT{view.top, view.left, sheet.top, view.right},
                             LRCT{sheet.bottom, view.left, view.bottom, view.right},
                             LRCT{view.top, view.left, view.bottom, sheet.left},
                             LRCT{view.top, sheet.right, view.bottom, view.right}}) {
        const LRCT seen = UTLRECTINTERSECT(band, view);
        if (!seen.IsEmpty()) window.WINRECTCLEAR(seen, kSurround);
    }
}

// Outlines are optional, but numbers are drawn on each call. The paper's width and height must be
// above 0 for the loops to end.
void DrawPrinterPages(DrawingWindow& window, const PageView& view, bool withDivisions) {
    const PrintGrid grid = PrintPageGrid(view.circuit, view.number);
    const LRCT& area = grid.area;
    const StyleScope style(window);
    const Colour colour = GetColourEntry(ColourEntry::PageOutline);
    window.WINTOOLSET(style.Pen(colour, 2));
    style.SetFont(GetCurrentFontInfo(TextKind::Default), colour);

    if (withDivisions) {
        // Includes the far edge, so that the last page gets its closing line; the numbering loops
        // below stop before it.
        for (int32_t v = area.top; v <= area.bottom; v += grid.paper.height) {
            DrawLineBetween(window, {v, area.left}, {v, area.right});
        }
        for (int32_t h = area.left; h <= area.right; h += grid.paper.width) {
            DrawLineBetween(window, {area.top, h}, {area.bottom, h});
        }
    }
    // Clear of the division lines in the corner.
    constexpr int32_t kNumberInset = 3 * kUnitsPerPixel;
    int number = grid.firstNumber;
    // Numbers run down a column before moving right: two pages across and three down, starting at
    // 1, give 1 to 3 on the left and 4 to 6 on the right.
    for (int32_t h = area.left; h < area.right; h += grid.paper.width) {
        for (int32_t v = area.top; v < area.bottom; v += grid.paper.height) {
            window.WinDrawTextInRect({v + kNumberInset, h + kNumberInset}, EUTLANCHOR::TopLeft,
                                     TextBlockFlag::Transparent, std::to_string(number++));
        }
    }
}

}  // namespace

void DrawPageBackground(DrawingWindow& window, const PageView& view) {
    if (window.renderMode == RenderMode::Capture) return;
    const bool onScreen = window.renderMode == RenderMode::Screen;
    if (onScreen) DrawSurround(window, view.page);
    DrawPageGrid(window, view);
    const bool divisions =
        onScreen && view.circuit.design->designFlags.Has(DesignFlag::ShowPageBreaks);
    // On screen, showing page breaks brings the numbers along even when the page number setting is
    // off; in other modes the setting alone decides, and no division lines are drawn.
    if (divisions || Settings().printPageNum) DrawPrinterPages(window, view, divisions);
}

}  // namespace drawing
