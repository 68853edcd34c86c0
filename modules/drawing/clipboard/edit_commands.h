// The Edit menu's operations on the current page. What is cut or copied goes to the scrap design;
// the clipboard gets a picture of it, and a marker which says that the scrap is still the latest.
#pragma once

struct CircuitRec;

namespace drawing {

enum class EditCommand { Cut, Copy, Paste, Clear, Duplicate, SelectAll };

// Whether the current circuit has selected objects afterwards.
bool DoEditCommand(EditCommand command);
// There is a current page, and the clipboard holds objects or a text.
bool CanPaste();

void SelectAllOnPage(CircuitRec& circuit, int page);
// Turns the circuit's current page, and the design about to be placed on it, the way that all of
// that design's devices face.
void PasteOrientation(CircuitRec& circuit, CircuitRec& design);

}  // namespace drawing
