// The program's own font dialog, which DLGFONT shows unless the settings ask for the desktop's.
#pragma once

struct WinFont;

// Waits for the user. On OK changes the font's face, style and size, and returns true.
bool RunFontDialog(WinFont& font);
