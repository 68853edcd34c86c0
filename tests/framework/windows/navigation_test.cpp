/*
 * Checks how Tab, arrows, Enter, Escape and clicks move the focus and press buttons in a form.
 * Form holds one control of each kind that matters, some of them disabled, and WinNavReset sets
 * the first focus once all of them exist. RecordingWindow notes pressed controls and keys, and
 * Focus tells where the focus is. The tests send keys to the form and compare these three.
 */
#include "framework/windows/navigation.h"

#include <gmock/gmock.h>

#include "tests/framework/windows/recording_window.h"
#include "tests/harness/harness.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Ids start at 1, which leaves 0 free to mean that nothing has the focus.
enum Id { kOk = 1, kCancel, kLabel, kName, kGroup, kFirst, kSecond, kThird, kDisabled, kNotes };

struct Form final : RecordingWindow {
    explicit Form(EWINNAVIGATE mode) : RecordingWindow("Form", EWINLAYER::Palette, mode) {
        using enum E_WIN_TYPE;
        CTLCREATE(kOk, PushButton, PixelRect(0, 0, 60, 26));
        CTLCREATE(kCancel, PushButton, PixelRect(70, 0, 60, 26));
        CTLCREATE(kLabel, StaticText, PixelRect(0, 30, 60, 20));
        CTLCREATE(kName, EditField, PixelRect(70, 30, 100, 24), {}, "old");
        CTLCREATE(kGroup, GroupBox, PixelRect(0, 60, 290, 50));
        CTLCREATE(kFirst, RadioButton, PixelRect(10, 80, 60, 20));
        CTLCREATE(kSecond, RadioButton, PixelRect(80, 80, 60, 20), ControlStyle::Disabled);
        CTLCREATE(kThird, RadioButton, PixelRect(150, 80, 60, 20), ControlStyle::Checked);
        CTLCREATE(kDisabled, CheckBox, PixelRect(0, 115, 60, 20), ControlStyle::Disabled);
        TXTCREATE(kNotes, PixelRect(0, 140, 200, 50));
        WinNavReset(*this);
    }

    // Controls and text edits keep separate focus ids. The one without the focus gives 0, so the
    // sum is the id of the focused one.
    int Focus() const { return CTLFRONTGET() + TXTFRONTGET(); }
};

class Navigation : public harness::AppTest {
protected:
    void SetUp() override { Start(WithoutModules()); }
};

TEST_F(Navigation, TabVisitsWhatCanBeUsedAndWraps) {
    Form form(EWINNAVIGATE::All);
    // The first focus goes to the edit field, though two buttons were created before it.
    EXPECT_EQ(form.Focus(), kName);
    // The group is entered at its checked button, so kFirst is passed over. The label, the box and
    // the disabled controls are skipped, and after kNotes the order wraps to kOk.
    for (const int next : {kThird, kNotes, kOk, kCancel, kName}) {
        Press(kKeyTab);
        EXPECT_EQ(form.Focus(), next);
    }
    Type("new");
    // Tabbing into the field selects its text, so typing replaces "old" instead of adding to it.
    EXPECT_EQ(form.CTLTITLEGET(kName), "new");
    for (const int previous : {kCancel, kOk, kNotes, kThird}) {
        Press(kKeyBackTab);
        EXPECT_EQ(form.Focus(), previous);
    }
}

TEST_F(Navigation, ArrowsPressTheNextRadioButtonAndStopAtTheEnd) {
    Form form(EWINNAVIGATE::All);
    form.CTLFRONTSET(kThird);
    for (const int key : {kKeyDown, kKeyUp, kKeyLeft, kKeyRight}) Press(key);
    // Down does nothing at the last button. Up skips the disabled kSecond and presses kFirst, Left
    // does nothing there, and Right skips back to kThird.
    EXPECT_THAT(form.controls, ElementsAre(kFirst, kThird));
}

TEST_F(Navigation, EnterAndEscapePressButtonsUnlessATextEditWantsEnter) {
    Form form(EWINNAVIGATE::All);
    Press(kKeyEnter);
    Press(kKeyEscape);
    Press(kKeyEnter);
    // Escape also moves the focus to Cancel, so the second Enter presses Cancel and not kOk.
    EXPECT_THAT(form.controls, ElementsAre(kOk, kCancel, kCancel));
    EXPECT_THAT(form.keys, ElementsAre(kKeyEnter, kKeyEscape, kKeyEnter));

    // Escape leaves a dialog from a text edit too, even one that keeps Enter for new lines.
    form.controls.clear();
    form.TXTFRONTSET(kNotes);
    Press(kKeyEnter);
    EXPECT_THAT(form.controls, IsEmpty());
    Press(kKeyEscape);
    EXPECT_THAT(form.controls, ElementsAre(kCancel));
    // Needed again because Escape took the focus to the Cancel button.
    form.TXTFRONTSET(kNotes);
    // From here on Enter in the text edit goes to the default button instead of making a new line.
    form.TXTCRTYPESET(kNotes, EWINTXTCRTYPE::Navigate);
    Press(kKeyEnter);
    EXPECT_THAT(form.controls, ElementsAre(kCancel, kOk));
}

// Ids need not follow the buttons' roles: Enter finds the marked default and Escape "Cancel".
TEST_F(Navigation, EnterAndEscapeFindTheDefaultAndCancelWhateverTheirIds) {
    enum { kUp = 1, kDown, kDone, kQuit, kField };
    RecordingWindow form("Roles", EWINLAYER::Palette, EWINNAVIGATE::All);
    using enum E_WIN_TYPE;
    form.CTLCREATE(kUp, PushButton, PixelRect(0, 0, 60, 26), {}, "Up");
    form.CTLCREATE(kDown, PushButton, PixelRect(70, 0, 60, 26), {}, "Down");
    // The only button marked as default; it is neither the first one nor id 1.
    form.CTLCREATE(kDone, PushButton, PixelRect(140, 0, 60, 26), ControlStyle::Default, "Done");
    form.CTLCREATE(kQuit, PushButton, PixelRect(210, 0, 60, 26), {}, "Cancel");
    form.CTLCREATE(kField, EditField, PixelRect(0, 30, 100, 24));
    WinNavReset(form);
    Press(kKeyEnter);
    Press(kKeyEscape);
    EXPECT_THAT(form.controls, ElementsAre(kDone, kQuit));
}

TEST_F(Navigation, WithoutADefaultButtonOnlyTheFocusMoves) {
    Form form(EWINNAVIGATE::NoDefaultButton);
    for (const int key : {kKeyEnter, kKeyEscape, kKeyBackTab}) Press(key);
    EXPECT_THAT(form.controls, IsEmpty());
    // The single step back from kName accounts for this, so Enter and Escape left the focus alone.
    EXPECT_EQ(form.Focus(), kCancel);
}

TEST_F(Navigation, TheFocusFollowsClicksAndLeavesAControlThatGoes) {
    Form form(EWINNAVIGATE::All);
    form.CTLHIDE(kName);
    // Hiding the focused field passes the focus to the text edit, not to the radio button that Tab
    // would reach next.
    EXPECT_EQ(form.Focus(), kNotes);
    const UiWindow window(form);
    window.Control(kCancel).Click();
    // An empty spot to the right of the buttons; clicking it must not take the focus from Cancel.
    window.Click({280, 10});
    EXPECT_EQ(form.Focus(), kCancel);
    EXPECT_TRUE(window.Control(kCancel).HasFocus());
}

}  // namespace
