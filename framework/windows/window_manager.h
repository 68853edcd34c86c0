// The start and end of the window layer, and the deletion of windows that asked for it.
#pragma once

void WinManagerInit();
void WinManagerExit();

// Deletes the windows that called WINDELAYEDDELETE.
void WinDelayedDeletesDo();

// At quit: destroys the native windows that the modules left open. The objects stay their owners'.
void WinDestroyModuleWindows();
