// The editors that a window holds, by id. The two kinds have separate ranges of ids.
#pragma once

#include "core/containers/dictionary.h"

class TirEditor;
class TxtEditor;
class WinWindow;

struct WinEditState {
    Dictionary<TxtEditor> textEdits;
    Dictionary<TirEditor> inPlaceEditors;
};

// Drops all of a window's editors without telling the window, which is being destroyed.
void WinEditsClose(WinWindow& window);
