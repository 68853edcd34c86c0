/*
 * Opens a temporary editor over text drawn in a window, keeps it as large as its text and hands
 * the outcome to that window. WINEDITTEXTINRECTCREATE enters the editor in the parent's list under
 * its id and then opens it, with a cover window to hide the drawing beneath. Keys, a loss of
 * focus, a click on the cover and WINEDITTEXTINRECTDESTROY can end the edit, and they all arrive
 * at Finish. Finish goes on only while the list still holds this editor, takes it out and then
 * calls the parent. Deletion of both windows is delayed, so code of theirs that is still running
 * can return.
 */
#include "framework/editors/in_place_editor.h"

#include <memory>

#include "framework/editors/edit_state.h"
#include "resources/core/ids.h"

namespace {

constexpr int kDefaultLimit = 32000;
constexpr int kCoverMargin = 2;  // Pixels.
constexpr int kLastIdEndedByAll = 10;

}  // namespace

// Hides the drawn text under an editor. It only grows, so the old text stays hidden when the new
// one is shorter.
class TirHideWindow final : public WinWindow {
public:
    TirHideWindow(WinWindow& parent, TirEditor& editor)
        : WinWindow(parent.WINMODULE(), &parent, EWINLAYER::Document, EWINNAVIGATE::None),
          editor_(&editor),
          fill_(parent.WINTOOLGET().backColour) {
        WINCREATERES(res::kEditorCoverWindow);
    }

    // The union keeps what was covered before. When the editor shrinks within that area, the
    // result is unchanged and the window is not moved.
    void Cover(const LRCT& rect) {
        const LRCT wanted =
            UTLRECTUNION(covered_, WINPIXELADJUSTRECT(PixelMapping::Plain, rect, -kCoverMargin,
                                                      -kCoverMargin, kCoverMargin, kCoverMargin));
        if (wanted == covered_) return;
        covered_ = wanted;
        WINMOVE(covered_);
        WINSHOW();
    }

    void WinUpdate(const LRCT& area) override { WINRECTCLEAR(area, fill_); }

    // A click beside the editor ends the edit and keeps its text. The reference is tested because
    // the editor may be deleted before its cover.
    void WINMOUSEDOWN(const MouseEvent& /*mouse*/) override {
        if (editor_) editor_->End();
    }

private:
    WinRef<TirEditor> editor_;
    Colour fill_;
    LRCT covered_;
};

TirEditor::TirEditor(int id, WinWindow& parent, const InPlaceEdit& edit)
    : EdtEditor(parent.WINMODULE(), &parent, res::kEditorWindow),
      id_(id),
      at_(edit.at),
      anchor_(edit.anchor),
      flags_(edit.flags),
      click_(edit.click),
      original_(edit.text) {
    // A negative limit asks for the default; 0 stays 0 and leaves the editor empty.
    const int limit = edit.limit < 0 ? kDefaultLimit : edit.limit;
    // With either flag, EDTCHARBEFORE gives Enter a meaning other than a new line.
    const bool hearsEnter = flags_.HasAny({InPlaceFlag::EnterEnds, InPlaceFlag::NavigationKeys});
    EDTMARGINSET({1, 1, 1, 1});
    EDTCRTYPESET(hearsEnter ? EEDTCRTYPE::AlwaysAsk : EEDTCRTYPE::NewLine);
    EDTSCROLLSET(false);
    EDTWRAPSET(false);
    EDTLIMITSET(limit);
    // Only the editor's text is cut to the limit. original_ keeps the full text, so cancelling
    // gives it back whole.
    EDTSET(edit.text.substr(0, static_cast<size_t>(limit)));
}

void TirEditor::Open() {
    // The cover must exist before FitToText, which places it. The editor comes to the front
    // afterwards, so that it lies above the cover.
    cover_ = new TirHideWindow(*WINPARENT(), *this);
    const LRCT block = FitToText();
    WinFront();
    WINSHOW();
    if (flags_.Has(InPlaceFlag::SelectAll)) {
        EDTSELECTIONSET(0, kTextEnd);
    } else {
        // Moves the click from the parent's coordinates into the editor's. A click at 130 on a
        // block that starts at 100, with the drawing area starting at 1, becomes 31.
        EdtSelect(EdtHitTest(click_ - block.TopLeft() + EDTRECTDRAWGET().TopLeft()), false);
    }
}

