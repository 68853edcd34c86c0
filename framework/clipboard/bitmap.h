// An off-screen raster image: a bitmap resource, or a window's captured drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct LRCT;
class TskVornModule;

namespace platform {
class Image;
}

class BitBitmap {
public:
    // Null stands for the core library.
    explicit BitBitmap(TskVornModule* module = nullptr);
    virtual ~BitBitmap();

    // Loads a bitmap resource of the module. A failure keeps the image that was there.
    bool BITCREATERES(int id);

    // The extent in the image's own pixels, all zero without one. False when it is empty.
    bool BITRECTGET(LRCT& rect) const;

    // Null when there is none.
    platform::Image* BitPixmapGet() const { return pixmap_.get(); }
    void BitPixmapSet(std::unique_ptr<platform::Image> pixmap);
    void BitRelease();

    // The image in a form that other programs read (PNG); empty when there is none.
    std::vector<uint8_t> BitPictureMake() const;

private:
    TskVornModule* module_;
    std::unique_ptr<platform::Image> pixmap_;
};
