// A profiler of named sections of code. Naming a file in [prf] switches it on; the report is
// written there at shut-down.
#pragma once

#include <string_view>

void PrfInit();
void PrfExit();
bool PrfIsActive();

// Enter a section, and leave the innermost one.
void PRFININTERNAL(std::string_view name);
void PRFOUTINTERNAL();
