// A dialog that ends with OK or Cancel. The function that runs it stores the result.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "modules/drawing/dialogs/sxm_dialog.h"

namespace drawing {

class OkCancelDialog : public SxmDialog {
public:
    // Runs the dialog; true when it was accepted.
    bool Ask(int definitionId);

protected:
    // Fills the controls once, before the first Refresh.
    virtual void Fill() {}
    // Shows the dialog's state; runs again after every control that leaves it open.
    virtual void Refresh() {}
    // Any control but OK and Cancel.
    virtual void Changed(int /*id*/, const ControlInfo&) {}
    // Reads the controls at OK. False keeps the dialog open.
    virtual bool Accept() { return true; }
    // Once the window is shown.
    virtual void Shown() {}

    void PressOk();
    // For an edit field or a text edit.
    void FocusAndSelect(int id);
    void SetTextEdit(int id, std::string_view text);
    std::string EditText(int id, size_t limit) const { return CTLTITLEGET(id).substr(0, limit); }
    // -1 for none.
    int SelectedRow(int listId) const { return CTLLISTSELECTEDFIRSTINDEX(listId).value_or(-1); }

    void WinCreateDone() override;
    void WINCONTROL(int id, const ControlInfo& info) override;
    // Edits of a text edit reach Changed like those of any other control.
    void TXTCHARAFTER(int id, KeyPress) override;
    void TXTCLIPBOARDAFTER(int id) override;

private:
    bool accepted_ = false;
    bool busy_ = false;
};

}  // namespace drawing
