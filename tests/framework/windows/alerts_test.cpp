/*
 * Opens message boxes, module alerts and information boxes, and checks their answers, text and
 * layout. Opening a box blocks until it is answered, so each test first registers what to do with
 * it through ExpectAlert or ExpectDialog and then makes the call. The registered function runs
 * while the box is open and has to close it. Results that it stores in local variables can be read
 * once the call has returned.
 */
#include <gmock/gmock.h>

#include "framework/dialogs/alt_alert.h"
#include "framework/dialogs/message_box.h"
#include "platform/control.h"
#include "tests/harness/harness.h"

namespace {

class Alerts : public harness::AppTest {
protected:
    void SetUp() override { Start(WithoutModules()); }

    static int Ask(EMSGBUTTON buttons, int defaultButton, std::string_view text = "Save?") {
        return static_cast<int>(MSGALERT(EMSGICON::Question, buttons, defaultButton, "Ask", text));
    }
};

TEST_F(Alerts, EachButtonGivesItsAnswer) {
    using enum EMSGBUTTON;
    // The answer belongs to the button and not to its place: Cancel is 2 and No is 4 in every set
    // that has them.
    const struct {
        EMSGBUTTON buttons;
        std::string_view pressed;
        int answer;
    } cases[] = {
        {YesNoCancel, "Yes", 7},        {YesNoCancel, "No", 4},          {YesNoCancel, "Cancel", 2},
        {AbortRetryIgnore, "Abort", 1}, {AbortRetryIgnore, "Ignore", 3}, {Ok, "OK", 5},
        {OkCancel, "Cancel", 2},        {RetryCancel, "Retry", 6},       {YesNo, "No", 4},
    };
    for (const auto& c : cases) {
        ExpectAlert("Save?", c.pressed);
        EXPECT_EQ(Ask(c.buttons, 1), c.answer) << c.pressed;
    }
}

TEST_F(Alerts, YesNoAndCancelCanBeGivenByKeys) {
    const struct {
        int defaultButton;
        std::string_view keys;
        int answer;
    } cases[] = {{1, "\n", 7}, {1, "\t\t\n", 4}, {1, "\x1b", 2}, {2, "\n", 2}, {9, "\n", 4}};
    // The default counts Yes, Cancel, No, although No stands above Cancel on the screen. So
    // default 2 answers Cancel, and two tabs from Yes reach No. A default of 9 is past the end and
    // gives the last button, No.
    for (const auto& c : cases) {
        ExpectDialog("Save?", [&](UiWindow alert) {
            const auto top = [&](const char* title) {
                return alert.Button(title).Native()->Bounds().top;
            };
            EXPECT_TRUE(top("Yes") < top("No") && top("No") < top("Cancel"));
            for (const char key : c.keys) Press(key == '\n' ? kKeyEnter : key);
        });
        EXPECT_EQ(Ask(EMSGBUTTON::YesNoCancel, c.defaultButton), c.answer) << &c - cases;
    }
}

TEST_F(Alerts, ATextIsShownWholeAndAsItIs) {
    std::string text;
    while (text.size() < 900) text += "100%s of <b>it</b> & more. ";
    // The box is found by its title here, because the text is what is being checked.
    ExpectDialog("Ask", [&](UiWindow alert) {
        const platform::Control& label = *alert.Control(2).Native();
        // The text holds a format mark, tags and "&", none of which may be interpreted.
        EXPECT_EQ(label.Text(), text);
        // The label must be high enough for all its lines and must itself end inside the box.
        EXPECT_GE(label.Bounds().Height(), label.HeightForText());
        EXPECT_LE(label.Bounds().bottom, alert.ClientSize().height);
        alert.Button("OK").Click();
    });
    Ask(EMSGBUTTON::Ok, 1, text);
}

TEST_F(Alerts, AWordTooLongForALineIsBrokenRatherThanCut) {
    const auto linesFor = [](const std::string& text) {
        int height = 0;
        ExpectDialog(text, [&](UiWindow alert) {
            height = alert.Control(2).Native()->HeightForText();
            alert.Button("OK").Click();
        });
        Ask(EMSGBUTTON::Ok, 1, text);
        return height;
    };
    const int oneLine = linesFor("File: /x.cct");
    // The word has no spaces to wrap at, so a height of three lines or more shows that it was
    // broken.
    EXPECT_GE(linesFor("File: /" + std::string(120, 'w') + ".cct"), 3 * oneLine);
}

TEST_F(Alerts, OnlyATextOfMoreThan180CharactersMakesTheBoxTaller) {
    const auto heightFor = [](size_t length) {
        std::string text;
        while (text.size() < length) text += "abc ";
        // The loop has already reached the length, so this only cuts: for 5, "abc abc " becomes
        // "abc a".
        text.resize(length, 'x');
        int height = 0;
        ExpectDialog(text, [&](UiWindow alert) {
            height = alert.ClientSize().height;
            alert.Button("OK").Click();
        });
        Ask(EMSGBUTTON::Ok, 1, text);
        return height;
    };
    const int shortText = heightFor(5);
    EXPECT_GT(shortText, 0);
    EXPECT_EQ(heightFor(180), shortText);
    // One character more than 180 makes the box at least a fifth taller.
    EXPECT_GE(heightFor(181), shortText + shortText / 5);
}

TEST_F(Alerts, AnAlertWithoutATitleNamesTheProduct) {
    for (const std::string_view title : {"", "Ask"}) {
        ExpectDialog("Saved.", [&](UiWindow alert) {
            EXPECT_EQ(alert.Title(), title.empty() ? "Quindarvel" : title);
            alert.Button("OK").Click();
        });
        MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 1, title, "Saved.");
    }
}

