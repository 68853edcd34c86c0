// Menu bars and pop-up menus.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace platform {

struct MenuItem {
    int id = 0;
    // Shown as it stands. What follows a tab is set at the right as the item's shortcut; the key
    // itself still arrives as a character event.
    std::string text{};
    char mnemonic = 0;  // A character of the text, or 0.
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    std::vector<MenuItem> children{};
};

// Shows the items at a point of the screen and waits. Gives the chosen id, or nothing on cancel.
std::optional<int> ShowPopupMenu(std::span<const MenuItem> items, Point at);

}  // namespace platform
