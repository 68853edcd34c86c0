// Turning bitmaps into pictures and back. Both give null when there is nothing to convert.
#pragma once

#include <memory>

class BitBitmap;
class PicPicture;

std::unique_ptr<PicPicture> UTLBITMAPTOPICTURE(const BitBitmap& bitmap);
std::unique_ptr<BitBitmap> UTLPICTURETOBITMAP(PicPicture& picture);
