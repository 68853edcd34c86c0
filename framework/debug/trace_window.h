// The "Debug" window, which shows trace lines as they come. In it, Ctrl+S starts logging, Ctrl+Q
// stops it and Ctrl+R draws the remembered lines again.
#pragma once

// Starts the trace service from the settings in [Dbg].
bool DbgInit();
// With "hold" set and the window showing, first waits until the user has read it.
void DbgExit();

void DBGSHOWINTERNAL();
