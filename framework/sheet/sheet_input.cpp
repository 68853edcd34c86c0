// The mouse and the keyboard.
#include <algorithm>
#include <array>
#include <utility>

#include "framework/controls/cursors.h"
#include "framework/drawing/tool_scope.h"
#include "framework/sheet/sheet.h"

namespace {

constexpr int32_t kNarrowestColumn = 250;

// A negative index stands for the heading strip, but only if the point is not beyond the lines.
bool InStrip(const ShtHit& hit) { return hit.index < 0 && hit.zone != ShtZone::Beyond; }

bool OnBorder(const ShtHit& hit) { return hit.index >= 0 && hit.zone == ShtZone::Border; }

// Where the last line ends, or the window if that comes first.
int32_t EndOf(const TShtTable& table) {
    return std::min(table.ExtentOf(0, table.Count() - 1).end, table.windowSize);
}

// One key's move of the selected cell. With edits set, WinKey also asks for an edit of the cell it
// arrives at.
struct KeyStep {
    int key;
    int down;
    int right;
    bool edits;
};

// Large enough to overshoot from any cell; SelectionMove clamps the result back into the sheet.
constexpr int kAllTheWay = TShtTable::kMaxCount;
constexpr std::array<KeyStep, 9> kKeySteps = {{
    {kKeyUp, -1, 0, false},
    {kKeyDown, 1, 0, false},
    {kKeyRight, 0, 1, false},
    {kKeyLeft, 0, -1, false},
    {kKeyTextStart, -kAllTheWay, -kAllTheWay, false},
    {kKeyTextEnd, kAllTheWay, kAllTheWay, false},
    {kKeyTab, 0, 1, true},
    {kKeyBackTab, 0, -1, true},
    {kKeyEnter, 1, 0, true},
}};

}  // namespace

void ShtSheet::WINMOUSEDOWN(const MouseEvent& mouse) {
    const ShtHit row = rows_.Hit(mouse.point.v);
    const ShtHit column = columns_.Hit(mouse.point.h);
    // The right button is passed on before anything else happens, so it neither ends an edit nor
    // changes the selection here.
    if (mouse.button == MouseButton::Right) return SHTUSERRIGHTMOUSEDOWN(row.index, column.index);
    // A second press during a drag must not replace the drag's state.
    if (drag_) return;
    EditEnd();

    bool changed = false;
    if (row.zone == ShtZone::Beyond || column.zone == ShtZone::Beyond) {
        // A press outside the lines clears the selection, unless Shift is held.
        changed = !mouse.shift && CellSelect(ESHTSELECT::None, {}, false);
    } else if (InStrip(row) && InStrip(column)) {
        // The corner where both strips meet switches between everything and nothing selected.
        const bool all = selectionKind_ == ESHTSELECT::All;
        changed = CellSelect(all ? ESHTSELECT::None : ESHTSELECT::All, {}, false);
    } else if (InStrip(row)) {
        // A vertical position in the strip means the column headings were hit, so the horizontal
        // hit tells which column. The next branch is the mirror image.
        changed = PressHeading(Axis::Columns, column, mouse.shift, mouse.point.h);
    } else if (InStrip(column)) {
        changed = PressHeading(Axis::Rows, row, mouse.shift, mouse.point.v);
    } else {
        changed = CellSelect(ESHTSELECT::Cells, {row.index, column.index}, mouse.shift);
    }
    if (changed) SHTUSERSELECT();
}

