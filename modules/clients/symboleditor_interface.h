// What the symbol editor offers the other modules.
#pragma once

#include "modules/clients/late_binding.h"

inline constinit ModuleLink symbolEditorModule{"KzdEditor"};
inline bool KZDAVAILABLE() { return symbolEditorModule.Available(); }
