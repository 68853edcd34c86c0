// The simulator's alerts with one button.
#pragma once

#include <string>
#include <string_view>

#include "modules/clients/record.h"

class TskVornModule;

namespace simulator {

// The module object, which owns the windows and the strings. Null until the module is made.
inline TskVornModule* theModule = nullptr;

std::string EvlResString(int id);

void Inform(std::string_view title, std::string_view text);
void Warn(std::string_view title, std::string_view text);

// A caller's mistakes. EvlCheckNull is true, after an alert, for a null pointer.
bool EvlCheckNull(const void* argument);
void EvlBadObjectType(Kind kind);
void EvlBadOperand(Kind kind);

}  // namespace simulator
