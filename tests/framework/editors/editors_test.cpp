/*
 * Drives the two kinds of editor, lasting text edits and short-lived in-place edits, through a
 * real host window with typed keys, mouse and clipboard. The host overrides the window's
 * notifications: it can refuse a key, destroy an edit while its key is being handled, and note in
 * a list what it is told. The fixture starts the application, then creates the host, and its
 * helpers open an editor ready for typing. Results are read back through the host's methods, from
 * grabbed pixels or from the host's list.
 */
#include <gmock/gmock.h>

#include <memory>

#include "framework/editors/edit_state.h"
#include "framework/editors/in_place_editor.h"
#include "framework/editors/text_edit.h"
#include "platform/clock.h"
#include "resources/core/ids.h"
#include "tests/harness/harness.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kEdit = 5;
constexpr platform::Color kHighlight = platform::ColorOf(platform::SystemColor::Highlight);

constexpr LRCT InPixels(int top, int left, int bottom, int right) {
    return {top * kUnitsPerPixel, left * kUnitsPerPixel, bottom * kUnitsPerPixel,
            right * kUnitsPerPixel};
}

class Host : public WinWindow {
public:
    Host() : WinWindow(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::All) {
        WINCREATERES(res::kTitledPalette);
        WINMOVE(InPixels(60, 60, 360, 460));
        WinFront();
        WINSHOW();
    }

    bool TXTCHARBEFORE(int id, KeyPress& key) override {
        // The edit is destroyed here and the key is still accepted below, so the caller goes on
        // after its edit has gone.
        if (key.code == '!') TXTDESTROY(id);
        return key.code != '#';
    }
    void TXTFOCUSTAKEN(int id) override { heard.push_back(StrFormat("left %d", id)); }
    void WinEditTextInRectDone(int, const InPlaceResult& result) override {
        heard.push_back(StrFormat("%s %d,%d%s", result.text, result.moveH, result.moveV,
                                  result.cancelled ? " cancelled" : ""));
    }

    std::vector<std::string> heard;
};

class Editors : public AppTest {
protected:
    void SetUp() override {
        Start(WithoutModules());
        host = std::make_unique<Host>();
    }
    void TearDown() override {
        // The host must go while the application it was created in is still running.
        host.reset();
        AppTest::TearDown();
    }

    UiWindow AddTextEdit(std::string_view text) {
        // EXPECT is used because the ASSERT macros of GoogleTest need a function that returns
        // void.
        EXPECT_TRUE(host->TXTCREATE(kEdit, InPixels(10, 10, 90, 210)));
        host->TXTADD(kEdit, text);
        host->TXTFRONTSET(kEdit);
        Idle();
        return UiWindow(*host->EditState().textEdits.FIND(kEdit));
    }

    void EditInPlace(InPlaceEdit edit) {
        edit.at = kAnchor;
        ASSERT_TRUE(host->WINEDITTEXTINRECTCREATE(1, edit));
        Idle();
    }

    static constexpr LPNT kAnchor = InPixels(150, 50, 0, 0).TopLeft();
    std::unique_ptr<Host> host;
};

TEST_F(Editors, TextIsTypedSelectedCutAndPasted) {
    const UiWindow edit = AddTextEdit("");
    Type("one #two\nthreee");
    // The host refuses '#', so it never reaches the text, and the backspace takes the surplus last
    // e.
    Press(kKeyBackspace);
    EXPECT_EQ(host->TXTGET(kEdit), "one two\nthree");
    EXPECT_EQ(edit.Grab().Count(kHighlight), 0u);

    Press(kKeyUp);
    Press(kKeyLineStart);
    // Four steps select "one " with its blank. The cut leaves the caret at the start of "two", so
    // Down leads to the start of "three", where the paste goes.
    for (int i = 0; i < 4; ++i) Press(kKeyRight, kShift);
    EXPECT_GT(edit.Grab().Count(kHighlight), 100u);
    Press('x', kControl);
    EXPECT_EQ(ClipboardText(), "one ");
    Press(kKeyDown);
    Press('v', kControl);
    EXPECT_EQ(host->TXTGET(kEdit), "two\none three");
}

