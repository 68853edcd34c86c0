// Which module is the current one, and whether the application is the active one.
#pragma once

class TskVornModule;

// Tells the current module TSKVORNSUSPEND and the new one, which may be null, TSKVORNRESUME.
void TskModuleSwitch(TskVornModule* module);
// At quit: there is no current module any more, and none is told.
void TskActivationReset();

void TskAppSuspend();
// Does nothing unless the application is suspended.
void TskAppResume();
