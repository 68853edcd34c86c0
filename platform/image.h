// An off-screen raster image.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace platform {

class Surface;

class Image {
public:
    // White at first. Both give null for an empty size or an unreasonably large one.
    static std::unique_ptr<Image> Create(Size size);
    static std::unique_ptr<Image> FromSketch(std::string_view sketch);

    virtual ~Image() = default;

    virtual Size Extent() const = 0;
    virtual Surface& Canvas() = 0;
    virtual std::vector<uint8_t> EncodePng() const = 0;
};

// The size at which an icon is drawn.
Size IconSize(std::string_view sketch);

}  // namespace platform
