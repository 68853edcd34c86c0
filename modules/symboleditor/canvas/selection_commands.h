// The commands that act on the selected shapes. Each that changes any starts a new undo step.
#pragma once

#include "modules/symboleditor/canvas/grids.h"
#include "modules/symboleditor/canvas/symbol_drawing.h"
#include "modules/symboleditor/shapes/text_shape.h"

namespace symboleditor {

enum class Layer { Front, Back };
enum class Edge { Left, Right, Top, Bottom };

// Pins move by whole steps of the pin grid, and are aligned and snapped by their inner ends.
void MoveSelection(SymbolDrawing& drawing, const Grids& grids, LPNT by);
void AlignSelection(SymbolDrawing& drawing, const Grids& grids, Edge edge);
void SnapSelection(SymbolDrawing& drawing, const Grids& grids);
void ResizeSelection(SymbolDrawing& drawing, const SizeChange& change);
void DeleteSelection(SymbolDrawing& drawing);
void SetToolPartOfSelection(SymbolDrawing& drawing, const WINTOOL& tool, ToolPart part);
void SetFontOfSelection(SymbolDrawing& drawing, const TextStyle& style, TextPart part);

// These three keep the stacking order within the selection, and cannot be undone.
void ArrangeSelection(SymbolDrawing& drawing, Layer layer);
// Needs two shapes or more; refuses pins with an alert.
void GroupSelection(SymbolDrawing& drawing, const WINTOOL& tool);
void UngroupSelection(SymbolDrawing& drawing);

}  // namespace symboleditor