TEST_F(Editors, TheMouseSelectsWordsAndRanges) {
    const UiWindow edit = AddTextEdit("first second\nthird");
    // A double click takes the blank after the word too, hence 0 to 6 for "first".
    edit.DoubleClick({12, 10});
    EXPECT_EQ(host->TXTSELECTIONGET(kEdit), (TextSelection{0, 6}));
    // Both points lie right of the text and so mean the end of a row: 12 after "first second", and
    // 12 + 1 + 5 = 18 after "third".
    edit.Drag({190, 10}, {190, 70});
    EXPECT_EQ(host->TXTSELECTIONGET(kEdit), (TextSelection{12, 18}));
    host->TXTSELECTIONSET(kEdit, 15, 13);
    EXPECT_EQ(host->TXTSELECTIONGET(kEdit), (TextSelection{13, 15}));
}

TEST_F(Editors, WhatIsRefusedChangesNothing) {
    const std::string tooLongToCopy(32767, '\n');
    AddTextEdit(tooLongToCopy);
    host->TXTSELECTIONSET(kEdit, 0, kTextEnd);
    // The cut is refused and must then delete nothing, or the text would be lost.
    Press('x', kControl);
    EXPECT_EQ(host->TXTCHARCOUNT(kEdit), 32767);

    host->TXTADD(kEdit, "abcdefg");
    host->TXTLIMITSET(kEdit, 5);
    Type("x\n");
    host->TXTSELECTIONSET(kEdit, 0, 2);
    SetClipboardText("xyz");
    // Replacing two of five characters by three would make six, over the limit of 5, so the paste
    // is refused as a whole and not cut to fit.
    Press('v', kControl);
    EXPECT_EQ(host->TXTGET(kEdit), "abcde");
    // The z replaces "ab", which shows that the refused paste also left the selection alone.
    Type("z");

    host->TXTREADONLYSET(kEdit, true);
    for (const auto mode : {EWINTXTCRTYPE::NewLine, EWINTXTCRTYPE::Navigate}) {
        host->TXTCRTYPESET(kEdit, mode);
        Type("q\n");
    }
    EXPECT_EQ(host->TXTGET(kEdit), "zcde");
}

TEST_F(Editors, TheViewFollowsTheCaretAndTheScrollBar) {
    const UiWindow edit = AddTextEdit("top" + std::string(30, '\n') + "bottom");
    const int widthWithoutBar = edit.ClientSize().width;
    host->TXTVSCROLLBARSET(kEdit, true);
    Idle();
    EXPECT_LT(edit.ClientSize().width, widthWithoutBar);
    const Pixels atTop = edit.Grab();
    Press(kKeyLineEnd, kControl);
    EXPECT_NE(edit.Grab(), atTop);
    // Thirty newlines separate the two words, so ink here means that the view has reached "bottom"
    // and not just blank rows.
    EXPECT_GT(edit.Grab().CountOtherThan(platform::kWhite), 0u);
    edit.ScrollVertically(platform::ScrollAction::ThumbReleased, 0);
    EXPECT_EQ(edit.Grab(), atTop);
}

TEST_F(Editors, DraggingBelowTheTextScrollsARowAtATimeFasterWhenFarAway) {
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "a\n";
    const UiWindow edit = AddTextEdit(lines);
    const int bottom = edit.ClientSize().height;
    // Each row is "a" and a newline, two characters, so an offset halved is its row, whether the
    // caret is before or after the letter.
    const auto rowAtCaret = [&] { return host->TXTSELECTIONGET(kEdit).last / 2; };

    platform::HoldClock(true);
    edit.MouseDown({5, 5});
    const auto dragTo = [&](int y, uint32_t after) {
        platform::AdvanceClock(after);
        edit.MouseMove({5, y});
        return rowAtCaret();
    };
    const int first = dragTo(bottom - 2, 0);
    EXPECT_EQ(dragTo(bottom - 2, 249), first);
    EXPECT_EQ(dragTo(bottom - 2, 1), first + 1);
    // Near the edge a row takes 250 on the held clock, and farther away it takes 100. One move
    // scrolls one row at most: the 250 passed here gives a single row, and the surplus does not
    // count towards the next.
    EXPECT_EQ(dragTo(bottom + 20, 250), first + 2);
    EXPECT_EQ(dragTo(bottom + 20, 99), first + 2);
    EXPECT_EQ(dragTo(bottom + 20, 1), first + 3);
    edit.MouseUp({5, bottom + 20});
    platform::HoldClock(false);
}

