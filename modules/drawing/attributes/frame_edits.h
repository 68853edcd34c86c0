// Moving, turning and re-measuring the attribute texts of objects. Texts that are grouped with the
// name follow it.
#pragma once

#include "modules/clients/attribute_records.h"

namespace drawing {

// If the field is the object's name field, stacks the grouped texts under the name.
void AttrRegroupFrames(Record& object, FieldNumber field, bool redraw);

void AttrMoveFrame(const CircuitRec* design, AttrEntry& entry, int frame, LPNT offset);
// The same, taking the grouped texts along with a name.
void AttrSetFramePos(Record& object, AttrEntry& entry, int frame, LPNT offset);
// For a name, with the grouped texts.
LRCT AttrGetFrameRect(const Record& object, const AttrEntry& entry, int frame);

void AttrTurnFrame(Record& object, AttrEntry& entry, int frame, bool anticlockwise, bool redraw);
void AttrSetFrameAlign(Record& object, AttrEntry& entry, int frame, EUTLANCHOR alignment,
                       bool redraw);

// Measures every text of a signal, or of a device and its pins, again. With `regroup`, the grouped
// texts are stacked anew if the field is shown.
bool AttrRefreshObjFrames(Record& object, FieldNumber field, bool regroup);
bool AttrRefreshObjName(Record& object);
// For every device and signal of the circuit's design.
void AttrRefreshCctNames(CircuitRec& circuit, bool regroup);
inline void AttrRefreshAllNames(CircuitRec& circuit) { AttrRefreshCctNames(circuit, true); }

}  // namespace drawing
