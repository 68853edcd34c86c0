// The Name tool: typing names, pin numbers, attribute values and free texts where they stand. With
// Control a press proposes the next name of a numbered series, and with Shift too the one before.
#pragma once

#include "modules/drawing/mouse/drag.h"

namespace drawing {

// Most editors open at once. That of a name opens when the returned drag is released, and there.
DragPtr SxmTextDown(const PageView& view, const Pointer& pointer);
// The editor has closed; stores the text as one undo step.
void TextEditDone(const InPlaceResult& result);
// Stores what was typed, if an editor is open.
void CloseTextEditor();
bool CctIsEditingText();
// Until this is called after an edit, a press is taken as the one that closed the editor.
void CctTextEditSettled();
void ResetNameSeries();

}  // namespace drawing
