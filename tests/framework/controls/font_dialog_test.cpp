/*
 * Runs the program's own font dialog by script: a handler is registered first, then RunFontDialog
 * opens the dialog and the handler works its fields. On OK the caller's font receives the choices;
 * on closing it must come back unchanged.
 */
#include "framework/dialogs/font_dialog.h"

#include <gmock/gmock.h>

#include "framework/drawing/font.h"
#include "resources/core/ids.h"
#include "tests/harness/harness.h"

namespace {

using testing::ElementsAre;

class OwnFontDialog : public harness::AppTest {
protected:
    void SetUp() override { Start(WithoutModules()); }

    // The angle and colour are not touched by the scripts, so they show whether the dialog carries
    // over what was not edited.
    WinFont font = {.face = "Arial",
                    .size = 12,
                    .angle = 90,
                    .style = {FontStyle::Bold, FontStyle::Italic},
                    .textColour = Colour::Red};
};

TEST_F(OwnFontDialog, FieldsAndListsFollowEachOtherAndOkKeepsAngleAndColour) {
    ExpectDialog("Font", [](UiWindow dialog) {
        EXPECT_THAT(dialog.Control(res::kFontStyleList).SelectedItems(),
                    ElementsAre("Bold Italic"));
        // Grabbed before any edit, so that the later comparison proves the sample was redrawn.
        const Pixels sample = dialog.Child(res::kFontSampleWindow).Grab();
        // Typed in lower case on purpose: the result must carry the spelling "Courier New".
        dialog.Control(res::kFontFaceEdit).Enter("courier new");
        dialog.Control(res::kFontStyleList).Select("Italic");
        dialog.Control(res::kFontSizeList).Select("18");
        EXPECT_EQ(dialog.Control(res::kFontStyleEdit).Text(), "Italic");
        EXPECT_NE(dialog.Child(res::kFontSampleWindow).Grab(), sample);
        dialog.Button("OK").Click();
    });
    EXPECT_TRUE(RunFontDialog(font));
    EXPECT_EQ(font, (WinFont{.face = "Courier New",
                             .size = 18,
                             .angle = 90,
                             .style = FontStyle::Italic,
                             .textColour = Colour::Red}));
}

TEST_F(OwnFontDialog, ABadChoiceKeepsItOpenAndClosingChangesNothing) {
    ExpectDialog("Font", [](UiWindow dialog) {
        const struct {
            int field;
            const char *text, *alert;
        } mistakes[] = {
            {res::kFontSizeEdit, "128", "Bad Font Size"},
            {res::kFontSizeEdit, "0", "Bad Font Size"},
            {res::kFontStyleEdit, "Wide", "No Font Style"},
            {res::kFontFaceEdit, "No Such Face", "No Font Face"},
        };
        // Earlier fields are not put right between rounds, so the style and face alerts must come
        // up ahead of any size mistake still standing.
        for (const auto& mistake : mistakes) {
            dialog.Control(mistake.field).Enter(mistake.text);
            // The alert appears during the click, so it has to be announced before it.
            ExpectAlert(mistake.alert);
            dialog.Button("OK").Click();
        }
        dialog.Close();
    });
    const WinFont before = font;
    EXPECT_FALSE(RunFontDialog(font));
    EXPECT_EQ(font, before);
}

}  // namespace
