/*
 * Measures and draws a block of text anchored to a point, and places its caret, for a font turned
 * by quarter turns. The widest line and the number of lines give the size; the box is then placed
 * by an anchor that turns with the font. Drawing either passes the whole call to a picture
 * recorder or measures the box again, then erases, frames, writes and rules it, each step on top
 * of the one before. Each change of tool lasts for one scope, so the window's own tool is back
 * after every step.
 */
#include <algorithm>

#include "framework/drawing/drawing_state.h"
#include "framework/drawing/realisation.h"
#include "framework/drawing/tool_scope.h"
#include "framework/pictures/picture_recorder.h"
#include "framework/windows/win_window.h"

namespace {

constexpr int kFrameGap = 4;  // Pixels.
constexpr int kFramePenWidth = 2;

// A final newline ends the last line and starts no other. Returns the number of lines.
template <typename Visit>
int ForEachLine(std::string_view text, Visit visit) {
    int count = 0;
    while (!text.empty()) {
        // Without a newline, find gives npos and the minimum takes the rest of the text. "a\n\nb"
        // is visited as "a", "" and "b", "a\n" only as "a", and empty text not at all.
        const size_t length = std::min(text.find('\n'), text.size());
        visit(text.substr(0, length), count++);
        text.remove_prefix(std::min(length + 1, text.size()));
    }
    return count;
}

int32_t HeightOfLines(int lines, const FontMetrics& metrics) {
    // The product is formed in 64 bits and capped before it is narrowed, so a huge number of lines
    // cannot wrap into a negative height.
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{lines} * metrics.lineHeight, kMaxTextExtent));
}

// Where a line starts that lies `depth` below the top of the block, as its reader sees it.
LPNT LineStart(const LRCT& box, int angle, int32_t depth) {
    // Points are given as vertical, then horizontal. At 90 degrees the text runs upwards, so a
    // line starts at the bottom edge and later lines lie further to the right; at 180 it starts at
    // the right edge and later lines lie higher.
    switch (angle) {
        case 90: return {box.bottom, box.left + depth};
        case 180: return {box.bottom - depth, box.right};
        case 270: return {box.top, box.right - depth};
        default: return {box.top + depth, box.left};
    }
}

// Negative offsets move the top left corner outwards and positive ones the bottom right, so the
// box grows by the gap on all four sides.
LRCT FrameAround(const WinWindow& window, const LRCT& box) {
    return window.WINPIXELADJUSTRECT(PixelMapping::Port, box, -kFrameGap, -kFrameGap, kFrameGap,
                                     kFrameGap);
}

WINTOOL WithSolidPen(WINTOOL tool, int width) {
    tool.penKind = PenKind::Solid;
    tool.penWidth = width;
    tool.penWidthScaled = true;
    return tool;
}

// Fills with whatever brush the window's tool has; without a pen the fill gets no outline.
void Erase(WinWindow& window, const LRCT& frame) {
    WINTOOL tool = window.WINTOOLGET();
    tool.penKind = PenKind::None;
    const WinToolScope scope(window, tool);
    window.WinDrawRect(frame);
}

// Without a brush the rectangle leaves what Erase has filled in as it is.
void DrawFrame(WinWindow& window, const LRCT& frame) {
    WINTOOL tool = WithSolidPen(window.WINTOOLGET(), kFramePenWidth);
    tool.brushKind = BrushKind::None;
    const WinToolScope scope(window, tool);
    window.WinDrawRect(frame);
}

void DrawRules(WinWindow& window, const LRCT& box, const LRCT& frame, int lines) {
    const WinToolScope scope(window, WithSolidPen(window.WINTOOLGET(), 1));
    const FontMetrics metrics = window.WINFONTMETRICS();
    const int angle = window.DrawingState().font.angle;
    // Rules go only between lines, so a single line gets none. With a leading of 2 and a line
    // height of 16 the first rule lies at depth 1 + 16 = 17, just above the next line's ascent,
    // which begins at 18.
    for (int line = 1; line < lines; ++line) {
        const LPNT at = LineStart(box, angle, metrics.leading / 2 + HeightOfLines(line, metrics));
        // The text box sets how deep a rule lies, but the frame sets where it begins and ends, so
        // that it reaches across the gap.
        const LPNT start = LineStart(frame, angle, 0);
        if (angle == 90 || angle == 270) {
            window.WinMoveTo({start.v, at.h});
            window.WinDrawLine({(angle == 90 ? frame.top : frame.bottom) - kUnitsPerPixel, at.h});
        } else {
            window.WinMoveTo({at.v, start.h});
            window.WinDrawLine({at.v, (angle == 180 ? frame.left : frame.right) - kUnitsPerPixel});
        }
    }
}

}  // namespace

