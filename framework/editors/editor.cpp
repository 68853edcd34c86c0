// An editor's settings, its text and the clipboard.
#include "framework/editors/editor.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "framework/clipboard/clipboard.h"
#include "framework/controls/cursors.h"
#include "framework/windows/window_state.h"
#include "platform/application.h"
#include "platform/window.h"

// The store measures text through this window, in its current font, so a new font calls for a new
// layout.
EdtEditor::EdtEditor(TskVornModule* module, WinWindow* parent, int definitionId)
    : WinWindow(module, parent, EWINLAYER::Document, EWINNAVIGATE::None),
      store_([this](std::string_view text) { return WINTEXTWIDTH(text); }) {
    WINCREATERES(definitionId);
}

void EdtEditor::WinCreateDone() {
    if (const WinWindow* parent = WINPARENT()) {
        // Scale and tool are taken over before the font, because EDTFONTSET ends by laying out the
        // text, which depends on the scale. A window without a parent keeps its defaults.
        const WinScale scale = parent->WINSCALEGET();
        WINSCALESET(scale.numerator, scale.denominator);
        WINTOOLSET(parent->WINTOOLGET());
        WinFont font = parent->WINFONTGET();
        font.angle = 0;
        EDTFONTSET(font);
    }
    EdtScrollRangeUpdate();
    WINCURSORSET(kCursorIBeam);
}

// The margins lie outside the text area, so the client area is made larger than the rectangle by
// them: with the default margins, 4 pixels on each side.
void EdtEditor::EDTMOVECLIENT(const LRCT& rect) {
    WINMOVEWITHSCROLLBARS(WINPIXELADJUSTRECT(PixelMapping::Plain, rect, -margins_.left,
                                             -margins_.top, margins_.right, margins_.bottom));
}

// Moves each side in by one pixel, which leaves room for the frame within the rectangle.
void EdtEditor::EDTMOVEOUTER(const LRCT& rect) {
    WINMOVEWITHSCROLLBARS(WINPIXELADJUSTRECT(PixelMapping::Plain, rect, 1, 1, -1, -1));
}

void EdtEditor::EDTSHOW() {
    if (!WINPARENT()) WinFront();
    WINSHOW();
}

void EdtEditor::EDTCRTYPESET(EEDTCRTYPE mode) {
    // The new mode is stored even when the function returns here. Only a change to Ignored goes
    // on, as it removes characters and so makes the old caret and rows invalid.
    if (std::exchange(lineEnds_, mode) == mode || mode != EEDTCRTYPE::Ignored) return;
    store_.EdtLineEndsStrip();
    Reset();
}

void EdtEditor::EDTFONTSET(const WinFont& font) {
    WinFont opaque = font;
    // Set whatever the caller asks for.
    opaque.opaque = true;
    WINFONTSET(opaque);
    Reset();
}

void EdtEditor::EDTLIMITSET(int limit) {
    if (limit < 0) limit = EdtLineStore::kMaxCharacters;
    // Worked out before the store takes the new limit, which may alter both values. Going from 100
    // to 80 resets the view and going to 200 does not. EDTSET can exceed the limit, so with 50
    // characters a rise from 10 to 20 resets too.
    const bool disturbs = limit < store_.Limit() || limit < store_.Count();
    store_.EdtLimitApply(limit);
    if (disturbs) Reset();
}

void EdtEditor::EDTREADONLYSET(bool readOnly) {
    readOnly_ = readOnly;
    EdtCaretShow();
}

void EdtEditor::EDTVSCROLLBARSET(bool shown) {
    hasScrollBar_ = shown;
    // Without a native window the wish is still remembered in hasScrollBar_.
    if (State().native) State().native->SetScrollBars(false, shown);
    EdtScrollRangeUpdate();
}

void EdtEditor::EDTWRAPSET(bool wraps) {
    wraps_ = wraps;
    Reset();
}

