// Autocreate Symbol: draws a whole symbol from four lists of pin names.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "modules/clients/symboleditor_interface.h"

namespace symboleditor {

template <typename T>
using PerSide = std::array<T, 4>;

// The order of every PerSide, and of the pins that are made.
enum SideIndex : size_t { kLeft, kTop, kRight, kBottom };
inline constexpr PerSide<Orientation> kSides = {Orientation::West, Orientation::North,
                                                Orientation::East, Orientation::South};
// The part attributes that keep the lists.
inline constexpr PerSide<std::string_view> kAutoSymFields = {"AutoSym.Left", "AutoSym.Top",
                                                             "AutoSym.Right", "AutoSym.Bottom"};

// Replaces all that is on the canvas, and merges the new pins with the part's list. False, with
// nothing changed, if a text does not parse or the texts give one name to two pins or buses.
bool AutoCreateSymbol(TDEVICEEDITREC& part, std::string_view name,
                      const PerSide<std::string>& texts);

bool AutoSymFromPart(TDEVICEEDITREC& part, KzdAutoSymOptions options);

}  // namespace symboleditor
