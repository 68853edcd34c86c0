// Connects the core's services to the framework.
#pragma once

// From here on resource strings load, errors are shown and paths can be chosen.
void InstallCoreHooks();
