// Draws sketches: the small vector drawings that icons, cursors and bitmaps are written as
// (docs/resources.md).
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <string_view>

namespace platform {

// On a transparent ground, with the image's device pixel ratio set. Null for an empty text.
QImage RenderSketch(std::string_view text, qreal pixelRatio);

// In pixels at ratio 1.
QSize SketchSize(std::string_view text);
QPoint SketchHotSpot(std::string_view text);

}  // namespace platform
