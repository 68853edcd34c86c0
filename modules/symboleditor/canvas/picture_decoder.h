// Turns a picture back into shapes, in the middle of the canvas. What lies between the brackets of
// a pin makes no shapes.
#pragma once

#include "core/util/geometry.h"

class PicPicture;

namespace symboleditor {

class TEditWin;

enum class DecodeFor {
    Loading,  // The pins come from the part's record, not from its picture.
    Pasting,  // Pins that the picture describes join the pin list, and all is selected.
};

// Answers where the picture's top-left corner went. The shapes join the present undo step. A
// picture without a frame leaves an error pending; of a damaged one, what could be read stays.
LPNT DecodePicture(TEditWin& canvas, PicPicture& picture, DecodeFor purpose);

}  // namespace symboleditor
