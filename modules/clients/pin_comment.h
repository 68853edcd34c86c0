// The picture comments that bracket the drawing of a pin, so that the symbol editor can tell pins
// from the rest of a symbol. Their data is little-endian in either byte order of the picture.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kPinCommentOpen = 998;
inline constexpr int kPinCommentClose = 999;

// How the data of both begins: "ZUBE" as a 32-bit number.
inline constexpr std::array<uint8_t, 4> kPinCommentSignature = {'E', 'B', 'U', 'Z'};
