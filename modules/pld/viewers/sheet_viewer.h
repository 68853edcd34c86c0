// A dialog that shows a part's data a page at a time in a read-only sheet, with a field that goes
// to a page when Enter is pressed in it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/sheet/sheet.h"
#include "modules/pld/dialogs/modal_dialog.h"

namespace pld {

class SheetViewer : public ModalDialog {
protected:
    SheetViewer(int definition, int pageField);

    // Gets the sheet empty and hidden. Sets the other controls too.
    virtual void ShowPage(ShtSheet& sheet) = 0;
    // What the field shows, and takes.
    virtual std::string PageText() const = 0;
    virtual void GoToPage(std::string_view text) = 0;
    virtual void OnButton(int id) = 0;

    // Heads that many columns with the numbers down to 0, in hexadecimal.
    static void NumberColumns(ShtSheet& sheet, int count);
    static void SetBit(ShtSheet& sheet, int row, int column, char bit);

private:
    bool Prepare() final;
    void OnControl(int id, const ControlInfo& info) final;
    void WinSize(int32_t height, int32_t width) final;
    bool TXTCHARBEFORE(int id, KeyPress& key) final;

    void Refresh();

    int pageField_;
    std::unique_ptr<ShtSheet> sheet_;
};

}  // namespace pld
