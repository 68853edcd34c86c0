/*
 * Takes back the recorded step by running the opposite of each record through the drawing's own
 * undoable operations. UndoLast hands the records to Undoer, which picks the opposite by the type
 * of the action.
 */
#include "modules/symboleditor/undo/undo_list.h"

#include <utility>

#include "modules/symboleditor/canvas/symbol_drawing.h"

namespace symboleditor {
namespace {

struct Undoer {
    SymbolDrawing& drawing;
    TGShape& target;

    void operator()(TUndoMove& move) const { drawing.MoveWithUndo(target, move.back); }
    void operator()(TUndoAddGraphic&) const { drawing.DeleteWithUndo(target); }
    void operator()(TUndoDeleteGraphic& deletion) const {
        drawing.AddToListAndSelect(std::move(deletion.shape));
    }
    void operator()(TUndoChange& change) const {
        drawing.ChangeWithUndo(target, [&] { target.RestoreFrom(*change.snapshot); });
    }
};

}  // namespace

void UndoList::ForgetObject(const TGShape* shape) {
    std::erase_if(records_, [shape](const TUndo& record) { return record.target == shape; });
}

void UndoList::UndoLast(SymbolDrawing& drawing) {
    // The list is emptied first, because the operations called here record into it again; those
    // new records must stay for the next Undo and must not join this loop.
    for (TUndo& record : std::exchange(records_, {})) {
        std::visit(Undoer{drawing, *record.target}, record.action);
    }
}

}  // namespace symboleditor
