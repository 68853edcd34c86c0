// The area that the drawn objects of each page cover, kept up to date by the edits: an object that
// comes or moves outward grows it, and only one that reached its edge and goes or moves inward
// sends the next look back to a walk over the page. Every change to an object's area, page,
// visibility or presence must be told here, or the page's extent goes stale.
#pragma once

#include "modules/clients/records.h"

namespace drawing {

// After a signal, device, picture or text was added to its circuit, or its area, page or
// visibility changed. Other records are ignored.
void NoteObjectArea(CircuitRec& circuit, const Record& object);
// The same for a signal or device, which knows its circuit.
void NoteObjectArea(const Record& object);

// Before a signal, device, picture or text leaves its circuit.
void NoteObjectGoing(CircuitRec& circuit, const Record& object);

// When the objects of a page (kAllPages: of every page) change wholesale.
void ForgetPageContents(CircuitRec& circuit, int page = kAllPages);

// The union of the areas of the page's drawn objects, as a walk over them all gives it; empty for
// a page that does not exist.
LRCT PageContentArea(CircuitRec& circuit, int page);

}  // namespace drawing
