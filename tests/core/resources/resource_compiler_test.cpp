/*
 * Compiles small resource sources in memory and checks what comes out, mostly by loading the
 * compiled bytes into a ResourceImage and reading the definitions back. Compiled and ImageOf form
 * that path: source text, then entries keyed by type and id, then the image. Further tests cut the
 * image short, check the automatic layout and compare the messages for faulty sources.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/resources/resource_image.h"
#include "tools/resource_compiler/compiler.h"
#include "tools/resource_compiler/statements.h"

namespace {

using testing::HasSubstr;

// A raw string, so the backslash sequences reach the resource compiler as written and it must
// decode them. The dialog names kMain before the menu is defined.
constexpr char kSource[] = R"(
dialog kSignal 1100 "Signal" at=10,20 size=300x200 menu=kMain {
    textedit kName 3 rect=5,6,100,24 limit=16 readonly
    button kOk 1 "OK" rect=8,40,80,26 default
}
menu kMain 7 {
    submenu kFile 100 "&File" {
        item kNew 101 "R&&D &New\tCtrl+N" disabled
        separator
        item - 102 "Grid" checked
    }
}
string kSaved 5 "Saved " # a comment between the halves
                "\"%s\"."
)";

resources::CompiledResources Compiled(const std::string& source) {
    // Fault messages quote the name a.res in front of the line.
    return resources::Compile("test", {{"a.res", source}});
}

ResourceImage ImageOf(const resources::CompiledResources& compiled) {
    std::vector<RawResource> entries;
    for (const auto& [key, bytes] : compiled.entries) {
        entries.push_back({key.first, key.second, bytes});
    }
    ResourceImage image;
    image.ResImageLoad({entries});
    return image;
}

TEST(ResourceCompiler, ADialogComesBackFromTheImage) {
    const WindowDefinition dialog = ImageOf(Compiled(kSource)).ResWinDefGet(1100);
    // Element 0 is the window itself; its controls follow in source order.
    ASSERT_EQ(dialog.size(), 3U);
    EXPECT_EQ(dialog[0].type, E_WIN_TYPE::DocumentWindow);
    EXPECT_EQ(dialog[0].title, "Signal");
    // DefinitionRect is top, left, bottom, right, while the source gives x,y and width x height:
    // 10,20 with 300x200 becomes 20, 10, 20 + 200, 10 + 300.
    EXPECT_EQ(dialog[0].rect, (DefinitionRect{20, 10, 220, 310}));
    EXPECT_EQ(dialog[0].menuId, 7);
    // Neither style is in the source; both come with the dialog statement.
    EXPECT_EQ(dialog[0].windowStyle, (Flags{WindowStyle::CloseBox, WindowStyle::Hidden}));

    EXPECT_EQ(dialog[1].type, E_WIN_TYPE::TextEdit);
    EXPECT_EQ(dialog[1].id, 3);
    EXPECT_EQ(dialog[1].limit, 16);
    EXPECT_TRUE(dialog[1].textEditStyle.Has(TextEditStyle::ReadOnly));

    EXPECT_EQ(dialog[2].type, E_WIN_TYPE::PushButton);
    EXPECT_EQ(dialog[2].id, 1);
    EXPECT_EQ(dialog[2].title, "OK");
    EXPECT_EQ(dialog[2].rect, (DefinitionRect{40, 8, 66, 88}));
    EXPECT_EQ(dialog[2].controlStyle, Flags(ControlStyle::Default));
}

TEST(ResourceCompiler, AMenuAStringAndTheNamesComeBack) {
    const auto compiled = Compiled(kSource);
    const MenuDefinition bar = ImageOf(compiled).ResMenuGet(7).value();
    ASSERT_EQ(bar.size(), 1U);
    const MenuDefinition& file = bar[0].submenu;
    ASSERT_EQ(file.size(), 3U);
    EXPECT_EQ(file[0].tag, 101);
    // A double & stands for a plain one, while the single & is dropped and makes the next letter
    // the mnemonic.
    EXPECT_EQ(file[0].title, "R&D New\tCtrl+N");
    EXPECT_EQ(file[0].mnemonic, 'N');
    EXPECT_FALSE(file[0].enabled);
    EXPECT_TRUE(file[1].separator);
    // The source says just checked, which implies checkable.
    EXPECT_TRUE(file[2].enabled && file[2].checkable && file[2].checked);

    // The two halves are joined across the comment and the line break.
    EXPECT_EQ(compiled.entries.at({ResourceType::String, 5}), "Saved \"%s\".");
    EXPECT_THAT(compiled.header, HasSubstr("int kNew = 101;"));
}

TEST(ResourceCompiler, EveryTruncationOfTheImageGivesNothing) {
    // This source is small enough for its image to fit into the one entry 10001.
    const std::string whole = Compiled(kSource).entries.at({ResourceType::ImageData, 10001});
    for (size_t size = 0; size <= whole.size(); ++size) {
        ResourceImage image;
        // The cut string is gone after this statement, so the image must keep its own bytes for
        // the queries below.
        image.Open(whole.substr(0, size));
        // Losing even the last byte must leave neither the menu nor the window readable.
        EXPECT_EQ(image.ResMenuGet(7).has_value(), size == whole.size()) << size;
        EXPECT_EQ(!image.ResWinDefGet(1100).empty(), size == whole.size()) << size;
    }
}

TEST(ResourceCompiler, TheLayoutAlignsEdgesWithinEvenMargins) {
    const WindowDefinition dialog = ImageOf(Compiled(R"(dialog - 1 "" {
        form { label "A:"; edit - 3
               label "A longer label:"; edit - 4 }
        group - 5 "Show" { radio - 6 "All" }
        buttons { button - 1 "OK"; button - 2 "A much longer button" }
    })"))
                                        .ResWinDefGet(1);
    const auto rect = [&](int id) {
        // Starts behind the window itself, which has the same id 1 as the OK button.
        return std::find_if(dialog.begin() + 1, dialog.end(),
                            [&](const WIN_DEF& element) { return element.id == id; })
            ->rect;
    };
    // The margin is 12 on the right and at the bottom. The edits, the group and the last button
    // all end on this edge.
    const int right = dialog[0].rect.Width() - 12;
    EXPECT_EQ(rect(3).left, rect(4).left);
    for (const int id : {3, 4, 5, 2}) EXPECT_EQ(rect(id).right, right) << id;
    EXPECT_TRUE(rect(6).top > rect(5).top && rect(6).bottom < rect(5).bottom);
    // The longer caption sets the width of both buttons.
    EXPECT_EQ(rect(1).Width(), rect(2).Width());
    EXPECT_EQ(rect(2).bottom, dialog[0].rect.Height() - 12);
}

TEST(ResourceCompiler, AFaultNamesItsFileAndLine) {
    std::string tooLarge;
    for (int id = 1; id <= 40; ++id) {
        tooLarge += "window - " + std::to_string(id) + " \"" + std::string(1000, 'x') + "\"\n";
    }
    // The line must be the one at fault: for a duplicate the second use, for a block left open the
    // line that opened it. The size 104x50 is a button of 80x26 plus a margin of 12 on either
    // side.
    const struct {
        std::string source, message;
    } cases[] = {
        {"string - 1 \"a\"\nstring - 1 \"b\"", "a.res:2: there is already a string 1 at a.res:1"},
        {"dialog - 1 {\nedit - 3\ncheck - 3 }", "a.res:3: this window already has a control 3"},
        {"menu - 1 { item - 2\n item - 2 }", "a.res:2: this menu already has an item 2"},
        {"const kA 1\nconst kA 2", "a.res:2: kA is already 1"},
        {"\ndialog - 1 { button - 1 \"OK\" bold }", "a.res:2: button does not take 'bold'"},
        {"dialog - 1 size=20x20 { button - 1 }", "a.res:1: the contents need size=104x50"},
        {"icon - 1 8x8 {\nline 1 2 3 }", "a.res:2: this line has the wrong count"},
        {"menu - 1 {\n", "a.res:1: this block is never closed"},
        {tooLarge, "a.res:32: with this, the windows and menus exceed"},
    };
    for (const auto& c : cases) {
        // The lambda delays the compile until the matcher is ready to catch its exception.
        EXPECT_THAT([&] { Compiled(c.source); },
                    testing::ThrowsMessage<resources::SourceError>(HasSubstr(c.message)));
    }
}

}  // namespace
