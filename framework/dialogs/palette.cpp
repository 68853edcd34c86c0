/*
 * A grid of icon cells follows the mouse from press to release and turns a release over a plain
 * cell into a choice. A cell can own a further palette, which pops up under it and takes over the
 * mouse; raw parent pointers lead back up, both for returning the mouse and for reporting the
 * choice through PALCHANGE. The highlight is the tracked value while there is one and the current
 * value otherwise, with 0 standing for no cell.
 */
#include "framework/dialogs/palette.h"

#include <algorithm>

#include "resources/core/ids.h"

namespace {

constexpr size_t kMaxStatusLength = 127;
constexpr int32_t kStatusMargin = 125;
// The mouse may cross this much below a cell on its way into the cell's sub-palette.
constexpr int32_t kPopUpReach = 100;

}  // namespace

PalPalette::PalPalette(TskVornModule* module, EPALWINTYPE type, WinWindow* owner,
                       const PALDEF& definition, LPNT position, bool show)
    : WinWindow(module, owner, EWINLAYER::Palette, EWINNAVIGATE::None),
      id_(definition.id),
      statusLine_(definition.statusLine),
      linked_(definition.linked),
      cellSize_{WINSNAPHEIGHT(definition.cellHeight), WINSNAPWIDTH(definition.cellWidth)},
      columns_(std::max(definition.columns, 1)),
      rows_(definition.rows),
      value_(definition.initialValue) {
    status_ = Create(type, definition);
    if (status_ != EWINWINDOW::Created) return;

    const int32_t statusHeight = statusLine_ ? WINFONTMETRICS().lineHeight : 0;
    WINMOVE(LRCT{0, 0, cellSize_.v * rows_ + statusHeight, cellSize_.h * columns_}.Moved(position));
    if (show) WINSHOW();
}

// The native window goes first: its last events still find the cells.
PalPalette::~PalPalette() { WinDestroy(); }

// Sub-palettes are created first, hidden and recursively, and the failure of one fails the whole
// palette. An attached palette also fails without a parent window.
EWINWINDOW PalPalette::Create(EPALWINTYPE type, const PALDEF& definition) {
    if (type == EPALWINTYPE::Attached && !WINPARENT()) return EWINWINDOW::Failed;
    for (const PalItem& item : definition.items) {
        // The first item without an icon ends the list; items after it are ignored.
        if (item.iconId <= 0) break;
        std::unique_ptr<PalPalette> subPalette;
        if (item.subPalette) {
            subPalette = std::make_unique<PalPalette>(WINMODULE(), EPALWINTYPE::Plain, nullptr,
                                                      *item.subPalette, LPNT{}, /*show=*/false);
            if (subPalette->Status() != EWINWINDOW::Created) return EWINWINDOW::Failed;
            // The raw pointer stays good because the parent owns the sub-palette through its cell.
            subPalette->parentPalette_ = this;
        }
        cells_.push_back({item.iconId, item.selectedIconId, item.value, std::move(subPalette)});
    }
    return WINCREATERES(type == EPALWINTYPE::Titled ? res::kTitledPalette : res::kPlainPalette);
}

// Searches depth first. A cell with a sub-palette is never chosen by its own value, only searched.
// Choosing the value that is already current still calls PALCHANGE.
bool PalPalette::PALVALUESET(int value) {
    for (const Cell& cell : cells_) {
        if (cell.subPalette) {
            if (cell.subPalette->PALVALUESET(value)) return true;
        } else if (cell.value == value) {
            Choose(cell);
            return true;
        }
    }
    return false;
}

int PalPalette::PALVALUEGET(int value) const {
    for (const Cell& cell : cells_) {
        if (cell.value == value) return value_;
        if (!cell.subPalette) continue;
        // A sub-palette that has the value but no current choice yields 0, which counts as not
        // found, so the search goes on.
        if (const int found = cell.subPalette->PALVALUEGET(value)) return found;
    }
    return 0;
}

void PalPalette::PALSTATUSLEFTSET(std::string_view text) { SetStatus(leftStatus_, text); }

