// The dialogs for fonts and printers, and the dialog service as a whole. All are modal and change
// their argument only when they answer true.
#pragma once

#include "framework/dialogs/file_dialogs.h"

class PrtControl;
struct WinFont;

// The desktop's chooser or, with the setting NativeFontDialog off, the program's own. The font
// keeps its angle and colours.
bool DLGFONT(WinFont& font);

// Printer, paper and orientation.
bool DLGPRTSETUP(PrtControl& control);

// Copies and pages. A printer that is gone first leads to the set-up dialog.
bool DLGPRTJOB(PrtControl& control);

// Whether the record is sound and its printer exists now. Shows nothing.
bool DLGPRTVALIDATE(const PrtControl& control);