void EdtEditor::EDTSCROLLSET(bool followsCaret) {
    followsCaret_ = followsCaret;
    if (followsCaret) Reset();
}

void EdtEditor::EDTMARGINSET(const EdtMargins& margins) {
    margins_ = margins;
    Reset();
}

// Selection and top row go back to the start before the new layout, since their row numbers belong
// to the old one.
void EdtEditor::Reset() {
    store_.Select({}, false);
    topRow_ = 0;
    Reflow();
}

void EdtEditor::EDTCLEAR(Extent extent) {
    if (extent == Extent::Everything) return EDTSET({});
    store_.EdtReplace({});
    EdtMove(store_.EdtCaretGet(), false);
    ShowChange();
}

void EdtEditor::EDTSET(std::string_view text) {
    store_.SetText(text);
    // The old top row might lie beyond the end of the new text.
    topRow_ = 0;
    ShowChange();
}

TextSelection EdtEditor::EDTSELECTIONGET() const {
    return {store_.OffsetOf(store_.SelectionStart()), store_.OffsetOf(store_.SelectionEnd())};
}

void EdtEditor::EDTSELECTIONSET(int first, int last) {
    const auto at = [&](int offset) {
        // An offset of kTextEnd or more means the end of the text. At a soft break one offset fits
        // two places, the end of a row and the start of the next; the upper one is chosen.
        return store_.PositionAt(offset < kTextEnd ? offset : store_.Count(),
                                 AtSoftBreak::UpperRow);
    };
    // The first call sets the fixed end and the second extends to the caret: 8 and 3 give a
    // selection from 3 with the caret at 8.
    EdtSelect(at(std::min(first, last)), false);
    EdtSelect(at(std::max(first, last)), true);
}

bool EdtEditor::EdtCopy() {
    const std::string_view text = store_.SelectedText();
    // Nothing selected counts as success: no beep, and the clipboard keeps what it has.
    if (text.empty()) return true;
    // Opening for writing empties the clipboard, so what cannot go there is refused beforehand.
    bool copied = text.size() <= kMaxClipboardText;
    if (copied) {
        const OpenClipboard clipboard(ClipboardAccess::Write);
        copied = clipboard && CLPTEXTPUT(text);
    }
    if (!copied) platform::Beep();
    return copied;
}

void EdtEditor::EDTCLIPCOPY() { EdtCopy(); }

void EdtEditor::EDTCLIPCUT() {
    // The copy is made first, so a read-only editor still copies on a cut, and text that could not
    // be copied is not deleted.
    if (!EdtCopy() || readOnly_) return;
    EDTCLEAR(Extent::Selection);
    EDTCLIPBOARDAFTER();
}

void EdtEditor::EDTCLIPPASTE() {
    if (readOnly_ || !CLPTEXTAVAILABLE()) return;
    std::optional<std::string> text;
    // The clipboard is open only for this statement, so it is closed again before the text changes
    // and EDTCLIPBOARDAFTER runs.
    if (const OpenClipboard clipboard(ClipboardAccess::Read); clipboard) text = CLPTEXTGET();
    // Removed before the room is checked, so that only what will be inserted counts: "ab\ncd"
    // needs room for 4.
    if (text && lineEnds_ == EEDTCRTYPE::Ignored) std::erase(*text, '\n');
    if (!text || !store_.HasRoomFor(text->size())) return platform::Beep();

    store_.EdtReplace(*text);
    EdtMove(store_.EdtCaretGet(), false);
    ShowChange();
    EDTCLIPBOARDAFTER();
}

void EdtEditor::WinFocusGiven() {
    // Drops the selection and puts the caret on the first visible row, where it can be seen
    // without scrolling. The hook runs last and finds this already done.
    EdtSelect({topRow_, 0}, false);
    EDTFOCUSGIVEN();
}

void EdtEditor::WINFOCUSTAKEN() {
    EdtSelect({topRow_, 0}, false);
    EDTFOCUSTAKEN();
}
