// An editor that serves its parent as a control. Windows reach it by id, through their TXT
// operations.
#pragma once

#include "framework/editors/editor.h"

class TxtEditor final : public EdtEditor {
public:
    TxtEditor(int id, WinWindow& parent);

private:
    bool EDTCHARBEFORE(KeyPress& key) override;
    void EDTCHARAFTER(KeyPress key) override;
    void EDTCLIPBOARDAFTER() override;
    void EDTFOCUSGIVEN() override;
    void EDTFOCUSTAKEN() override;

    // Null once the parent has dropped this edit.
    WinWindow* Owner() const;

    int id_;
};
