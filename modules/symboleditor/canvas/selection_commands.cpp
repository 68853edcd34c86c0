/*
 * Applies one command to all selected shapes. Most commands copy the selection, empty the undo
 * list and then change shape by shape through the drawing, which records each change. Restacking
 * and grouping instead take the shapes out of the drawing and put them back, alone or wrapped in a
 * group, which leaves nothing to undo.
 */
#include "modules/symboleditor/canvas/selection_commands.h"

#include <algorithm>
#include <utility>

#include "framework/dialogs/message_box.h"
#include "modules/symboleditor/shapes/group_shape.h"

namespace symboleditor {
namespace {

bool IsPin(const TGShape& shape) { return shape.Kind() == ShapeKind::Pin; }

void Move(SymbolDrawing& drawing, const Grids& grids, TGShape& shape, LPNT by) {
    // The distance of a pin is snapped, not its position, so a pin may move a little more or less
    // than the shapes selected with it.
    drawing.MoveWithUndo(shape, IsPin(shape) ? grids.SnapToPins(by) : by);
}

int32_t EdgeOf(const TGShape& shape, Edge edge) {
    const LRCT& frame = shape.Frame();
    switch (edge) {
        case Edge::Left: return frame.left;
        case Edge::Right: return frame.right;
        case Edge::Top: return frame.top;
        default: return frame.bottom;
    }
}

// Without a selection nothing happens, and the last step can still be undone.
std::vector<TGShape*> BeginCommand(SymbolDrawing& drawing) {
    // A copy, so callers can add or delete shapes in the drawing while they loop over it.
    std::vector<TGShape*> selection = drawing.Selection();
    if (!selection.empty()) drawing.NewCommand();
    return selection;
}

}  // namespace

void MoveSelection(SymbolDrawing& drawing, const Grids& grids, LPNT by) {
    for (TGShape* shape : BeginCommand(drawing)) Move(drawing, grids, *shape, by);
}

void AlignSelection(SymbolDrawing& drawing, const Grids& grids, Edge edge) {
    const std::vector<TGShape*> selection = BeginCommand(drawing);
    // minmax needs at least one element.
    if (selection.empty()) return;
    const auto edgeOf = [edge](const TGShape* shape) { return EdgeOf(*shape, edge); };
    const auto [least, most] = std::ranges::minmax(selection, {}, edgeOf);
    // With left edges at 100, 160 and 240 the target is 100, and the shapes move by 0, -60 and
    // -140. For right edges at the same places it is 240.
    const int32_t target = edgeOf(edge == Edge::Left || edge == Edge::Top ? least : most);
    for (TGShape* shape : selection) {
        const int32_t distance = target - edgeOf(shape);
        const bool sideways = edge == Edge::Left || edge == Edge::Right;
        Move(drawing, grids, *shape, sideways ? LPNT{0, distance} : LPNT{distance, 0});
    }
}

void SnapSelection(SymbolDrawing& drawing, const Grids& grids) {
    for (TGShape* shape : BeginCommand(drawing)) {
        const LPNT corner = shape->Frame().TopLeft();
        const LPNT snapped = IsPin(*shape) ? grids.SnapToPins(corner) : grids.Snap(corner);
        // Does not go through Move, which would snap the distance again: a pin that is off the
        // grid would move by whole steps and stay off it.
        drawing.MoveWithUndo(*shape, snapped - corner);
    }
}

void ResizeSelection(SymbolDrawing& drawing, const SizeChange& change) {
    for (TGShape* shape : BeginCommand(drawing)) {
        // The drawing calls this at once, after cloning the shape for undo, so capturing by
        // reference is enough.
        drawing.ChangeWithUndo(*shape, [&] { shape->Resize(change); });
    }
}

void DeleteSelection(SymbolDrawing& drawing) {
    for (TGShape* shape : BeginCommand(drawing)) drawing.DeleteWithUndo(*shape);
}

void SetToolPartOfSelection(SymbolDrawing& drawing, const WINTOOL& tool, ToolPart part) {
    for (TGShape* shape : BeginCommand(drawing)) {
        drawing.ChangeWithUndo(*shape, [&] { shape->SetToolPart(tool, part); });
    }
}

void SetFontOfSelection(SymbolDrawing& drawing, const TextStyle& style, TextPart part) {
    for (TGShape* shape : BeginCommand(drawing)) {
        if (TextShape* text = ShapeAs<TextShape>(shape)) {
            drawing.ChangeWithUndo(*text, [&] { text->SetFont(drawing.Window(), style, part); });
        }
    }
}

void ArrangeSelection(SymbolDrawing& drawing, Layer layer) {
    // Starts the undo step itself, so BeginCommand is not needed. With A, B, C, D from the bottom
    // and B and D selected, the front gives A, C, B, D and the back B, D, A, C.
    ShapeList shapes = drawing.TakeSelection();
    if (layer == Layer::Front) {
        drawing.PutOnTop(std::move(shapes));
    } else {
        drawing.PutAtBottom(std::move(shapes));
    }
}

void GroupSelection(SymbolDrawing& drawing, const WINTOOL& tool) {
    if (drawing.Selection().size() < 2) return;
    // Both refusals come before TakeSelection, so the shapes, the selection and the undo list stay
    // as they were.
    if (drawing.HasSelectedPin()) {
        MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 0, "", "Sorry. Pins not allowed in groups.");
        return;
    }
    ShapeList group;
    group.push_back(std::make_unique<TGroupShape>(drawing.TakeSelection(), tool));
    drawing.PutOnTop(std::move(group));
}

void UngroupSelection(SymbolDrawing& drawing) {
    for (TGShape* shape : BeginCommand(drawing)) {
        if (TGroupShape* group = ShapeAs<TGroupShape>(shape)) {
            // The children leave first, as the group is destroyed with whatever it still holds.
            // They arrive selected.
            drawing.PutOnTop(group->TakeChildren());
            drawing.Destroy(*group);
        }
    }
}

}  // namespace symboleditor
