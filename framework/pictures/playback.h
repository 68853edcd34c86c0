// Draws a picture by calling a window's own, possibly overridden, drawing operations.
#pragma once

#include "core/util/geometry.h"
#include "framework/pictures/picture.h"

class WinWindow;

// The picture is placed, never scaled: its frame's top-left corner lands on `at`. Whatever it does
// not say about pen, colours and font is taken from the window, which has its tool and font back
// afterwards. Recorded clips are not applied. What was drawn before a failure stays.
PicResult PicDraw(PicPicture& picture, LPNT at, WinWindow& window);