// Returns whether the selection changed.
bool ShtSheet::PressHeading(Axis axis, const ShtHit& hit, bool extend, int32_t position) {
    const TShtTable& table = Table(axis);
    const bool rows = axis == Axis::Rows;
    bool changed = false;
    // Away from a border, the press selects the line and may start a move. On a border it leaves
    // the selection alone and may start sizing the line of that index. A move needs no index,
    // hence the 0: DropLines goes by the selection.
    if (!OnBorder(hit)) {
        changed = CellSelect(rows ? ESHTSELECT::Rows : ESHTSELECT::Columns, {hit.index, hit.index},
                             extend);
        if (table.userMayMove) drag_ = {axis, true, 0, {table.stripSize, EndOf(table)}, position};
    } else if (table.userMaySize) {
        // The smallest end position the drag allows. A column that starts at 1000 stops at 1250; a
        // row cannot be dragged below the default size.
        const int32_t least = hit.extent.start + (rows ? table.defaultSize : kNarrowestColumn);
        drag_ = {axis, false, hit.index, {least, table.windowSize}, position};
    }
    if (drag_) {
        // std::clamp requires that the lower limit not exceed the upper. With a least position of
        // 1250 in a window of 1000, both limits become 1250.
        drag_->limits.end = std::max(drag_->limits.start, drag_->limits.end);
        WINMOUSETRAPON();
    }
    return changed;
}

void ShtSheet::WinMouseMove(const MouseEvent& mouse) {
    if (!drag_) {
        const ShtHit row = rows_.Hit(mouse.point.v);
        const ShtHit column = columns_.Hit(mouse.point.h);
        int cursor = kCursorArrow;
        if (InStrip(row) && OnBorder(column) && columns_.userMaySize) cursor = kCursorColumnBorder;
        if (InStrip(column) && OnBorder(row) && rows_.userMaySize) cursor = kCursorRowBorder;
        return WINCURSORSET(cursor);
    }
    const int32_t position = std::clamp(drag_->axis == Axis::Rows ? mouse.point.v : mouse.point.h,
                                        drag_->limits.start, drag_->limits.end);
    // A press without movement stops here, so no feedback appears until the position really
    // changes.
    if (position == drag_->position) return;
    // The old mark has to be erased while position and dropsAfter still hold the values it was
    // drawn with.
    if (drag_->feedbackDrawn) ToggleFeedback();
    if (drag_->moves) WINCURSORSET(kCursorMove);
    drag_->position = position;
    // Anything but the first half of a line, its border included, counts as after it. DropLines
    // uses the same rule, so the arrowhead agrees with the drop.
    drag_->dropsAfter = Table(drag_->axis).HitClamped(position).zone != ShtZone::FirstHalf;
    ToggleFeedback();
}

// A line across the sheet while sizing; while moving, an arrowhead that points to where the lines
// will land.
void ShtSheet::ToggleFeedback() {
    // Draws in Xor mode, so a second call with the same drag state restores the pixels.
    // feedbackDrawn records which of the two calls came last.
    WINTOOL tool = WINTOOLGET();
    tool.foreColour = Colour::Black;
    tool.brushKind = BrushKind::Solid;
    tool.mode = DrawMode::Xor;
    const WinToolScope inverting(*this, tool);
    const bool rows = drag_->axis == Axis::Rows;
    const auto point = [rows](int32_t along, int32_t across) {
        return rows ? LPNT{along, across} : LPNT{across, along};
    };
    const int32_t at = drag_->position;
    if (drag_->moves) {
        // With a strip of 400 and the position at 1000, the tip lies at 1100 and the base at 900
        // when the lines drop after, and the other way round when they drop before. The first
        // point is repeated to close the outline.
        const int32_t middle = rows_.stripSize / 2;
        const int32_t half = middle / 2;
        const int32_t tip = drag_->dropsAfter ? half : -half;
        const std::array arrowhead = {point(at + tip, middle), point(at - tip, middle - half),
                                      point(at - tip, middle + half), point(at + tip, middle)};
        WINDRAWPOLYGON(arrowhead);
    } else {
        WinMoveTo(point(at, 0));
        WinDrawLine(point(at, EndOf(rows ? columns_ : rows_)));
    }
    drag_->feedbackDrawn = !drag_->feedbackDrawn;
}