void PalPalette::PALSTATUSRIGHTSET(std::string_view text) { SetStatus(rightStatus_, text); }

// Sub-palettes are plain PalPalette objects, so their choices climb from parent to parent until a
// derived class's override takes them. Without one, the topmost palette drops them.
void PalPalette::PALCHANGE(int paletteId, int value) {
    if (parentPalette_) parentPalette_->PALCHANGE(paletteId, value);
}

void PalPalette::WinClose() {
    WINHIDE();
    PalHideDone();
}

void PalPalette::WinUpdate(const LRCT& area) {
    WINRECTCLEAR(area, Colour::Background);
    const LRCT clip = WINCLIPGET();
    for (const Cell& cell : cells_) {
        const LRCT rect = CellRect(cell);
        if (!RectsOverlap(rect, area)) continue;
        // Keeps an icon larger than its cell from painting over the neighbours. The old clip must
        // be back before the status line is drawn.
        WINCLIPSET(rect);
        WINDRAWICON(rect.TopLeft(),
                    cell.value == HighlightedValue() ? cell.selectedIconId : cell.iconId);
    }
    WINCLIPSET(clip);
    if (statusLine_ && RectsOverlap(StatusRect(), area)) DrawStatusLine();
}

void PalPalette::WINMOUSEDOWN(const MouseEvent& mouse) {
    if (mouse.button != MouseButton::Left) return;
    if (const Cell* cell = CellAt(mouse.point)) {
        tracking_ = true;
        HoldMouse(true);
        Track(cell);
    } else {
        // A press outside the cells starts no tracking. In a pop-up it also closes the palette,
        // unless the point is still over the parent's cell or just below it.
        Track(nullptr);
        if (!IsOverParentCell(mouse.point)) ClosePopUp();
    }
}

void PalPalette::WinMouseMove(const MouseEvent& mouse) {
    if (!tracking_ || mouse.button != MouseButton::Left) return;
    const Cell* cell = CellAt(mouse.point);
    Track(cell);
    if (!cell && !IsOverParentCell(mouse.point)) ClosePopUp();
}

void PalPalette::WinMouseUp(const MouseEvent& mouse) {
    if (!tracking_ || mouse.button != MouseButton::Left) return;
    // The mouse is let go first, since a choice may well open a dialog.
    EndTracking();
    const Cell* cell = CellAt(mouse.point);
    // A release over no cell, or over one that only opens a sub-palette, leaves the value
    // unchanged.
    if (cell && !cell->subPalette) Choose(*cell);
}

LRCT PalPalette::CellRect(const Cell& cell) const {
    // The index comes from the address, so the argument must be an element of cells_, not a copy.
    // With 3 columns, index 4 is row 1, column 1, both counted from 0.
    const int index = static_cast<int>(&cell - cells_.data());
    const LPNT corner = {index / columns_ * cellSize_.v, index % columns_ * cellSize_.h};
    return LRCT::Spanning(corner, corner + cellSize_);
}

LRCT PalPalette::StatusRect() const {
    LRCT rect = WINRECTCLIENTGET();
    rect.top = cellSize_.v * rows_;
    return rect;
}

PalPalette::Cell* PalPalette::CellAt(LPNT point) {
    // Rules out the status line, and also cells beyond the last defined row.
    if (point.v >= cellSize_.v * rows_) return nullptr;
    for (Cell& cell : cells_) {
        if (CellRect(cell).Contains(point)) return &cell;
    }
    return nullptr;
}

void PalPalette::InvalidateValue(int value) {
    for (const Cell& cell : cells_) {
        if (cell.value == value) WINRECTINVALIDATE(CellRect(cell));
    }
}

void PalPalette::SetStatus(std::string& status, std::string_view text) {
    // Cut before the comparison, so that setting the same overlong text again does not repaint.
    text = text.substr(0, kMaxStatusLength);
    if (status == text) return;
    status = text;
    WINRECTINVALIDATE(StatusRect());
}

