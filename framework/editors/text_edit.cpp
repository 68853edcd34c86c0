// Text edits: editors that serve a window as controls, and the window's operations on them.
#include "framework/editors/text_edit.h"

#include <memory>

#include "framework/editors/edit_state.h"
#include "framework/windows/dispatch.h"
#include "framework/windows/navigation.h"
#include "platform/event.h"
#include "resources/core/ids.h"

// The new edit is not in the parent's list yet. Until TXTCREATE enters it, Owner gives null and
// its events go nowhere.
TxtEditor::TxtEditor(int id, WinWindow& parent)
    : EdtEditor(parent.WINMODULE(), &parent, res::kEditorWindow), id_(id) {}

WinWindow* TxtEditor::Owner() const {
    WinWindow* parent = WINPARENT();
    // The id alone is not enough: after TXTDESTROY a new edit may take the same id while this one
    // still waits to be deleted.
    return parent && parent->EditState().textEdits.FIND(id_) == this ? parent : nullptr;
}

// Decides who gets a key: the window's navigation, the window itself or, if TXTCHARBEFORE agrees,
// the editor. An edit that has been dropped takes no keys.
bool TxtEditor::EDTCHARBEFORE(KeyPress& key) {
    WinWindow* owner = Owner();
    if (!owner) return false;
    const bool isEnter = key.code == kKeyEnter || key.code == kKeyLineFeed;
    // Tab always navigates. Enter does so only where it cannot make a new line, because of the
    // edit's type or because it is read-only.
    if (key.code == kKeyTab || key.code == kKeyBackTab ||
        (isEnter && (EDTCRTYPEGET() != EEDTCRTYPE::NewLine || EDTREADONLYGET()))) {
        WinNavKey(*owner, key);
        return false;
    }
    // Escape belongs to the window, wherever its focus is: it closes a dialog.
    if (key.code == kKeyEscape) {
        WINHANDLER(*owner, {.type = platform::EventType::Character,
                            .key = key.code,
                            .shift = key.shift,
                            .control = key.control});
        return false;
    }
    return owner->TXTCHARBEFORE(id_, key);
}

void TxtEditor::EDTCHARAFTER(KeyPress key) {
    if (WinWindow* owner = Owner()) owner->TXTCHARAFTER(id_, key);
}

void TxtEditor::EDTCLIPBOARDAFTER() {
    if (WinWindow* owner = Owner()) owner->TXTCLIPBOARDAFTER(id_);
}

// Navigation keeps the record of which edit is in front, which TXTFRONTGET reads, so it must be
// told of focus changes.
void TxtEditor::EDTFOCUSGIVEN() {
    if (WinWindow* owner = Owner()) WinNavTextFocusGiven(*owner, id_);
}

void TxtEditor::EDTFOCUSTAKEN() {
    WinWindow* owner = Owner();
    if (!owner) return;
    // Navigation is brought up to date before the window's own handler runs, so the handler sees
    // the new state.
    WinNavTextFocusTaken(*owner);
    owner->TXTFOCUSTAKEN(id_);
}

namespace {

// Finds the edit for the operations below. An unknown id gives null; setters then do nothing and
// getters return a default.
TxtEditor* TextEdit(const WinWindow& window, int id) {
    return window.EditState().textEdits.FIND(id);
}

}  // namespace

// Refuses an id of 0 or less, an id already in use and a window that has not been created.
bool WinWindow::TXTCREATE(int id, const LRCT& rect) {
    if (id <= 0 || TXTEXISTS(id) || !WinIsCreated()) return false;
    auto created = std::make_unique<TxtEditor>(id, *this);
    // Up to here the unique_ptr deletes an edit that could not be set up; after release,
    // TXTDESTROY arranges its deletion.
    if (!created->EDTINITED()) return false;
    TxtEditor* edit = created.release();
    // Entered before it is placed and shown, so that events from those calls already find their
    // owner.
    EditState().textEdits.INSERT(id, edit);
    edit->EDTMOVEOUTER(rect);
    edit->EDTSHOW();
    return true;
}

void WinWindow::TXTDESTROY(int id) {
    // Taken out of the list first: from here on Owner gives null, and the edit's late events do
    // not reach the window.
    TxtEditor* edit = EditState().textEdits.Detach(id);
    if (!edit) return;
    // For the same reason the edit can no longer report its loss of focus, so navigation is told
    // here.
    if (TXTFRONTGET() == id) WinNavTextFocusTaken(*this);
    // Delayed, because the window may be destroying the edit from within one of that edit's own
    // events.
    edit->WINDELAYEDDELETE();
}

int WinWindow::TXTCOUNTGET() const {
    return static_cast<int>(EditState().textEdits.ByNumber().size());
}

bool WinWindow::TXTEXISTS(int id) const { return TextEdit(*this, id) != nullptr; }

int WinWindow::TXTFRONTGET() const { return WinNavTxtFrontGet(*this); }