void ShtSheet::WinMouseUp(const MouseEvent& mouse) {
    if (mouse.button == MouseButton::Right) {
        return SHTUSERRIGHTMOUSEUP(rows_.Hit(mouse.point.v).index,
                                   columns_.Hit(mouse.point.h).index);
    }
    if (!drag_) return;
    if (drag_->feedbackDrawn) ToggleFeedback();
    // Takes the drag out of the member, so the code called from here on finds no drag in progress.
    const Drag drag = *std::exchange(drag_, std::nullopt);
    WINMOUSETRAPOFF();
    WINCURSORSET(kCursorArrow);
    // The release point is clamped afresh, since it may differ from the last move.
    const int32_t position = std::clamp(drag.axis == Axis::Rows ? mouse.point.v : mouse.point.h,
                                        drag.limits.start, drag.limits.end);
    if (drag.moves) return DropLines(drag.axis, position);

    TShtTable& table = Table(drag.axis);
    const std::optional<ShtExtent> extent = table.ExtentOf(drag.index);
    if (!extent || position <= extent->start) return;
    // The size runs from the line's start to the release: a start of 1000 and a release at 1600
    // give 600. The lines behind it shift, so everything from here to the last line is redrawn.
    table.Find(drag.index)->size = position - extent->start;
    InvalidateLines(drag.axis, drag.index, kLast);
    SetScrollBar(drag.axis);
}

// Moves the selected lines, in their order, to the border nearest to the position.
void ShtSheet::DropLines(Axis axis, int32_t position) {
    const auto selected = SelectedLines(axis);
    if (!selected) return;
    // Read once before the loop, because the first MoveLine clears the selection.
    const auto [first, last] = *selected;
    const ShtHit hit = Table(axis).HitClamped(position);
    const int before = hit.index + (hit.zone == ShtZone::FirstHalf ? 0 : 1);
    // Dropping the lines inside their own block, or at either edge of it, would change nothing, so
    // no hook is called.
    if (before >= first && before <= last + 1) return;

    const bool rows = axis == Axis::Rows;
    const int from = before > last ? first : last;
    const int to = before > last ? before - 1 : before;
    for (int i = first; i <= last; ++i) {
        MoveLine(axis, from, to);
        rows ? SHTUSERROWMOVE(from, to) : SHTUSERCOLMOVE(from, to);
    }
    rows ? SHTUSERROWMOVEDONE() : SHTUSERCOLMOVEDONE();
}

void ShtSheet::WINMOUSEDBL(const MouseEvent& mouse) {
    const Position clicked{rows_.Hit(mouse.point.v).index, columns_.Hit(mouse.point.h).index};
    // SelectedCell is empty unless exactly one cell is selected, and an empty optional equals no
    // position, so a double click elsewhere does nothing.
    if (mouse.button == MouseButton::Left && !drag_ && SelectedCell() == clicked) EditRequest();
}

void ShtSheet::WinKey(KeyPress key) {
    switch (key.code) {
        case KeyWithControl('X'):
            // Cut and paste are blocked while protected_ is set; copying is not, since it leaves
            // the cells alone.
            if (!protected_) SHTSHEETCUT();
            return;
        case KeyWithControl('C'): return SHTSHEETCOPY();
        case KeyWithControl('V'):
            if (!protected_) SHTSHEETPASTE();
            return;
        case kKeyPageUp: return Scroll(Axis::Rows, ScrollAction::PageUp, 0);
        case kKeyPageDown: return Scroll(Axis::Rows, ScrollAction::PageDown, 0);
        default: break;
    }
    const auto* step = std::ranges::find(kKeySteps, key.code, &KeyStep::key);
    // The movement keys need a single selected cell as their start; with a larger selection they
    // are ignored.
    if (step == kKeySteps.end() || !SelectedCell()) return;
    editPending_ = false;
    // Shift turns Enter's step of 1 into -1. Rows and columns are clamped separately, so Tab in
    // the last column does not wrap to the next row.
    SelectionMove(key.code == kKeyEnter && key.shift ? -step->down : step->down, step->right);
    if (step->edits) EditRequest();
}
