// What the keyboard and the mouse do in an editor.
#include <algorithm>

#include "framework/editors/editor.h"
#include "framework/windows/window_ref.h"

namespace {

// Dragging above or below the text scrolls a row at a time, faster when far away.
constexpr uint32_t kSlowScrollInterval = 250;
constexpr uint32_t kFastScrollInterval = 100;
constexpr int32_t kFastScrollDistance = 200;

// Takes the whole code, not a char, so that large codes of special keys are not cut down to look
// like letters.
bool IsPrintable(int code) { return code >= ' ' && code <= '~'; }

}  // namespace

// Clipboard keys and movement keys are handled without asking EDTCHARBEFORE; only Enter and what
// HandleMoveKey declines can reach it. The clipboard functions check for read-only themselves.
void EdtEditor::WinKey(KeyPress key) {
    switch (key.code) {
        case KeyWithControl('C'): return EDTCLIPCOPY();
        case KeyWithControl('V'): return EDTCLIPPASTE();
        case KeyWithControl('X'): return EDTCLIPCUT();
        case kKeyLineFeed:
        case kKeyEnter: return HandleEnter(key);
        default: return HandleMoveKey(key) ? WINUPDATEDONOW() : HandleEditKey(key);
    }
}

// Returns false for a key that does not move the caret. Targets may lie outside the text, such as
// row -1 above the first row or offset -1 before the first character; bringing them back is left
// to PositionAt and EdtSelect.
bool EdtEditor::HandleMoveKey(KeyPress key) {
    const EdtPosition caret = store_.EdtCaretGet();
    const int offset = CaretOffset();
    // Scrolls at once and moves the caret by as many rows as the view, so that it keeps its place
    // on the screen: with the top going from row 10 to 25, a caret on row 12 goes to 27. If the
    // view cannot move, the caret goes to the start or the end of the text instead.
    const auto turnPage = [&](int newTop, EdtPosition whenStuck) {
        const int rows = newTop - topRow_;
        EdtScrollTo(newTop);
        return rows == 0 ? whenStuck : EdtPosition{caret.row + rows, caret.column};
    };
    const EdtPosition textEnd = store_.PositionAt(store_.Count());

    EdtPosition target;
    switch (key.code) {
        case kKeyUp: target = {caret.row - 1, caret.column}; break;
        case kKeyDown: target = {caret.row + 1, caret.column}; break;
        case kKeyRight: target = store_.PositionAt(offset + 1); break;
        case kKeyLeft: target = store_.PositionAt(offset - 1); break;
        case kKeyPageUp: target = turnPage(EdtPageUpRow(topRow_), {}); break;
        case kKeyPageDown: target = turnPage(EdtPageDownRow(topRow_), textEnd); break;
        case kKeyLineStart: target = {caret.row, 0}; break;
        case kKeyLineEnd: target = {caret.row, store_.EdtRowLength(caret.row)}; break;
        // The target is already the start of the text.
        case kKeyTextStart: break;
        case kKeyTextEnd: target = textEnd; break;
        case kKeyWordLeft: target = store_.PositionAt(store_.EdtWordStart(offset)); break;
        case kKeyWordRight: target = store_.PositionAt(store_.EdtWordEnd(offset)); break;
        default: return false;
    }
    EdtMove(target, key.shift);
    return true;
}

void EdtEditor::EdtMove(EdtPosition caret, bool extend) {
    EdtSelect(caret, extend);
    // The row is read back from the store, since the position asked for may have been adjusted.
    const int row = store_.EdtCaretGet().row;
    // Scrolls no further than needed. With top row 5 and 10 rows below it, a caret on row 18 gives
    // top row 8, one on row 3 gives 3, and one on row 12 leaves 5.
    if (followsCaret_) EdtScrollTo(std::clamp(topRow_, row - RowsBelowTop(), row));
}

// Whoever is asked may end the editor's life.
bool EdtEditor::Permits(KeyPress& key) {
    const WinRef<> self(this);
    // The order matters: self is tested before any member is read, and readOnly_ after the hook,
    // which may have changed it.
    return EDTCHARBEFORE(key) && self && WinIsCreated() && !readOnly_;
}

