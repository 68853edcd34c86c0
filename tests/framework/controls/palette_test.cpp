/*
 * Plays mouse input into a two by two tool palette whose second cell opens a linked sub-palette.
 * The palette reports choices through PALCHANGE, which the test class records, and the cells'
 * pixels are compared to see what is highlighted. A press, the moves and the release form one drag
 * that can pass from the parent to the sub-palette and back, and the cell under the release
 * decides the outcome.
 */
#include "framework/dialogs/palette.h"

#include <gmock/gmock.h>

#include "resources/core/ids.h"
#include "tests/harness/harness.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr int kCell = 32;
constexpr int32_t kCellSize = kCell * kUnitsPerPixel;

// All items here share one second icon, the one shown when highlighted, so a highlighted cell can
// be compared pixel for pixel with another.
constexpr PalItem kSubItems[] = {{res::kIconQuestion, res::kIconStop, 11},
                                 {res::kIconProgram, res::kIconStop, 12}};
constexpr PALDEF kSub = {.id = 2,
                         .linked = true,
                         .cellWidth = kCellSize,
                         .cellHeight = kCellSize,
                         .rows = 2,
                         .initialValue = 11,
                         .items = kSubItems};
constexpr PalItem kItems[] = {{res::kIconInformation, res::kIconStop, 1},
                              {res::kIconQuestion, res::kIconStop, -2, &kSub},
                              {res::kIconExclamation, res::kIconStop, 3}};
constexpr PALDEF kTools = {.id = 1,
                           .statusLine = true,
                           .cellWidth = kCellSize + 3,
                           .cellHeight = kCellSize,
                           .columns = 2,
                           .rows = 2,
                           .initialValue = 1,
                           .items = kItems};

class Tools : public PalPalette {
public:
    Tools() : PalPalette(nullptr, EPALWINTYPE::Titled, nullptr, kTools, {1400, 1400}, true) {}
    // Choices made in the sub-palette arrive here too, under its own id 2.
    void PALCHANGE(int paletteId, int value) override { choices.emplace_back(paletteId, value); }
    void PalHideDone() override { closed = true; }

    std::vector<std::pair<int, int>> choices;
    bool closed = false;
};

class Palette : public harness::AppTest {
protected:
    void SetUp() override {
        Start(WithoutModules());
        tools = std::make_unique<Tools>();
        ui = UiWindow(*tools);
        // Lets the palette paint before a test grabs its pixels.
        Idle();
    }
    void TearDown() override {
        // The palette must go while the program is still running, so it is released before the
        // base class shuts down.
        tools.reset();
        AppTest::TearDown();
    }

    static platform::Point Middle(int column, int row) {
        return {column * kCell + kCell / 2, row * kCell + kCell / 2};
    }
    Pixels CellPixels(int column, int row) const {
        return ui.Grab({column * kCell, row * kCell, (column + 1) * kCell, (row + 1) * kCell});
    }

    std::unique_ptr<Tools> tools;
    UiWindow ui;
};

TEST_F(Palette, TheCellUnderTheReleaseIsChosenAndHighlighted) {
    EXPECT_EQ(ui.ClientSize().width, 2 * kCell);
    const Pixels highlighted = CellPixels(0, 0);
    ui.Click(Middle(1, 1));
    ui.Drag(Middle(0, 1), Middle(1, 1));
    EXPECT_THAT(tools->choices, ElementsAre());
    EXPECT_EQ(CellPixels(0, 0), highlighted);

    ui.Drag(Middle(0, 0), Middle(0, 1));
    EXPECT_THAT(tools->choices, ElementsAre(Pair(1, 3)));
    EXPECT_EQ(CellPixels(0, 1), highlighted);
    EXPECT_NE(CellPixels(0, 0), highlighted);
}

TEST_F(Palette, AChoiceInALinkedSubPaletteShowsInItsParentsCell) {
    const Pixels first = CellPixels(1, 0);
    ui.Click(Middle(1, 0));
    EXPECT_THAT(tools->choices, ElementsAre());

    ui.MouseDown(Middle(1, 0));
    // The sub-palette opens below its parent's cell, with 11 at row 1 and 12 at row 2. Row 2 is
    // already outside the parent, whose coordinates are still used.
    ui.MouseMove(Middle(1, 2));
    EXPECT_TRUE(FindWindow(res::kPlainPalette).Exists());
    ui.MouseUp(Middle(1, 2));
    EXPECT_FALSE(FindWindow(res::kPlainPalette).Exists());
    EXPECT_THAT(tools->choices, ElementsAre(Pair(2, 12)));
    // The argument picks a palette by a value it holds, and the answer is that palette's current
    // value: 11 leads to the sub-palette, now at 12, and 3 to the main one, still at 1.
    EXPECT_EQ(tools->PALVALUEGET(11), 12);
    EXPECT_EQ(tools->PALVALUEGET(3), 1);
    EXPECT_NE(CellPixels(1, 0), first);

    EXPECT_FALSE(tools->PALVALUESET(99));
    EXPECT_TRUE(tools->PALVALUESET(11));
    Idle();
    EXPECT_EQ(CellPixels(1, 0), first);
}

TEST_F(Palette, LeavingASubPaletteHandsTheDragBackToItsParent) {
    ui.MouseDown(Middle(1, 0));
    ui.MouseMove(Middle(0, 1));
    EXPECT_FALSE(FindWindow(res::kPlainPalette).Exists());
    ui.MouseUp(Middle(0, 1));
    EXPECT_THAT(tools->choices, ElementsAre(Pair(1, 3)));
}

TEST_F(Palette, TheStatusLineIsRedrawnAndClosingOnlyHides) {
    const Pixels empty = ui.Grab();
    tools->PALSTATUSRIGHTSET("%d", 7);
    Idle();
    EXPECT_NE(ui.Grab(), empty);
    tools->PALSTATUSRIGHTSET("");
    Idle();
    EXPECT_EQ(ui.Grab(), empty);

    ui.Close();
    EXPECT_TRUE(tools->closed);
    EXPECT_TRUE(ui.Exists());
    EXPECT_FALSE(ui.IsVisible());
}

}  // namespace
