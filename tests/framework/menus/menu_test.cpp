/*
 * Exercises menus as trees of items that are found by id: loaded from a resource, changed, copied,
 * attached to a window and popped up. The fixture loads the same menu for each test, and Outline
 * turns a level and its submenus into a short string, so that order, nesting and separators are
 * compared at once. The window test hands the menu over and from then on reaches it through the
 * window.
 */
#include "framework/menus/menu.h"

#include <gmock/gmock.h>

#include "tests/framework/windows/recording_window.h"
#include "tests/harness/harness.h"

namespace {

using testing::ElementsAre;

constexpr int kMainMenu = 1100;
enum Id { kFile = 1101, kNew, kOpen, kExit = 1120 };

// Ids, with "-" for a separator and submenus in brackets.
std::string Outline(const TreeElement::List& items) {
    std::string text;
    for (const auto& element : items) {
        const auto& item = static_cast<const MenMenuItem&>(*element);
        text += text.empty() ? "" : " ";
        text += item.separator ? "-" : std::to_string(item.id);
        if (item.CHILDCOUNT() > 0) text += "(" + Outline(item.Children()) + ")";
    }
    return text;
}

class Menus : public harness::AppTest {
protected:
    void SetUp() override {
        Start(WithoutModules());
        ASSERT_TRUE(menu->MENCREATERES(kMainMenu));
    }

    std::string FileMenu() const { return Outline(menu->MENMENUITEMGET(kFile)->Children()); }

    std::unique_ptr<MenMenu> menu = std::make_unique<MenMenu>(nullptr);
};

TEST_F(Menus, ItemsAreInsertedAndDeletedById) {
    EXPECT_FALSE(menu->MENCREATERES(31000));
    EXPECT_FALSE(menu->MENATTACHAFTER(7, 1, "No such place"));
    menu->MENATTACHCHILD(kOpen, 1, "Child");
    menu->MENATTACHAFTER(kOpen, 2, "After the submenu");
    // The item is given id 0 and shows up as 31999 in the outline.
    menu->MENATTACHBEFORE(kNew, 0, "Without a command");
    menu->MENATTACHSEPARATORAFTER(kOpen);
    EXPECT_EQ(FileMenu(), "31999 1102 1103(1) - 2 - 1120");

    EXPECT_FALSE(menu->MENDELETESEPARATORAFTER(kOpen));
    EXPECT_FALSE(menu->MENDELETESEPARATORBEFORE(kOpen));
    EXPECT_TRUE(menu->MENDELETESEPARATORBEFORE(kExit));
    // The child with id 1 goes together with its parent.
    EXPECT_TRUE(menu->MENDELETE(kOpen));
    EXPECT_EQ(FileMenu(), "31999 1102 - 2 1120");

    // Titles are cut to 1023 characters, like those formatted for them.
    const std::string longTitle(2000, 'x');
    menu->MENITEMTEXTSET(kExit, longTitle);
    menu->MENATTACHAFTER(kExit, 3, longTitle);
    EXPECT_EQ(menu->MENITEMTEXTGET(kExit), longTitle.substr(0, 1023));
    EXPECT_EQ(menu->MENITEMTEXTGET(3), longTitle.substr(0, 1023));
}

TEST_F(Menus, ACopyKeepsOrderAndStatesUnderShiftedIds) {
    menu->MENDISABLE(kNew);
    menu->MENCHECKTOGGLE(kOpen);
    // The item removed here leaves a gap in the copy, which has 2200 and 2400 but no 2300.
    menu->MENDELETE(1300);
    MenMenu target(nullptr);
    target.MENCREATERES(kMainMenu);
    // The whole bar is copied in one go and lands beside kNew inside the File menu. The shift of
    // 1000 keeps the copied ids apart from those the target already has, such as 1102 and 2102.
    menu->MENCOPYTOMENUAFTER(kNew, target, 1000);
    EXPECT_EQ(Outline(target.MENMENUITEMGET(kFile)->Children()),
              "1102 2101(2102 2103 - 2120) 2200 2400(2403) 1103 - 1120");
    EXPECT_FALSE(target.MENISENABLED(kNew + 1000));
    EXPECT_TRUE(target.MENISCHECKED(kOpen + 1000));

    const std::string before = Outline(menu->Roots());
    // Copying a menu into itself changes nothing, whether or not the ids are shifted.
    menu->MENCOPYTOMENUBEFORE(kFile, *menu, 0);
    menu->MENCOPYTOMENUAFTER(kFile, *menu, 1000);
    EXPECT_EQ(Outline(menu->Roots()), before);
}

TEST_F(Menus, AWindowAdjustsItsMenuAsItOpensAndHearsTheChoice) {
    struct Owner final : RecordingWindow {
        using RecordingWindow::RecordingWindow;
        void WINMENUBEFORE(MenMenu& bar) override {
            // This runs as the menu opens, so the check mark tells whether a choice was made
            // before that moment: not at the first look, but after Open was chosen.
            bar.MenCheckedSet(kNew, !chosen.empty());
            bar.MENWINDOWUPDATE();
        }
        void WINMENUHIT(MenMenu&, int id, KeyModifiers) override { chosen.push_back(id); }
        std::vector<int> chosen;
    } window("A");
    ASSERT_TRUE(window.WINMENUATTACH(std::move(menu)));
    // A window takes one menu only, and a second is refused.
    EXPECT_FALSE(window.WINMENUATTACH(std::make_unique<MenMenu>(nullptr)));
    window.WinMenu()->MENWINDOWUPDATE();

    EXPECT_FALSE(UiWindow(window).MenuState("File/New Design").checked);
    UiWindow(window).Menu("File/Open Design");
    EXPECT_THAT(window.chosen, ElementsAre(kOpen));
    EXPECT_TRUE(UiWindow(window).MenuState("File/New Design").checked);
}

TEST_F(Menus, APopUpShowsTheFirstSubmenu) {
    // The choice is arranged beforehand because MENPOPUP returns only with the outcome.
    ExpectPopup("Exit");
    EXPECT_EQ(menu->MENPOPUP({1400, 1400}), kExit);
    ExpectPopup("");
    EXPECT_EQ(menu->MENPOPUP({1400, 1400}), std::nullopt);
    // A menu without items has no submenu to show and gives no choice.
    EXPECT_EQ(MenMenu(nullptr).MENPOPUP({}), std::nullopt);
}

}  // namespace