// Sizes the block anew from the fixed point and anchor, so the text grows away from the same place
// after typing or a clipboard action.
LRCT TirEditor::FitToText() {
    const LRCT block = WinSizeTextInRect(at_, anchor_, TextBlockFlag::CountLastLine, EDTGET());
    EDTMOVECLIENT(block);
    if (cover_) cover_->Cover(EDTRECTOUTERGET());
    return block;
}

// True lets the editor go on with the key; false stops it here, which is needed once End or Finish
// has been called.
bool TirEditor::EDTCHARBEFORE(KeyPress& key) {
    const bool navigates = flags_.Has(InPlaceFlag::NavigationKeys);
    switch (key.code) {
        case kKeyTab:
        case kKeyBackTab:
            if (navigates) End(key.code == kKeyTab ? -1 : 1, 0);
            return !navigates;
        case kKeyEscape:
            if (!navigates && !flags_.Has(InPlaceFlag::EscapeCancels)) return true;
            Finish({.cancelled = true, .text = original_});
            return false;
        case kKeyLineFeed:
        case kKeyEnter:
            if (navigates && key.control) {
                // With navigation keys, Control+Enter makes a new line only if its flag is set and
                // Shift is up. Otherwise the key is dropped and the edit stays open.
                return !key.shift && flags_.Has(InPlaceFlag::ControlEnterNewLine);
            }
            if (!navigates && !flags_.Has(InPlaceFlag::EnterEnds)) return true;
            End(0, navigates && key.shift ? 1 : -1);
            return false;
        default: return true;
    }
}

void TirEditor::EDTCHARAFTER(KeyPress /*key*/) { FitToText(); }

void TirEditor::EDTCLIPBOARDAFTER() { FitToText(); }

// May also come after the edit has ended; Finish then no longer finds the editor in the list and
// does nothing.
void TirEditor::EDTFOCUSTAKEN() {
    if (flags_.Has(InPlaceFlag::FocusLossEnds)) End();
}

void TirEditor::End(int moveH, int moveV) {
    Finish({.text = EDTGET(), .moveH = moveH, .moveV = moveV});
}

void TirEditor::Finish(InPlaceResult result) {
    const WinRef<> parent = WINPARENT();
    // This test makes the parent hear of the edit only once, however many events try to end it.
    if (!parent || parent->EditState().inPlaceEditors.FIND(id_) != this) return;
    // The parent may run idle work, which deletes this editor, before it has done with the text.
    const std::string text(result.text);
    result.text = text;
    const int id = id_;
    // The id is free again before the parent is called, so the parent can start another edit with
    // the same id from WinEditTextInRectDone.
    Discard();
    if (parent) parent->WinEditTextInRectDone(id, result);
}

void TirEditor::Discard() {
    if (WinWindow* parent = WINPARENT()) parent->EditState().inPlaceEditors.Detach(id_);
    if (cover_) cover_->WINDELAYEDDELETE();
    WINDELAYEDDELETE();
}

bool WinWindow::WINEDITTEXTINRECTCREATE(int id, const InPlaceEdit& edit) {
    if (id <= 0 || EditState().inPlaceEditors.FIND(id) || !WinIsCreated()) return false;
    auto created = std::make_unique<TirEditor>(id, *this, edit);
    if (!created->EDTINITED()) return false;
    TirEditor* editor = created.release();
    // The editor must be in the list before it opens, since Finish ignores an editor that is not
    // listed.
    EditState().inPlaceEditors.INSERT(id, editor);
    editor->Open();
    return true;
}

// Ends the edit as finished, not cancelled: the parent receives the current text.
void WinWindow::WINEDITTEXTINRECTDESTROY(int id) {
    if (TirEditor* editor = EditState().inPlaceEditors.FIND(id)) editor->End();
}

void WinWindow::WINEDITTEXTINRECTDESTROYALL() {
    // Ending an edit calls the window's own code, which may delete this window or its children.
    // The references show whether they still exist.
    const WinRef<> self(this);
    for (int id = 1; id <= kLastIdEndedByAll && self; ++id) WINEDITTEXTINRECTDESTROY(id);
    if (!self) return;
    const std::vector<WinWindow*> children = WinChildren();
    for (const WinRef<>& child : std::vector<WinRef<>>(children.begin(), children.end())) {
        if (child) child->WINEDITTEXTINRECTDESTROYALL();
    }
}
