// The list of modules, and the module files behind them.
#pragma once

#include <vector>

#include "framework/tasks/task_manager.h"

class FilePath;

// Calls `visit` for each module whose start-up has not failed, in load order.
template <typename Visit>
void ForEachStartedModule(Visit visit) {
    for (TskVornModule* module : TSKLAYER()) {
        if (module->TSKINITSUCCESSFUL()) visit(*module);
    }
}

// Starts opening the files in the background, so that loading them later is quick.
void TskModulesPreload(const std::vector<FilePath>& files);
// Loads the file, runs its entry point and reads its resources. A failure is reported to the user.
void TskModuleLoad(const FilePath& file);
// Deletes the modules in load order.
void TskModulesUnload();
