// Turns a picture from one byte order into the other.
#pragma once

#include <cstdint>
#include <span>

#include "framework/pictures/picture.h"

namespace pict {

// `picture` is in the order `from`. Plain texts are reduced to printable ASCII on the way; the
// data of foreign comments stay as they are. False, with nothing changed, for a damaged picture.
bool ReverseByteOrder(std::span<uint8_t> picture, EPICFORMAT from);

}  // namespace pict
