/*
 * Holds the shapes from bottom to top and marks each with its owner and whether it is selected.
 * Changes that can be undone go to the undo list first, then repaint the place before and after.
 * Undo records point to shapes by address, so a shape must not be freed while a record still names
 * it. A pin's entry hears of selection and deletion only while the two are bound to each other.
 */
#include "modules/symboleditor/canvas/symbol_drawing.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "framework/windows/win_window.h"
#include "modules/symboleditor/pins/pin_list.h"
#include "modules/symboleditor/shapes/pin_shape.h"

namespace symboleditor {

LRCT RepaintRect(const WinWindow& window, const TGShape& shape) {
    constexpr int kHandleMargin = 6;  // Pixels.
    // The cross at a text's anchor reaches a grid step beyond it.
    return GrownByPixels(window, shape.DrawnRect(window).Grown(kGridStep), kHandleMargin);
}

bool SymbolDrawing::Contains(const TGShape* shape) const {
    // Compares addresses without following the pointer, so it may also be asked about a shape that
    // is gone.
    return std::ranges::any_of(shapes_, [shape](const auto& held) { return held.get() == shape; });
}

PinEntry* SymbolDrawing::BoundEntry(TGShape& shape) const {
    const TPinShape* pin = ShapeAs<TPinShape>(&shape);
    PinEntry* entry = pin && pinList_ ? pin->Entry() : nullptr;
    // The entry must point back to this very pin and be in the list; a pin that merely carries
    // another pin's entry counts as unbound.
    return entry && entry->shape == pin && pinList_->IsInPinList(entry) ? entry : nullptr;
}

void SymbolDrawing::Invalidate(const TGShape& shape) {
    if (window_.WINISVISIBLE()) window_.WINRECTINVALIDATE(RepaintRect(window_, shape));
}

void SymbolDrawing::SetSelected(TGShape& shape, bool selected) {
    if (shape.owner_ != this || shape.selected_ == selected) return;
    // Set before the pin list is told, so that a call back from there with the same state ends at
    // the test above.
    shape.selected_ = selected;
    Invalidate(shape);
    if (PinEntry* entry = BoundEntry(shape)) {
        selected ? pinList_->SelectItem(*entry, /*scrollTo=*/true) : pinList_->DeselectItem(*entry);
    }
}

void SymbolDrawing::SelectAll() {
    for (const auto& shape : shapes_) Select(*shape);
}

void SymbolDrawing::DeselectAll() {
    for (const auto& shape : shapes_) Deselect(*shape);
}

std::vector<TGShape*> SymbolDrawing::Selection() const {
    std::vector<TGShape*> selection;
    for (const auto& shape : shapes_) {
        if (shape->selected_) selection.push_back(shape.get());
    }
    return selection;
}

bool SymbolDrawing::HasSelection() const {
    return std::ranges::any_of(shapes_, [](const auto& shape) { return shape->selected_; });
}

bool SymbolDrawing::HasSelectedPin() const {
    return std::ranges::any_of(shapes_, [](const auto& shape) {
        return shape->selected_ && shape->Kind() == ShapeKind::Pin;
    });
}

TGShape* SymbolDrawing::OnlySelected() const {
    const std::vector<TGShape*> selection = Selection();
    return selection.size() == 1 ? selection.front() : nullptr;
}

TGShape& SymbolDrawing::AddToList(std::unique_ptr<TGShape> shape) {
    // The list holds pointers, so this reference stays good when the list grows or is reordered.
    TGShape& added = *shapes_.emplace_back(std::move(shape));
    added.owner_ = this;
    undo_.Record({&added, TUndoAddGraphic{}});
    Invalidate(added);
    changed_ = true;
    return added;
}

void SymbolDrawing::AddToListAndSelect(std::unique_ptr<TGShape> shape) {
    TGShape& added = AddToList(std::move(shape));
    if (TPinShape* pin = ShapeAs<TPinShape>(&added); pin && pinList_) {
        // Binding comes before Select, which would otherwise find no entry and leave the pin list
        // untold.
        pin->SetEntry(pinList_->BindShapeToPinRec(*pin, pin->Entry(), pin->IsBus()));
    }
    Select(added);
}

void SymbolDrawing::DeleteWithUndo(TGShape& shape) {
    if (shape.owner_ != this) return;
    // Must come while the shape still has its owner and its entry; without either, the pin list
    // would keep the pin selected.
    Deselect(shape);
    if (PinEntry* entry = BoundEntry(shape)) pinList_->UnbindShape(*entry);
    Invalidate(shape);
    shape.owner_ = nullptr;
    const auto place = std::ranges::find(shapes_, &shape, &std::unique_ptr<TGShape>::get);
    // The undo record takes over the shape, which stays alive at the same address. The empty
    // pointer left in the list is erased next.
    undo_.Record({&shape, TUndoDeleteGraphic{std::move(*place)}});
    shapes_.erase(place);
    changed_ = true;
}

void SymbolDrawing::MoveWithUndo(TGShape& shape, LPNT by) {
    if (by == LPNT{}) return;
    // Stores the way back: a move by (0, 30) is recorded as (0, -30). A zero move has already
    // returned, and leaves no record.
    undo_.Record({&shape, TUndoMove{-by}});
    Invalidate(shape);
    shape.Offset(by);
    Invalidate(shape);
    changed_ = true;
}

void SymbolDrawing::ChangeWithUndo(TGShape& shape, const std::function<void()>& change) {
    // The clone must be taken before the change runs, since it is what undo puts back.
    undo_.Record({&shape, TUndoChange{shape.Clone()}});
    Invalidate(shape);
    change();
    Invalidate(shape);
    changed_ = true;
}

void SymbolDrawing::Destroy(TGShape& shape) {
    DeleteWithUndo(shape);
    // The deletion has just handed the shape to an undo record, so dropping the records that name
    // it is what frees it. The reference is dead afterwards.
    undo_.ForgetObject(&shape);
}

ShapeList SymbolDrawing::TakeSelection() {
    // Comes first because the shapes are about to leave, and no undo record may still point to
    // them.
    NewCommand();
    ShapeList taken;
    for (auto& shape : shapes_) {
        if (!shape->selected_) continue;
        Invalidate(*shape);
        shape->owner_ = nullptr;
        // Cleared directly and not through Deselect, so the pin list is not told.
        shape->selected_ = false;
        taken.push_back(std::move(shape));
        changed_ = true;
    }
    // Moving the shapes out left null pointers behind. Removing them after the loop keeps the
    // order of the rest and does not disturb the iteration.
    std::erase(shapes_, nullptr);
    return taken;
}

void SymbolDrawing::PutOnTop(ShapeList shapes) { Insert(std::move(shapes), shapes_.end()); }

void SymbolDrawing::PutAtBottom(ShapeList shapes) { Insert(std::move(shapes), shapes_.begin()); }

void SymbolDrawing::Insert(ShapeList shapes, ShapeList::iterator before) {
    // This loop must not touch the list itself, or the position passed in could become invalid
    // before the insertion.
    for (const auto& shape : shapes) {
        shape->owner_ = this;
        shape->selected_ = true;
        Invalidate(*shape);
    }
    shapes_.insert(before, std::make_move_iterator(shapes.begin()),
                   std::make_move_iterator(shapes.end()));
}

void SymbolDrawing::SetPinLength(TPinShape& pin, int steps) {
    // An unchanged length neither repaints nor marks the drawing as changed.
    if (pin.Steps() == steps) return;
    Invalidate(pin);
    pin.SetLength(steps);
    Invalidate(pin);
    changed_ = true;
}

void SymbolDrawing::RefreshPin(TPinShape& pin) {
    Invalidate(pin);
    // The number's rectangle may grow or shrink, so both the old and the new area are repainted.
    pin.UpdateNumberRect(window_);
    Invalidate(pin);
}

}  // namespace symboleditor
