// Walks the window definitions of every module and of the program itself.
#pragma once

#include <functional>
#include <vector>

#include "framework/tasks/module_resources.h"
#include "framework/tasks/task_manager.h"

namespace drawing {

// Calls `visit` for each definition that there is, with its module (null for the program's own)
// and its id.
inline void ForEachDefinition(
    const std::function<void(TskVornModule* module, int id, const WindowDefinition& definition)>&
        visit) {
    constexpr int kLastId = 32767;
    std::vector<TskVornModule*> modules = TSKLAYER();
    modules.push_back(nullptr);
    for (TskVornModule* module : modules) {
        for (int id = 1; id <= kLastId; ++id) {
            const WindowDefinition definition = TskResWinDef(module, id);
            if (!definition.empty()) visit(module, id, definition);
        }
    }
}

}  // namespace drawing
