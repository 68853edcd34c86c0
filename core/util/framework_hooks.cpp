/*
 * Holds the single table of hooks, created unset on first use.
 */
#include "core/util/framework_hooks.h"

FrameworkHooks& TheFrameworkHooks() {
    static FrameworkHooks hooks;
    return hooks;
}
