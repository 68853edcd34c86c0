// Records shapes as a picture, for the part or for the clipboard.
#pragma once

#include <memory>

#include "modules/symboleditor/shapes/shape_list.h"

class PicPicture;

namespace symboleditor {

// The frame starts on the grid, and for DrawPurpose::Store leaves out the stubs of pins. Null, with
// an error pending, if the shapes are too many for a picture.
std::unique_ptr<PicPicture> CapturePicture(WinWindow& window, const ShapeList& shapes,
                                           DrawPurpose purpose);

}  // namespace symboleditor