void EdtEditor::HandleEnter(KeyPress key) {
    if (lineEnds_ == EEDTCRTYPE::Ignored) return;
    // A read-only editor still lets its window have Enter.
    if (lineEnds_ == EEDTCRTYPE::NewLine && !readOnly_ && !store_.HasRoomFor(1)) return;
    if (Permits(key)) Insert('\n', key);
}

void EdtEditor::HandleEditKey(KeyPress key) {
    // Tab and Escape must lead out of a read-only editor too.
    if (readOnly_ && key.code != kKeyTab && key.code != kKeyBackTab && key.code != kKeyEscape)
        return;
    // The key's code is looked at only after this call, because the hook may have put another in
    // its place.
    if (!Permits(key)) return;

    if (key.code == kKeyDelete || key.code == kKeyBackspace) {
        if (store_.SelectedText().empty()) {
            // With nothing selected, the neighbouring character is selected and then cleared like
            // any selection: from offset 5, Backspace takes the character between 4 and 5 and
            // Delete the one between 5 and 6.
            store_.Select(store_.PositionAt(CaretOffset() + (key.code == kKeyDelete ? 1 : -1)),
                          true);
        }
        EDTCLEAR(Extent::Selection);
        FinishKey(key);
    } else if (IsPrintable(key.code)) {
        Insert(static_cast<char>(key.code), key);
    }
}

void EdtEditor::Insert(char c, KeyPress key) {
    // Printable keys, and Enter under AlwaysAsk, arrive here with the room unchecked. In a full
    // editor the key is dropped without a beep, and EDTCHARAFTER is not called.
    if (!store_.HasRoomFor(1)) return;
    store_.EdtReplace({&c, 1});
    // Goes by offset, because the new character may have changed where the rows break.
    EdtMove(store_.PositionAt(CaretOffset() + 1), false);
    ShowChange();
    FinishKey(key);
}

// Paints first, so that the hook finds the result on the screen. The hook comes last and no caller
// uses the editor after it, since an override might end the editor.
void EdtEditor::FinishKey(KeyPress key) {
    WINUPDATEDONOW();
    EDTCHARAFTER(key);
}

void EdtEditor::WINMOUSEDOWN(const MouseEvent& mouse) {
    if (mouse.button != MouseButton::Left) return;
    // With Shift the caret stays where it is, and the mouse moves that follow extend the selection
    // from its old fixed end.
    if (!mouse.shift) EdtSelect(EdtHitTest(mouse.point), false);
    WINMOUSEMOVEON();
    WINMOUSETRAPON();
    // Due at once, so the first move outside the text area scrolls without delay.
    nextAutoScroll_ = TMRELAPSE();
}

void EdtEditor::WinMouseMove(const MouseEvent& mouse) {
    const int32_t above = textArea_.top - mouse.point.v;
    // Positive when the pointer is above or below the text area, and then the distance to the
    // nearer edge.
    const int32_t beyond = std::max(above, mouse.point.v - textArea_.bottom);
    const uint32_t now = TMRELAPSE();
    // The signed difference stays right when the clock wraps: with now at 5 and the due time at
    // 0xFFFFFFF0 it is 21, so the time has come.
    if (beyond > 0 && static_cast<int32_t>(now - nextAutoScroll_) >= 0) {
        nextAutoScroll_ =
            now + (beyond > kFastScrollDistance ? kFastScrollInterval : kSlowScrollInterval);
        EdtScrollTo(topRow_ + (above > 0 ? -1 : 1));
    }
    // Tested after the scroll, so that the selection reaches into the row that has just come into
    // view.
    EdtSelect(EdtHitTest(mouse.point), true);
}

void EdtEditor::WinMouseUp(const MouseEvent& mouse) {
    if (mouse.button != MouseButton::Left) return;
    WINMOUSETRAPOFF();
    WINMOUSEMOVEOFF();
}

void EdtEditor::WINMOUSEDBL(const MouseEvent& mouse) {
    if (mouse.button != MouseButton::Left || mouse.shift || mouse.control) return;
    // Just before a word's first letter, that word is meant and not the previous one.
    const int start = store_.EdtWordStart(std::min(CaretOffset() + 1, store_.Count()));
    EdtMove(store_.PositionAt(start), false);
    // The first move fixes the word's start and this one extends to its end. UpperRow keeps the
    // caret on the word's own row when the word ends at a soft break.
    EdtMove(store_.PositionAt(store_.EdtWordEnd(start), AtSoftBreak::UpperRow), true);
}
