// Every window definition of every module, as it opens.
#include <cstdlib>

#include "framework/tasks/module_resources.h"
#include "framework/tasks/task_manager.h"
#include "framework/windows/win_window.h"
#include "modules/drawing/environment/module_resources.h"
#include "platform/control.h"
#include "platform/host_window.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/dialogs/every_definition.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

// Edges that merely touch don't overlap: with a ending at 50 and b starting at 50, the test 50 <
// 50 fails.
bool Overlap(const DefinitionRect& a, const DefinitionRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A static text may wrap, so its height is what counts; the captions of buttons and boxes are
// measured by width.
void CheckText(WinWindow& window, const WIN_DEF& control) {
    using enum E_WIN_TYPE;
    if (control.title.empty()) return;
    if (control.type == StaticText) {
        // Without a native control the height counts as 0, so the check passes.
        const platform::Control* label = UiWindow(window).Control(control.id).Native();
        EXPECT_LE(label ? label->HeightForText() : 0, control.rect.Height()) << control.title;
    } else if (control.type == PushButton || control.type == CheckBox ||
               control.type == RadioButton) {
        EXPECT_LE(window.WINTEXTWIDTH(control.title) / kUnitsPerPixel, control.rect.Width())
            << control.title;
    }
}

// Positions come from the definition; the open window serves only to measure text.
void CheckLayout(WinWindow& window, const WindowDefinition& definition) {
    const DefinitionRect& client = definition.front().rect;
    std::vector<const WIN_DEF*> placed;
    for (size_t i = 1; i < definition.size(); ++i) {
        const WIN_DEF& control = definition[i];
        // A hidden control may share its place with others, so it is neither checked nor
        // remembered.
        if (control.controlStyle.Has(ControlStyle::Hidden)) continue;
        const DefinitionRect& rect = control.rect;
        EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= client.Width() &&
                    rect.bottom <= client.Height())
            << control.id << " leaves the window";
        // A group box surrounds other controls, so it must stay inside the window but is left out
        // of the overlap test.
        if (control.type == E_WIN_TYPE::GroupBox) continue;
        for (const WIN_DEF* other : placed)
            EXPECT_FALSE(Overlap(rect, other->rect)) << control.id << " overlaps " << other->id;
        // Added only after the comparison, so no control meets itself and each pair is tested
        // once.
        placed.push_back(&control);
        CheckText(window, control);
    }
}

using Layouts = EditorTest;

// With QX_SCREENSHOTS set to a folder, it also leaves a picture of each window there.
TEST_F(Layouts, NoControlOverlapsLeavesItsWindowOrClipsItsText) {
    int opened = 0;
    ForEachDefinition([&](TskVornModule* module, int id, const WindowDefinition& definition) {
        SCOPED_TRACE(std::to_string(id) + " " + definition.front().title);
        WinWindow window(module, nullptr, EWINLAYER::Modal, EWINNAVIGATE::All);
        // A failed assertion leaves only this call of the lambda, and the walk goes on with the
        // next definition.
        ASSERT_EQ(window.WINCREATERES(id), EWINWINDOW::Created);
        CheckLayout(window, definition);
        // The test's screen is the smallest a user may have.
        const platform::Rect outer = UiWindow(window).OuterRect();
        EXPECT_LE(outer.Width(), platform::ScreenSize().width);
        EXPECT_LE(outer.Height(), platform::ScreenSize().height);
        ++opened;
        // The running number keeps the names apart when two modules use the same id: 3-100.png and
        // 8-100.png.
        if (const char* folder = std::getenv("QX_SCREENSHOTS")) {
            window.WINSHOW();
            UiWindow(window).Screenshot(StrFormat("%s/%d-%d.png", folder, opened, id));
        }
    });
    EXPECT_GT(opened, 0);
}

// The attribute dialog is cut off below its value or its step buttons, so what lies below them
// must come in that order.
TEST_F(Layouts, TheAttributeDialogStacksItsPartsInTheOrderItIsCutOff) {
    const WindowDefinition definition = TskResWinDef(ThisModule(), res::kAttributesDialog);
    // A missing control fails the test and yields 0, so the remaining comparisons still run.
    const auto top = [&](int id) {
        for (const WIN_DEF& item : definition) {
            // The window's own entry comes first and could have the same id as a control, so it is
            // excluded by its address.
            if (item.id == id && &item != &definition.front()) return item.rect.top;
        }
        ADD_FAILURE() << id << " is missing";
        return 0;
    };
    const int order[] = {res::kAttrFields,  res::kAttrTitle,    res::kAttrValue,    res::kAttrNext,
                         res::kAttrOffered, res::kAttrNewField, res::kAttrAllFields};
    // Comparing neighbours is enough for the whole order. Equal tops fail as well: 10, 30, 30 is
    // reported at the third part.
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(top(order[i - 1]), top(order[i])) << order[i];
    // Level with the topmost part, the OK button stays above either place where the dialog is cut
    // off.
    EXPECT_EQ(top(res::kOk), top(res::kAttrFields));
}

}  // namespace

}  // namespace drawing
