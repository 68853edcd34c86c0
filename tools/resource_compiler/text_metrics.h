// The room that a text needs in the font of the controls: Liberation Sans at 13 pixels.
#pragma once

#include <string_view>

namespace resources {

inline constexpr int kLineHeight = 17;

// Of the widest line, rounded up generously so that hinting cannot clip it.
int TextWidth(std::string_view text);

// When wrapped between words within the width.
int LineCount(std::string_view text, int width);

}  // namespace resources
