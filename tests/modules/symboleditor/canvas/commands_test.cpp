/*
 * Runs the part editor's menu commands on drawn shapes and checks the resulting geometry, pin
 * entries, fonts and saved bytes. Shapes are made directly on the canvas or by the fixture's mouse
 * helpers, then selected and changed through the frame's menus. Coordinates are vertical first, so
 * a rectangle reads top, left, bottom, right. Expected values are mostly exact, since shapes snap
 * to grids.
 */
#include <gmock/gmock.h>

#include "framework/pictures/picture.h"
#include "resources/symboleditor/ids.h"
#include "tests/modules/symboleditor/canvas/canvas_fixture.h"

namespace symboleditor {
namespace {

using testing::ElementsAre;
using Commands = CanvasTest;

constexpr LRCT kFirst = {700, 700, 1400, 1400};
constexpr LRCT kSecond = {840, 980, 1260, 1680};
constexpr LRCT kThird = {2100, 350, 2450, 770};

TEST_F(Commands, UndoTakesBackOneStepAndASecondUndoRedoesIt) {
    // The other edges are multiples of 70. Moving the third rectangle by 10 takes it off that
    // grid, so Move to Grid has something to change.
    for (const LRCT& frame : {kFirst, kSecond, kThird.Moved({10, 10})}) Canvas().CreateRect(frame);
    for (const char* command :
         {"Objects/Align/Left", "Objects/Align/Bottom", "Objects/Move to Grid", "Edit/Duplicate",
          "Edit/Cut", "Edit/Paste", "Edit/Clear"}) {
        SCOPED_TRACE(command);
        Frame().Menu("Edit/Select All");
        // A click on empty canvas drops the selection, so Paste starts with nothing selected.
        if (command == std::string_view("Edit/Paste")) Click({3000, 3000});
        const std::vector<LRCT> before = AllBounds();
        Frame().Menu(command);
        const std::vector<LRCT> after = AllBounds();
        EXPECT_NE(after, before);
        // Undo, redo and undo again end at the state before the command, so the next command
        // starts from the same drawing.
        for (const auto* expected : {&before, &after, &before}) {
            Frame().Menu("Edit/Undo");
            EXPECT_EQ(AllBounds(), *expected);
        }
    }
}

TEST_F(Commands, ArrangingAndGroupingKeepTheOrderWithinTheSelection) {
    for (const LRCT& frame : {kFirst, kSecond, kThird}) Canvas().CreateRect(frame);
    // The dragged frame encloses the first two rectangles; the third begins at 2100, below it.
    Drag({560, 560}, {1540, 1820});
    Frame().Menu("Objects/Bring to Front");
    EXPECT_THAT(AllBounds(), ElementsAre(kThird, kFirst, kSecond));
    Frame().Menu("Objects/Send to Back");
    EXPECT_THAT(AllBounds(), ElementsAre(kFirst, kSecond, kThird));

    Frame().Menu("Objects/Group");
    EXPECT_THAT(AllBounds(), ElementsAre(kThird, LRCT{700, 700, 1400, 1680}));
    // Pulls the group's bottom right corner down by 700, which doubles its height from 700 and
    // keeps its width. The second rectangle's top goes from 840 to 700 + 2 * 140 = 980, and its
    // bottom from 1260 to 1820.
    Drag({1400, 1680}, {2100, 1680});
    Frame().Menu("Objects/Ungroup");
    EXPECT_THAT(AllBounds(),
                ElementsAre(kThird, LRCT{700, 700, 2100, 1400}, LRCT{980, 980, 1820, 1680}));

    DrawPin(ToolKind::NorthPin, {700, 1050});
    Frame().Menu("Edit/Select All");
    ExpectAlert("Pins not allowed in groups.");
    Frame().Menu("Objects/Group");
    // Three rectangles and the pin are still separate and selected, so the refused command changed
    // nothing.
    EXPECT_EQ(Drawing().Selection().size(), 4u);
}

TEST_F(Commands, PastesStepDiagonallyAndStartOverAfterFive) {
    Draw(ToolKind::Rect, kFirst.TopLeft(), kFirst.BottomRight());
    Frame().Menu("Edit/Copy");
    // Each paste lands 140 further down and right. The sixth returns to the original height, but
    // 140 to the right, so it doesn't cover the original.
    for (const LPNT offset :
         {LPNT{140, 140}, {280, 280}, {420, 420}, {560, 560}, {700, 700}, {0, 140}, {140, 280}}) {
        Frame().Menu("Edit/Paste");
        EXPECT_EQ(Top().Frame(), kFirst.Moved(offset));
    }
}

TEST_F(Commands, APinKeepsItsEntryWhileThatIsFreeAndStillThere) {
    DrawPin(ToolKind::WestPin, {700, 700});
    Frame().Menu("Edit/Cut");
    // Cutting the pin leaves its entry in the list, without the star that marks a placed one.
    EXPECT_EQ(PinNames(), "PIN1");
    Frame().Menu("Edit/Undo");
    EXPECT_EQ(PinNames(), "PIN1*");
    // PIN1 is in use again by now, so the pasted pin has to take a new entry.
    Frame().Menu("Edit/Paste");
    EXPECT_EQ(PinNames(), "PIN1* PIN2*");

    Frame().Menu("Edit/Select All");
    Frame().Menu("Edit/Clear");
    // The old entries are gone, so the two pins from Undo and the one from Paste get new ones.
    // Numbering goes on at 3 instead of reusing names.
    Pins().DetachList();
    Frame().Menu("Edit/Undo");
    Frame().Menu("Edit/Paste");
    EXPECT_EQ(PinNames(), "PIN3* PIN4* PIN5*");
}

TEST_F(Commands, APinWhoseEntryIsDeletedLeavesNothingForUndo) {
    DrawPin(ToolKind::WestPin, {700, 700});
    // Moves the pin right by 140, so the undo history holds a step that refers to it when its
    // entry is deleted.
    Drag({700, 630}, {700, 770});
    ASSERT_EQ(ShapeAs<TPinShape>(&Top())->InnerEnd(), (LPNT{700, 840}));

    Frame().Child(res::kPinListWindow).DoubleClick({40, 5});
    ExpectAlert("OK to delete pins.");
    FindWindow("Pin Information").Button("Delete").Click();
    EXPECT_TRUE(Drawing().Shapes().empty());
    // Undo may be disabled or do something harmless; either way the pin must not come back without
    // an entry.
    if (Frame().MenuState("Edit/Undo").enabled) Frame().Menu("Edit/Undo");
    EXPECT_TRUE(Drawing().Shapes().empty());
    EXPECT_EQ(PinNames(), "");
}

TEST_F(Commands, PinsAreAlignedByTheirInnerEnds) {
    DrawPin(ToolKind::WestPin, {700, 1050});
    DrawPin(ToolKind::EastPin, {1400, 700});
    DrawPin(ToolKind::NorthInvertedPin, {2100, 1400});
    Frame().Menu("Edit/Select All");
    Frame().Menu("Objects/Align/Left");
    Frame().Menu("Objects/Align/Bottom");
    for (const auto& entry : Pins().Entries()) {
        // The leftmost inner end is at 700 and the lowest at 2100. The pins point in different
        // directions, so aligning by their bounds would put these ends elsewhere.
        EXPECT_EQ(entry->shape->InnerEnd(), (LPNT{2100, 700})) << entry->name;
    }
}

TEST_F(Commands, MoveToGridBringsAPinOntoACoarserPinGrid) {
    DrawPin(ToolKind::EastPin, {770, 910});
    Canvas().SetGrids({.pinSnapSize = 350});
    Frame().Menu("Objects/Move to Grid");
    // Each coordinate goes to the nearest multiple of 350: 770 down to 700, 910 up to 1050.
    EXPECT_EQ(ShapeAs<TPinShape>(&Top())->InnerEnd(), (LPNT{700, 1050}));
}

TEST_F(Commands, ATextTurnsAndIsJustifiedAboutItsAnchor) {
    DrawText({1400, 1400}, "A long text");
    Frame().Menu("Edit/Select All");
    // The reference is read after later commands, so those must change this shape in place and not
    // replace it.
    const TextShape& text = *ShapeAs<TextShape>(&Top());
    Frame().Menu("Text/Justification/Top Right");
    EXPECT_NEAR(text.Frame().right, text.Anchor().h, 2 * kUnitsPerPixel);
    Frame().Menu("Text/Rotation/90");
    EXPECT_GT(text.Frame().Height(), text.Frame().Width());
    EXPECT_TRUE(Frame().MenuState("Text/Rotation/90").checked);
    // Turning a selected text leaves the font for new text unturned.
    EXPECT_EQ(Canvas().CurrentFont().angle, 0);
}

TEST_F(Commands, AChosenFontGoesToTheSelectedTextOrElseToNewText) {
    DrawText({1400, 1400}, "Label");
    Frame().Menu("Edit/Select All");
    const TextShape& text = *ShapeAs<TextShape>(&Top());
    Frame().Menu("Text/Rotation/90");
    const WinFont before = Canvas().CurrentFont();
    ExpectFontChooser("Liberation Mono", 14, true);
    Press('F', kControl);
    EXPECT_EQ(text.Style().font.face, "Liberation Mono");
    EXPECT_EQ(text.Style().font.size, 14);
    EXPECT_EQ(text.Style().font.style, FontStyle::Bold);
    // The chooser sets face, size and style; the rotation chosen earlier has to survive it.
    EXPECT_EQ(text.Style().font.angle, 90);
    EXPECT_EQ(Canvas().CurrentFont(), before);

    Frame().Menu("Edit/Undo");
    EXPECT_EQ(text.Style().font.face, before.face);
    // One undo takes back the font but not the rotation, which was a step of its own.
    EXPECT_EQ(text.Style().font.angle, 90);
    // With the selection dropped, the next choice applies to new text and leaves the label alone.
    Click({2800, 2800});
    ExpectFontChooser("Liberation Serif", 12);
    Frame().Menu("Text/Font");
    EXPECT_EQ(Canvas().CurrentFont().face, "Liberation Serif");
    EXPECT_EQ(Canvas().CurrentFont().size, 12);
    EXPECT_EQ(text.Style().font.face, before.face);
}

TEST_F(Commands, TheGridsDialogKeepsHiddenSizesAndMendsBadOnes) {
    ExpectDialog("Define Grids Settings", [](UiWindow dialog) {
        EXPECT_EQ(dialog.Control(res::kGridSize).Text(), "30");
        dialog.Control(res::kGridSize).Enter("10");
        dialog.Control(res::kGridVisible).SetChecked(false);
        dialog.Control(res::kSnapSize).Enter("abc");
        dialog.Control(res::kPinGridSize).Enter("2");
        dialog.Button("Set").Click();
    });
    Frame().Menu("Options/Grids");
    // A typed 10 is stored as 140, and the minus sign marks the grid as hidden. "abc" leaves the
    // snap size at 70, and the 2 gives 140 where plain conversion would give 28.
    EXPECT_EQ(Canvas().GetGrids(), (Grids{-140, 70, 140}));

    ExpectDialog("Define Grids Settings", [](UiWindow dialog) {
        // The hidden size is shown without its sign, so it isn't lost while the field is disabled.
        EXPECT_EQ(dialog.Control(res::kGridSize).Text(), "10");
        EXPECT_FALSE(dialog.Control(res::kGridSize).IsEnabled());
        dialog.Control(res::kPinGridSize).Enter("9");
        dialog.Button("Cancel").Click();
    });
    Frame().Menu("Options/Grids");
    EXPECT_EQ(Canvas().GetGrids().pinSnapSize, 140);
}

TEST_F(Commands, ZoomingKeepsTheCentreAndScrollingStopsAtThePagesEdge) {
    // Moves away from the page's top first, so its edge can't limit the zoom about the centre.
    Pane().ScrollVertically(platform::ScrollAction::PageForward);
    const LRCT before = Canvas().WINRECTCLIENTGET();
    EXPECT_GT(before.top, 0);
    Frame().Menu("Objects/Enlarge");
    const LRCT after = Canvas().WINRECTCLIENTGET();
    EXPECT_LT(after.Height(), before.Height());
    // The sum of top and bottom is twice the centre, so the centre may shift by half a pixel.
    EXPECT_NEAR(after.top + after.bottom, before.top + before.bottom, kUnitsPerPixel);

    Frame().Menu("Objects/Normal Size");
    for (int i = 0; i < 3; ++i) Pane().ScrollVertically(platform::ScrollAction::PageBack);
    // The view may reach a little above zero, but repeated paging must not carry it further.
    EXPECT_THAT(Canvas().WINRECTCLIENTGET().top, testing::AllOf(testing::Lt(0), testing::Gt(-500)));
}

TEST_F(Commands, TheSymbolIsSavedAlikeAtEveryZoom) {
    Draw(ToolKind::Rect, {700, 700}, {1400, 1400});
    Canvas().SetToolPart({.penWidth = 3}, ToolPart::PenWidth);
    Draw(ToolKind::Line, {560, 560}, {1540, 980});
    DrawText({1540, 700}, "Zoom");
    DrawPin(ToolKind::WestInvertedPin, {980, 700});
    // Copies the bytes out, because the captured picture is freed when the lambda returns.
    const auto bytes = [] {
        const std::unique_ptr<PicPicture> picture = Canvas().CaptureSymbol();
        return std::vector<uint8_t>(picture->PICBUFFERGET().begin(), picture->PICBUFFERGET().end());
    };
    const std::vector<uint8_t> normal = bytes();
    for (const char* zoom : {"Objects/Reduce", "Objects/Normal Size", "Objects/Enlarge"}) {
        // Four repeats go well beyond one zoom step, and the normal size in between lets enlarging
        // start from there.
        for (int step = 0; step < 4; ++step) Frame().Menu(zoom);
        EXPECT_EQ(bytes(), normal) << zoom;
    }
}

}  // namespace
}  // namespace symboleditor