LRCT WinWindow::WinSizeTextInRect(LPNT at, EUTLANCHOR anchor, TextBlockFlags flags,
                                  std::string_view text) {
    int32_t widest = 0;
    int lines = ForEachLine(
        text, [&](std::string_view line, int) { widest = std::max(widest, WINTEXTWIDTH(line)); });
    // "abc\n" counts as one line, or as two with this flag, which leaves room for the empty line
    // after the newline.
    if (flags.Has(TextBlockFlag::CountLastLine) && text.ends_with('\n')) ++lines;

    // Empty text still gets the height of one line. Because of the cap in HeightOfLines, adding
    // the pixel cannot overflow.
    const int32_t height = HeightOfLines(std::max(lines, 1), WINFONTMETRICS()) + kUnitsPerPixel;
    const int32_t width = widest + kUnitsPerPixel;
    const int angle = DrawingState().font.angle;
    // A quarter turn swaps the sides: the text's width becomes the height of the box.
    const LRCT size =
        angle == 90 || angle == 270 ? LRCT{0, 0, width, height} : LRCT{0, 0, height, width};
    const LRCT box =
        UTLRECTANCHORCHANGE(size.Moved(at), EUTLANCHOR::TopLeft, UTLANCHORROTATE(anchor, angle));
    return flags.Has(TextBlockFlag::Framed) ? FrameAround(*this, box) : box;
}

void WinWindow::WinDrawTextInRect(LPNT at, EUTLANCHOR anchor, TextBlockFlags flags,
                                  std::string_view text) {
    const WinDrawingState& state = DrawingState();
    if (PicRecorder* recorder = state.Recorder()) {
        // A recorder takes the call as a whole, in picture coordinates, and nothing is drawn here.
        recorder->PicCaptureTextInRect(state.port->ToPicture(at), anchor, flags, text);
        return;
    }

    // Measured without the frame, because the lines start from the bare box; the frame is then put
    // around it.
    const LRCT box = WinSizeTextInRect(at, anchor, {}, text);
    const LRCT frame = flags.Has(TextBlockFlag::Framed) ? FrameAround(*this, box) : box;
    if (!flags.Has(TextBlockFlag::Transparent)) Erase(*this, frame);
    if (flags.Has(TextBlockFlag::Framed)) DrawFrame(*this, frame);

    const FontMetrics metrics = WINFONTMETRICS();
    const int lines = ForEachLine(text, [&](std::string_view line, int index) {
        // With a leading of 2, an ascent of 10 and a line height of 16 the baselines lie at depths
        // 12, 28 and 44.
        const int32_t baseline = metrics.leading + metrics.ascent + HeightOfLines(index, metrics);
        WinDrawText(LineStart(box, state.font.angle, baseline), line);
    });
    if (flags.Has(TextBlockFlag::Ruled)) DrawRules(*this, box, frame, lines);
}

LPNT WinWindow::WINCARETTEXTINRECT(LPNT at, EUTLANCHOR anchor) {
    const FontMetrics metrics = WINFONTMETRICS();
    const int angle = DrawingState().font.angle;
    // The point is taken to lie on the baseline: the caret reaches up by leading and ascent, down
    // by the descent, and one unit to each side. It is built upright and then turned about that
    // point, together with the anchor.
    const LRCT caret = {at.v - metrics.leading - metrics.ascent, at.h - 1, at.v + metrics.descent,
                        at.h + 1};
    return UTLRECTANCHORTOPNT(UTLRECTROTATE(caret, at, angle), UTLANCHORROTATE(anchor, angle));
}
