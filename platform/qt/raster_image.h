// The one kind of Image.
#pragma once

#include "platform/image.h"
#include "platform/qt/raster_surface.h"

namespace platform {

class RasterImage final : public Image {
public:
    // Starts out white, though no pixels are allocated until something is drawn or Pixels is
    // called.
    explicit RasterImage(Size size) : surface_(size, kWhite) {}

    Size Extent() const override { return surface_.Extent(); }
    Surface& Canvas() override { return surface_; }
    std::vector<uint8_t> EncodePng() const override;

    // Fills the rows still blank first, so callers see a complete picture.
    const QImage& Pixels() const { return surface_.Pixels(); }

private:
    RasterSurface surface_;
};

}  // namespace platform
