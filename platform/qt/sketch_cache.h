// Sketches that have been rendered before: palettes and busy cursors ask for the same ones again
// and again.
#pragma once

#include <QImage>
#include <string_view>

namespace platform {

const QImage& CachedSketch(std::string_view sketch, int pixelRatio);

// The screen's pixel ratio, rounded up: images then hold whole pixels at any scale factor.
int ScreenPixelRatio();

}  // namespace platform
