/*
 * Finds modules and their functions by display name through the task manager.
 */
#include "modules/clients/late_binding.h"

#include "framework/tasks/task_manager.h"

bool ModuleLink::Available() const { return TSKVORNHANDLEGET(displayName_) != nullptr; }

void* ModuleLink::Bind(const char* function) const {
    // Looked up afresh on each call, as ModuleLink keeps no handle.
    const TskModuleHandle handle = TSKVORNHANDLEGET(displayName_);
    return handle ? TSKVORNCONNECT(handle, displayName_, function) : nullptr;
}
