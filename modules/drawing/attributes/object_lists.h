// Operations on the whole attribute list of an object, or of every object of a design.
#pragma once

#include "modules/clients/attribute_records.h"

namespace drawing {

// After the list was replaced: drops entries that add nothing, shows those flagged Visible and
// hides the others, and runs the side effects of those marked Changed.
void AttrObjListChanged(Record& object, bool redraw = true);

// Replaces the destination's list by every value that the source has or inherits.
bool AttrCopyObjAttrs(const Record& source, Record& destination);

// Takes the list out of a device or pin, noting which values are its type's.
AttrList AttrDetachObjList(Record& object);
// Puts it back; the values so noted become those of the type that the object has now.
bool AttrAttachObjList(Record& object, AttrList list);

// Shows, on a new device or pin, the type's values that are visible by default.
void AttrShowTypeDefaults(Record& object);

// Carries out the deletions, merges and duplications that the field dialog marked in the table.
void AttrApplyTableLinks(CircuitRec& circuit);

// Moves the shown text of every part (in a flat design, of every signal too) to another field.
bool AttrMoveShownField(CircuitRec& design, FieldNumber from, FieldNumber to);

}  // namespace drawing
