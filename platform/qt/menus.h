// Keeps a menu bar or menu in step with a list of items. It changes what is there in place, so a
// menu that is just opening survives.
#pragma once

#include <functional>
#include <span>

#include "platform/menu.h"

class QMenuBar;

namespace platform {

struct MenuListener {
    std::function<void()> opening;
    std::function<void(int id)> chosen;
};

void UpdateMenuBar(QMenuBar& bar, std::span<const MenuItem> menus, const MenuListener& listener);

// Opens the menu whose mnemonic is the key; false when there is none.
bool OpenMenuByMnemonic(QMenuBar& bar, int qtKey);

}  // namespace platform
