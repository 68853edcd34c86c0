// What the launcher and the monitor find by name in the core library.
#pragma once

extern "C" {

// Starts the services, shows the main window and loads the modules.
void TSKINIT();
// Offers files to the modules: those of the command line or of a second start. Names that arrive
// before or during TSKINIT wait until the modules are ready.
void TSKFILESOFFER(const char* const* paths, int count);
// Asks every module whether the program may end. If so, arms the quit and returns true.
bool TSKEXITVORNQUERY();
// Carries out an armed quit, which ends the event loop. Does nothing while an event is being
// handled: the quit then follows when the outermost handler has returned.
void TSKEXIT();
// Called by the monitor after a crash. The library leaves nothing behind to recover.
void CRASHRECOVER();
}
