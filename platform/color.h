// Colours, and the fixed light palette of the program.
#pragma once

#include <cstdint>

namespace platform {

// 0xRRGGBB. The top byte is ignored.
using Color = uint32_t;

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;

enum class SystemColor {
    DocumentBackground,
    DialogBackground,  // Also palettes: what labels and check boxes stand on.
    Text,
    DisabledText,
    Highlight,
    HighlightedText,
    Border,
    Desktop,  // The host window's client area.
};

constexpr Color ColorOf(SystemColor color) {
    switch (color) {
        case SystemColor::DocumentBackground: return kWhite;
        case SystemColor::DialogBackground: return 0xF3F4F6;
        case SystemColor::Text: return kBlack;
        case SystemColor::DisabledText: return 0x9AA0A8;
        case SystemColor::Highlight: return 0x2F6FD0;
        case SystemColor::HighlightedText: return kWhite;
        case SystemColor::Border: return 0xAEB4BD;
        case SystemColor::Desktop: return 0xD3D8DF;
    }
    return kBlack;
}

}  // namespace platform