TEST_F(Alerts, AModulesAlertAnswersWithItsButtonAndCanBeShownAgain) {
    constexpr int kDefinitionWithThreeButtons = 1703;
    AltAlert alert(nullptr);
    ASSERT_TRUE(alert.ALTCREATE(kDefinitionWithThreeButtons));
    // Fills control 2 with "3 pins", the text by which the alert is found below.
    alert.ALTMODIFY(2, "%d pins", 3);
    ExpectAlert("3 pins", "Button 2");
    EXPECT_EQ(alert.ALTWAIT(), 4);
    // Closing the window without a button answers 0. The alert is waited for a second time without
    // being created again.
    ExpectDialog("3 pins", [&](UiWindow) { alert.WinClose(); });
    EXPECT_EQ(alert.ALTWAIT(), 0);
}

TEST_F(Alerts, AnInformationBoxRulesOffALineAndSetsOkUnderTheWidestLine) {
    const std::vector<std::string> lines = {"Adder", "*", "A much wider line of text below"};
    // Set by the function below, whose checks would otherwise be missed silently if the box never
    // opened.
    bool shown = false;
    ExpectDialog("Facts", [&](UiWindow info) {
        shown = true;
        const platform::Rect ok = info.Button("OK").Native()->Bounds();
        const Pixels pixels = info.Grab();
        const auto isDark = [](platform::Color c) { return (c & 0xFF) < 0x80; };
        // The rule is the only long run of black; text lies above and below it.
        int ruleTop = -1, ruleBottom = -1, ruleRight = -1, firstInk = -1, lastInk = -1;
        // Reads the picture above the button row by row. A row with more than 100 black pixels in
        // succession belongs to the rule; any dark pixel counts as ink, so the rule's own rows do
        // too.
        for (int y = 0; y < ok.top; ++y) {
            int run = 0, inked = 0;
            for (int x = ok.right / 4; x < pixels.size.width; ++x) {
                const platform::Color c = pixels.At({x, y});
                // Any other colour ends the run, so the letters' short strokes do not add up to a
                // rule.
                run = c == platform::kBlack ? run + 1 : 0;
                if (run > 100) {
                    if (ruleTop < 0) ruleTop = y;
                    ruleBottom = y;
                    ruleRight = std::max(ruleRight, x);
                }
                if (isDark(c)) ++inked;
            }
            if (inked == 0) continue;
            if (firstInk < 0) firstInk = y;
            lastInk = y;
        }
        ASSERT_GE(ruleTop, 0) << "no rule";
        // Since the rule is ink as well, ink strictly above and below it can only be text.
        EXPECT_LT(firstInk, ruleTop);
        EXPECT_GT(lastInk, ruleBottom);
        // The right edge is exclusive, so the button's last column is ok.right - 1. It may differ
        // from the end of the rule by one pixel.
        EXPECT_LE(std::abs(ok.right - 1 - ruleRight), 1);
        EXPECT_LT(lastInk, ok.top);
        info.Button("OK").Click();
    });
    MSGINFO("Facts", lines);
    EXPECT_TRUE(shown);
}

}  // namespace
