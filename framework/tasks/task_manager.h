// The module manager, as modules see it: finding each other, binding functions, reporting failures.
#pragma once

#include <string_view>
#include <vector>

#include "core/strings/format.h"
#include "framework/tasks/module.h"
#include "platform/core_entry.h"

// All modules in load order, also those whose start-up failed.
std::vector<TskVornModule*> TSKLAYER();

// The started module of exactly this name, or null.
TskVornModule* TskModuleFind(std::string_view name);
TskModuleHandle TSKVORNHANDLEGET(std::string_view name);

// The address of a function that the module exports with C linkage. Shows a "System Error" alert
// and gives null if the handle is null or the function is missing.
void* TSKVORNCONNECT(TskModuleHandle handle, std::string_view moduleName,
                     std::string_view functionName);

// Whether another application is the active one.
bool TSKISSUSPENDED();

enum class TskKey { Shift, Control, Tab, Pause, Escape };
// Whether the key is held at this moment.
bool TSKGETKEYDOWN(TskKey key);

// Shows a "System Error" alert.
void TSKERROR(std::string_view text);
template <typename Arg, typename... Args>
void TSKERROR(std::string_view format, const Arg& arg, const Args&... args) {
    TSKERROR(StrFormat(format, arg, args...));
}

// Shows the text and ends the program.
[[noreturn]] void TSKFATAL(std::string_view text);
template <typename Arg, typename... Args>
[[noreturn]] void TSKFATAL(std::string_view format, const Arg& arg, const Args&... args) {
    TSKFATAL(StrFormat(format, arg, args...));
}
