// An editor that opens over a block of text in a drawing, and grows and shrinks with it. Windows
// start one with WINEDITTEXTINRECTCREATE.
#pragma once

#include <string>

#include "framework/editors/editor.h"
#include "framework/windows/window_ref.h"

class TirHideWindow;

class TirEditor final : public EdtEditor {
public:
    TirEditor(int id, WinWindow& parent, const InPlaceEdit& edit);

    // Shows the editor and gives it the keys.
    void Open();
    // Tells the parent, once, and leaves the editor to be deleted at idle time.
    void End(int moveH = 0, int moveV = 0);
    // The same without a word to the parent.
    void Discard();

private:
    bool EDTCHARBEFORE(KeyPress& key) override;
    void EDTCHARAFTER(KeyPress key) override;
    void EDTCLIPBOARDAFTER() override;
    void EDTFOCUSTAKEN() override;

    LRCT FitToText();
    void Finish(InPlaceResult result);

    int id_;
    LPNT at_;
    EUTLANCHOR anchor_;
    InPlaceFlags flags_;
    LPNT click_;
    std::string original_;
    WinRef<TirHideWindow> cover_;
};
