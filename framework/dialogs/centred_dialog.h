// How a dialog comes up.
#pragma once

#include "framework/windows/win_window.h"

inline void WinShowCentred(WinWindow& dialog) {
    dialog.WINPOSITION(kWinCentred);
    dialog.WinFront();
    dialog.WINSHOW();
}

// Returns when the dialog's modal wait has ended.
inline void WinRunCentred(WinWindow& dialog) {
    WinShowCentred(dialog);
    dialog.WINMODALWAIT();
}
