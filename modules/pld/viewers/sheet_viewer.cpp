/*
 * Runs the cycle that paged viewers share. A button, or Enter in the page field, goes to the
 * derived class, which just changes its own page state; Refresh then empties the sheet and has
 * ShowPage fill it again. Prepare must have made the sheet before the first Refresh.
 */
#include "modules/pld/viewers/sheet_viewer.h"

#include "resources/pld/ids.h"

namespace pld {
namespace {

// Escape closes the viewer also while the sheet has the focus.
class ViewerSheet : public ShtSheet {
public:
    explicit ViewerSheet(WinWindow& viewer)
        : ShtSheet(viewer.WINMODULE(), &viewer, res::kSheetWindow), viewer_(viewer) {}

private:
    void WinKey(KeyPress key) override {
        if (key.code == kKeyEscape) return viewer_.WINMODALEXIT();
        ShtSheet::WinKey(key);
    }

    WinWindow& viewer_;
};

}  // namespace

SheetViewer::SheetViewer(int definition, int pageField)
    : ModalDialog({definition, res::kDone}), pageField_(pageField) {}

// Twelve columns are headed B down to 0.
void SheetViewer::NumberColumns(ShtSheet& sheet, int count) {
    for (int column = 0; column < count; ++column)
        sheet.SHTCOLHEADINGSET(column, StrFormat("%X", count - 1 - column));
}

// Cells are not updated singly, since Refresh fills the sheet while it is hidden.
void SheetViewer::SetBit(ShtSheet& sheet, int row, int column, char bit) {
    sheet.SHTCELLSET(row, column, std::string{' ', bit, ' '}, nullptr, {ESHTCELLUPDATE::None});
}

bool SheetViewer::Prepare() {
    sheet_ = std::make_unique<ViewerSheet>(*this);
    if (!sheet_->SHTINITED()) return false;
    sheet_->SHTMOVE(CTLRECTOUTERGET(res::kSheetPlace));
    TXTCRTYPESET(pageField_, EWINTXTCRTYPE::NewLine);  // Else Enter would not reach TXTCHARBEFORE.
    Refresh();
    return true;
}

void SheetViewer::Refresh() {
    sheet_->SHTHIDE();
    sheet_->SHTSHEETDELETE();
    sheet_->SHTSHEETPROTECTSET(true);
    ShowPage(*sheet_);
    // Fitting goes by the contents, so it follows ShowPage.
    sheet_->SHTSHEETAUTOSIZE(ESHTAUTOSIZE::Fit, ESHTAUTOSIZE::Fit, ESHTHEADERSIZE::Fit);
    sheet_->SHTSHOW();

    // The field is rewritten to show the page actually reached, which may differ from the one
    // typed. Its text is selected so that typing replaces it.
    TXTCLEAR(pageField_);
    TXTADD(pageField_, PageText());
    TXTFRONTSET(pageField_);
    TXTSELECTIONSET(pageField_, 0, kTextEnd);
}

void SheetViewer::OnControl(int id, const ControlInfo& /*info*/) {
    OnButton(id);
    Refresh();
}

void SheetViewer::WinSize(int32_t /*height*/, int32_t /*width*/) {
    // Until Prepare has made the sheet, there is nothing to move.
    if (sheet_) sheet_->SHTMOVE(CTLRECTOUTERGET(res::kSheetPlace));
}

// Gives false for the two keys handled here and true for those left to the field.
bool SheetViewer::TXTCHARBEFORE(int id, KeyPress& key) {
    if (key.code == kKeyEnter) {
        GoToPage(TXTGET(id));
        Refresh();
    } else if (key.code == kKeyEscape) {
        WINMODALEXIT();
    } else {
        return true;
    }
    return false;
}

}  // namespace pld
