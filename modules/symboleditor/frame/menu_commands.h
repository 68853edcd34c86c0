// The commands of a part editor's menus: their keys, when they are offered, and what they do.
#pragma once

#include <optional>

#include "framework/windows/keys.h"

class MenMenu;

namespace symboleditor {

struct TDEVICEEDITREC;

std::optional<int> CommandOfKey(KeyPress key);
void UpdateMenu(const TDEVICEEDITREC& part, MenMenu& menu);
void RunCommand(TDEVICEEDITREC& part, int command);

}  // namespace symboleditor
