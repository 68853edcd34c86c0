#include "framework/clipboard/bitmap_conversion.h"

#include "framework/clipboard/bitmap.h"
#include "framework/pictures/picture.h"
#include "framework/windows/win_window.h"

std::unique_ptr<PicPicture> UTLBITMAPTOPICTURE(const BitBitmap& bitmap) {
    LRCT pixels;
    if (!bitmap.BITRECTGET(pixels)) return nullptr;
    const LRCT frame = {0, 0, pixels.Height() * kUnitsPerPixel, pixels.Width() * kUnitsPerPixel};
    WinWindow canvas(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
    if (!canvas.WinPictureCaptureStart(frame)) return nullptr;
    const bool drawn = canvas.WINDRAWBITMAP(frame, bitmap);
    std::unique_ptr<PicPicture> picture = canvas.WINPICTURECAPTURESTOP();
    return drawn ? std::move(picture) : nullptr;
}

std::unique_ptr<BitBitmap> UTLPICTURETOBITMAP(PicPicture& picture) {
    LRCT frame;
    if (picture.PICRECTGET(frame) != PicResult::Ok) return nullptr;
    WinWindow canvas(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
    if (!canvas.WINBITMAPCAPTURESTART(frame)) return nullptr;
    canvas.WinDrawPicture(frame.TopLeft(), picture);
    return canvas.WINBITMAPCAPTURESTOP();
}
