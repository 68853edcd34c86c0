// The one step that Undo takes back. Undoing is done with the recording operations, so it leaves
// the records of the opposite step, and a second Undo redoes.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "modules/symboleditor/shapes/shape.h"

namespace symboleditor {

class SymbolDrawing;

struct TUndoMove {
    LPNT back;
};
struct TUndoAddGraphic {};
struct TUndoDeleteGraphic {
    std::unique_ptr<TGShape> shape;
};
// Any change of size, tool, font or text.
struct TUndoChange {
    std::unique_ptr<TGShape> snapshot;
};

// The target is on the canvas, or else belongs to a TUndoDeleteGraphic of the same list.
struct TUndo {
    TGShape* target;
    std::variant<TUndoMove, TUndoAddGraphic, TUndoDeleteGraphic, TUndoChange> action;
};

class UndoList {
public:
    bool IsEmpty() const { return records_.empty(); }
    void Record(TUndo record) { records_.push_back(std::move(record)); }
    void Flush() { records_.clear(); }
    // Drops the records of a shape, and with that of its deletion the shape itself.
    void ForgetObject(const TGShape* shape);
    // Oldest first, so that deleted shapes come back in their stacking order.
    void UndoLast(SymbolDrawing& drawing);

private:
    std::vector<TUndo> records_;
};

}  // namespace symboleditor