void PalPalette::DrawStatusLine() {
    const LRCT rect = StatusRect();
    const int32_t baseline = rect.bottom - WINFONTMETRICS().descent;
    WinDrawText({baseline, rect.left + kStatusMargin}, leftStatus_);
    WinDrawText({baseline, rect.right - kStatusMargin - WINTEXTWIDTH(rightStatus_)}, rightStatus_);
}

// Moves the highlight to the cell under the mouse, or back to the current value.
void PalPalette::Track(const Cell* cell) {
    const int value = cell ? cell->value : 0;
    // While the mouse stays on one cell nothing is repainted, and its sub-palette is not popped up
    // again.
    if (value == trackedValue_) return;
    // Called before and after the change, to repaint both the cell losing the highlight and the
    // one gaining it. With current value 5, moving onto cell 7 repaints 5, then 7; leaving it
    // repaints 7, then 5.
    InvalidateValue(HighlightedValue());
    trackedValue_ = value;
    InvalidateValue(HighlightedValue());
    if (cell && cell->subPalette) PopUp(*cell);
}

void PalPalette::HoldMouse(bool hold) {
    if (hold) {
        WINMOUSEMOVEON();
        WINMOUSETRAPON();
    } else {
        WINMOUSEMOVEOFF();
        WINMOUSETRAPOFF();
    }
}

// Here and in every palette that this one popped up from.
void PalPalette::EndTracking() {
    tracking_ = false;
    Track(nullptr);
    HoldMouse(false);
    // The topmost palette stops here and stays visible; the pop-ups below it are hidden.
    if (!parentPalette_) return;
    WINHIDE();
    parentPalette_->EndTracking();
}

void PalPalette::PopUp(const Cell& cell) {
    PalPalette& popUp = *cell.subPalette;
    const LRCT onScreen = WINTRANSLATERECT(nullptr, CellRect(cell)).value_or(LRCT{});
    popUp.parentCell_ = onScreen;
    popUp.parentCell_.bottom += kPopUpReach;
    popUp.WINMOVE(popUp.WINRECTCLIENTGET().Moved({onScreen.bottom, onScreen.left}));
    popUp.WinFront();
    popUp.WINSHOW();

    // This palette lets go of the mouse before the pop-up takes it, but its tracking_ stays true.
    // ClosePopUp relies on that when it hands the mouse back.
    HoldMouse(false);
    popUp.tracking_ = true;
    popUp.HoldMouse(true);
}

// The mouse has left this pop-up; if its button is still down, the parent follows it again.
void PalPalette::ClosePopUp() {
    if (!parentPalette_) return;
    // Without tracking no button is held for the parent to follow, so the whole chain of palettes
    // ends.
    if (!tracking_) return EndTracking();
    tracking_ = false;
    HoldMouse(false);
    WINHIDE();
    parentPalette_->HoldMouse(true);
}

bool PalPalette::IsOverParentCell(LPNT point) const {
    const std::optional<LPNT> onScreen = WINTRANSLATEPNT(nullptr, point);
    // A point that cannot be translated counts as outside.
    return onScreen && parentCell_.Contains(*onScreen);
}

void PalPalette::Choose(const Cell& cell) {
    value_ = cell.value;
    WINRECTINVALIDATE();
    // The value and the parent's icon are updated before PALCHANGE, so its handler finds the
    // palettes already showing the choice.
    ShowInParent(cell);
    PALCHANGE(id_, value_);
}

// The holding cell takes over the chosen cell's icons but keeps its own value. The last call
// carries them further up for as long as each palette on the way is linked too.
void PalPalette::ShowInParent(const Cell& cell) {
    if (!linked_ || !parentPalette_) return;
    for (Cell& holder : parentPalette_->cells_) {
        if (holder.subPalette.get() != this) continue;
        holder.iconId = cell.iconId;
        holder.selectedIconId = cell.selectedIconId;
        parentPalette_->InvalidateValue(holder.value);
        parentPalette_->ShowInParent(holder);
    }
}
