// Copying and pasting. The shapes themselves stay in a list that all editors share; the clipboard
// gets a mark that this list is current, and a picture of them for everybody else.
#pragma once

#include "core/util/geometry.h"

namespace symboleditor {

class TEditWin;

class SymbolClipboard {
public:
    explicit SymbolClipboard(TEditWin& canvas) : canvas_(canvas) {}

    // False, with the clipboard as it was, if nothing is selected.
    bool CopySelection();
    static bool CanPaste();
    // What is pasted becomes the selection. Each paste of copied shapes lands a little further on.
    void Paste();

private:
    void PasteCopies();
    void PastePicture();

    TEditWin& canvas_;
    LPNT pasteOffset_;
};

}  // namespace symboleditor
