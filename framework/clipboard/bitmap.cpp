#include "framework/clipboard/bitmap.h"

#include <utility>

#include "core/util/geometry.h"
#include "framework/tasks/module_resources.h"
#include "platform/image.h"

BitBitmap::BitBitmap(TskVornModule* module) : module_(module) {}

BitBitmap::~BitBitmap() = default;

bool BitBitmap::BITCREATERES(int id) {
    const std::string_view sketch = TskResBitmap(module_, id);
    if (sketch.empty()) return false;
    std::unique_ptr<platform::Image> image = platform::Image::FromSketch(sketch);
    if (!image) return false;
    BitPixmapSet(std::move(image));
    return true;
}

bool BitBitmap::BITRECTGET(LRCT& rect) const {
    const platform::Size size = pixmap_ ? pixmap_->Extent() : platform::Size{};
    rect = {.bottom = size.height, .right = size.width};
    return !rect.IsEmpty();
}

void BitBitmap::BitPixmapSet(std::unique_ptr<platform::Image> pixmap) {
    pixmap_ = std::move(pixmap);
}

void BitBitmap::BitRelease() { pixmap_.reset(); }

std::vector<uint8_t> BitBitmap::BitPictureMake() const {
    return pixmap_ ? pixmap_->EncodePng() : std::vector<uint8_t>();
}