TEST_F(Editors, TabLeavesATextEditAndItsWindowMayDestroyItOnAKey) {
    AddTextEdit("");
    ASSERT_TRUE(host->TXTCREATE(6, InPixels(100, 10, 140, 210)));
    EXPECT_FALSE(host->TXTCREATE(6, {}));
    // Setting up the edits may already have left notes, and only the Tab is of interest.
    host->heard.clear();
    Type("\t");
    EXPECT_EQ(host->TXTFRONTGET(), 6);
    EXPECT_THAT(host->heard, ElementsAre("left 5"));
    Type("!");
    EXPECT_EQ(host->TXTCOUNTGET(), 1);
}

TEST_F(Editors, AnInPlaceEditReportsOnceHowItEndedAndLeavesNothingBehind) {
    using enum InPlaceFlag;
    const struct {
        InPlaceFlags flags;
        int key;
        Modifiers modifiers;
        std::string_view report;
    } cases[] = {
        {EnterEnds, kKeyEnter, {}, "new 0,-1"},
        {EscapeCancels, kKeyEscape, {}, "old 0,0 cancelled"},
        {NavigationKeys, kKeyEnter, kShift, "new 0,1"},
        {NavigationKeys, kKeyTab, {}, "new -1,0"},
        {NavigationKeys, kKeyTab, kShift, "new 1,0"},
    };
    for (const auto& c : cases) {
        // Typing replaces the selected "old", and the limit of 3 keeps "new" out of "newer".
        // FocusLossEnds is set in every case, so closing the editor by key must not lead to a
        // second report.
        EditInPlace({.flags = c.flags | SelectAll | FocusLossEnds, .limit = 3, .text = "old"});
        Type("newer");
        Press(c.key, c.modifiers);
        EXPECT_THAT(std::exchange(host->heard, {}), ElementsAre(c.report));
        EXPECT_THAT(host->WinChildren(), IsEmpty());
    }
}

TEST_F(Editors, AnInPlaceEditStartsAtTheClickAndItsCoverOnlyGrows) {
    // One and a half line heights down is the middle of the second row, and a pixel past the width
    // of "a" falls between "a" and "b".
    const LPNT click = kAnchor + LPNT{host->WINFONTMETRICS().lineHeight * 3 / 2,
                                      host->WINTEXTWIDTH("a") + kUnitsPerPixel};
    EditInPlace({.click = click, .text = "a long line\nabc"});
    Type("X");
    TirEditor& editor = *host->EditState().inPlaceEditors.FIND(1);
    EXPECT_EQ(editor.EDTGET(), "a long line\naXbc");

    const UiWindow cover = UiWindow(*host).Child(res::kEditorCoverWindow);
    const platform::Size covered = cover.ClientSize();
    editor.EDTSELECTIONSET(0, kTextEnd);
    Type("i");
    // The text has shrunk to one letter, but the cover keeps its size. The click near its right
    // edge then ends the edit.
    EXPECT_EQ(cover.ClientSize(), covered);
    cover.Click({covered.width - 5, 5});
    EXPECT_THAT(host->heard, ElementsAre("i 0,0"));
}

TEST_F(Editors, AnInPlaceEditCutsALongTextAndEndsWithTheFocus) {
    EditInPlace({.flags = InPlaceFlag::FocusLossEnds, .limit = 4, .text = "too long"});
    UiWindow(*host).Click({300, 20});
    // The limit keeps "too " with its blank, and the report's own separator follows, hence two
    // blanks.
    EXPECT_THAT(host->heard, ElementsAre("too  0,0"));

    EditInPlace({.flags = InPlaceFlag::FocusLossEnds, .text = "open"});
    host->WinDestroy();
    Idle();
    // Destroying the window ends the open edit without a report, so only the earlier one is
    // counted.
    EXPECT_EQ(host->heard.size(), 1u);
    EXPECT_THAT(host->WinChildren(), IsEmpty());
}

}  // namespace
