// Turning and mirroring the objects of a circuit.
#pragma once

#include "modules/clients/records.h"

namespace drawing {

// Moves the anchors of a list's text frames. The texts of fields that rotate with their object, or
// with `turnAll` every text, are turned too, but stay readable from below or from the right.
void TransformAttrFrames(AttrList& list, LPNT centre, Orientation transform, bool turnAll);

// Turns every object of a one-page circuit so that the page (0 is the current one) takes the given
// orientation.
void Rotate(CircuitRec& circuit, int page, LPNT centre, Orientation orientation);

// Rotate Left (North), Rotate Right (South) and the two flips: turns what is selected on the page
// of a selected device, as one undo step. With Ctrl held, nothing is joined afterwards.
bool RotateSelection(DeviceRec& device, Orientation transform);

}  // namespace drawing
