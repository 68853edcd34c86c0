/*
 * Creates images in memory, blank or drawn from a sketch, and encodes them as PNG.
 */
#include "platform/qt/raster_image.h"

#include <QBuffer>

#include "platform/qt/conversions.h"
#include "platform/qt/sketch.h"

namespace platform {
namespace {

constexpr int kLongestSide = 8192;

}  // namespace

std::unique_ptr<Image> Image::Create(Size size) {
    // Sides from 1 to 8192 are accepted; any other size gives a null pointer.
    if (qMin(size.width, size.height) < 1 || qMax(size.width, size.height) > kLongestSide)
        return {};
    return std::make_unique<RasterImage>(size);
}

std::unique_ptr<Image> Image::FromSketch(std::string_view sketch) {
    std::unique_ptr<Image> image = Create(IconSize(sketch));
    // Create fails for a sketch whose size is out of range, and the null is passed on.
    if (image) image->Canvas().DrawIcon({}, sketch);
    return image;
}

std::vector<uint8_t> RasterImage::EncodePng() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding is reported as an empty vector.
    if (!Pixels().save(&buffer, "PNG")) return {};
    return {buffer.data().begin(), buffer.data().end()};
}

Size IconSize(std::string_view sketch) { return FromQt(SketchSize(sketch)); }

}  // namespace platform
