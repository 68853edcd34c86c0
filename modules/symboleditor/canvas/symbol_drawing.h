// The shapes of one symbol with their selection and undo step. Every change made through it is
// recorded, repainted, noted as unsaved, and told to the pin list.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "modules/symboleditor/shapes/shape_list.h"
#include "modules/symboleditor/undo/undo_list.h"

namespace symboleditor {

class PinList;
struct PinEntry;
class TPinShape;

// The shape with its handles.
LRCT RepaintRect(const WinWindow& window, const TGShape& shape);

class SymbolDrawing {
public:
    explicit SymbolDrawing(WinWindow& window) : window_(window) {}

    WinWindow& Window() const { return window_; }
    // Without a pin list, pins get no entries.
    PinList* Pins() const { return pinList_; }
    void SetPinList(PinList* pinList) { pinList_ = pinList; }

    const ShapeList& Shapes() const { return shapes_; }
    bool Contains(const TGShape* shape) const;
    bool IsChanged() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }

    // Selection. The pin list hears of a pin only if its state changes, and after it has.

    void Select(TGShape& shape) { SetSelected(shape, true); }
    void Deselect(TGShape& shape) { SetSelected(shape, false); }
    void SetSelected(TGShape& shape, bool selected);
    void SelectAll();
    void DeselectAll();
    // From the bottom to the top.
    std::vector<TGShape*> Selection() const;
    bool HasSelection() const;
    bool HasSelectedPin() const;
    // Null unless exactly one shape is selected.
    TGShape* OnlySelected() const;

    // Undo

    // Empties the undo list, so that Undo takes back only what follows.
    void NewCommand() { undo_.Flush(); }
    bool CanUndo() const { return !undo_.IsEmpty(); }
    void UndoLast() { undo_.UndoLast(*this); }

    // Changes, which add to the present undo step

    // On top, and not selected. A pin is not bound by this.
    TGShape& AddToList(std::unique_ptr<TGShape> shape);
    // The same for a new, pasted or restored shape, which is selected; a pin gets its entry.
    void AddToListAndSelect(std::unique_ptr<TGShape> shape);
    void DeleteWithUndo(TGShape& shape);
    void MoveWithUndo(TGShape& shape, LPNT by);
    void ChangeWithUndo(TGShape& shape, const std::function<void()>& change);

    // Changes that cannot be undone

    // Destroys the shape, and drops the undo records that target it.
    void Destroy(TGShape& shape);
    // Takes the selected shapes out, and empties the undo list. A pin stays bound.
    ShapeList TakeSelection();
    // The shapes arrive selected.
    void PutOnTop(ShapeList shapes);
    void PutAtBottom(ShapeList shapes);
    void SetPinLength(TPinShape& pin, int steps);
    // The pin's entry has another number.
    void RefreshPin(TPinShape& pin);

private:
    PinEntry* BoundEntry(TGShape& shape) const;
    void Invalidate(const TGShape& shape);
    void Insert(ShapeList shapes, ShapeList::iterator before);

    WinWindow& window_;
    PinList* pinList_ = nullptr;
    ShapeList shapes_;
    UndoList undo_;
    bool changed_ = false;
};

}  // namespace symboleditor
