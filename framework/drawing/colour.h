// Colours as tools, fonts, pictures and design files hold them.
#pragma once

#include <cstdint>

// A tag in the high byte (0 for a colour without a name), then red, green and blue. Any 32-bit
// value is a colour; the named ones are only the common cases.
enum class Colour : uint32_t {
    Red = 0x01FF0000,
    Green = 0x0200FF00,
    Blue = 0x030000FF,
    Cyan = 0x0400FFFF,
    Magenta = 0x05FF00FF,
    Yellow = 0x06FFFF00,
    Black = 0x07000000,
    DarkGrey = 0x08404040,
    Grey = 0x09808080,
    LightGrey = 0x0AC0C0C0,
    White = 0x0BFFFFFF,

    // Symbolic: the system's colours on the screen, black and white on paper.
    Foreground = 0xAA000000,
    Background = 0xAA000001,
};

// 0xRRGGBB, without the tag.
constexpr uint32_t RgbOf(Colour colour) { return static_cast<uint32_t>(colour) & 0x00FFFFFF; }

constexpr Colour ColourFromRgb(uint32_t rgb) { return static_cast<Colour>(rgb & 0x00FFFFFF); }

constexpr Colour ColourFromRgb(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<Colour>(uint32_t{red} << 16 | uint32_t{green} << 8 | blue);
}