void WinWindow::TXTFRONTSET(int id) {
    TxtEditor* edit = TextEdit(*this, id);
    if (!edit) return;
    // Navigation learns of the new front edit before the edit itself comes forward. An unknown id
    // leaves the front edit as it was.
    WinNavTxtFrontSet(*this, id);
    edit->EDTFRONT();
}

void WinWindow::TXTMOVECLIENT(int id, const LRCT& rect) {
    if (TxtEditor* edit = TextEdit(*this, id)) edit->EDTMOVECLIENT(rect);
}

void WinWindow::TXTMOVEOUTER(int id, const LRCT& rect) {
    if (TxtEditor* edit = TextEdit(*this, id)) edit->EDTMOVEOUTER(rect);
}

// An unknown id gives a default rectangle, so use TXTEXISTS where the difference matters.
LRCT WinWindow::TXTRECTCLIENTGET(int id) const {
    const TxtEditor* edit = TextEdit(*this, id);
    return edit ? edit->EDTRECTCLIENTGET() : LRCT();
}

LRCT WinWindow::TXTRECTOUTERGET(int id) const {
    const TxtEditor* edit = TextEdit(*this, id);
    return edit ? edit->EDTRECTOUTERGET() : LRCT();
}

EWINTXTCRTYPE WinWindow::TXTCRTYPEGET(int id) const {
    const TxtEditor* edit = TextEdit(*this, id);
    // The value is cast between two enumerations, here and in TXTCRTYPESET, so their members must
    // keep matching values.
    return edit ? static_cast<EWINTXTCRTYPE>(edit->EDTCRTYPEGET()) : EWINTXTCRTYPE::NewLine;
}

void WinWindow::TXTCRTYPESET(int id, EWINTXTCRTYPE type) {
    if (TxtEditor* edit = TextEdit(*this, id)) edit->EDTCRTYPESET(static_cast<EEDTCRTYPE>(type));
}

WinFont WinWindow::TXTFONTGET(int id) const {
    const TxtEditor* edit = TextEdit(*this, id);
    return edit ? edit->EDTFONTGET() : WinFont();
}

void WinWindow::TXTFONTSET(int id, const WinFont& font) {
    if (TxtEditor* edit = TextEdit(*this, id)) edit->EDTFONTSET(font);
}

int WinWindow::TXTLIMITGET(int id) const {
    const TxtEditor* edit = TextEdit(*this, id);
    // 0 stands for an unknown id, and also for an edit whose limit is 0.
    return edit ? edit->EDTLIMITGET() : 0;
}

void WinWindow::TXTLIMITSET(int id, int limit) {
    if (TxtEditor* edit = TextEdit(*this, id)) edit->EDTLIMITSET(limit);
}

bool WinWindow::TXTREADONLYGET(int id) const {
    const TxtEditor* edit = TextEdit(*this, id);
    // An edit that does not exist counts as read-only, so callers do not take it for one that
    // accepts text.
    return !edit || edit->EDTREADONLYGET();
}

void WinWindow::TXTREADONLYSET(int id, bool readOnly) {
    if (TxtEditor* edit = TextEdit(*this, id)) edit->EDTREADONLYSET(readOnly);
}

bool WinWindow::TXTVSCROLLBARGET(int id) const {
    const TxtEditor* edit = TextEdit(*this, id);
    return edit && edit->EDTVSCROLLBARGET();
}

void WinWindow::TXTVSCROLLBARSET(int id, bool shown) {
    if (TxtEditor* edit = TextEdit(*this, id)) edit->EDTVSCROLLBARSET(shown);
}

void WinWindow::TXTCLEAR(int id) {
    // Clears the whole text, whatever is selected.
    if (TxtEditor* edit = TextEdit(*this, id)) edit->EDTCLEAR(EdtEditor::Extent::Everything);
}

int WinWindow::TXTCHARCOUNT(int id) const {
    const TxtEditor* edit = TextEdit(*this, id);
    return edit ? edit->EDTCHARCOUNT() : 0;
}

// The result says only that the edit exists, not how much of the text it took.
bool WinWindow::TXTADD(int id, std::string_view text) {
    TxtEditor* edit = TextEdit(*this, id);
    if (edit) edit->EDTSET(text);
    return edit != nullptr;
}

std::string WinWindow::TXTGET(int id) const {
    const TxtEditor* edit = TextEdit(*this, id);
    return edit ? edit->EDTGET() : std::string();
}

void WinWindow::TXTSELECTIONSET(int id, int first, int last) {
    if (TxtEditor* edit = TextEdit(*this, id)) edit->EDTSELECTIONSET(first, last);
}

TextSelection WinWindow::TXTSELECTIONGET(int id) const {
    const TxtEditor* edit = TextEdit(*this, id);
    return edit ? edit->EDTSELECTIONGET() : TextSelection();
}
