// Enter and Escape in every dialog of every module, wherever the focus stands.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/windows/win_window.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "tests/modules/drawing/dialogs/every_definition.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

// Notes the buttons that the keys press, and nothing else.
class ButtonRecorder : public WinWindow {
public:
    // A null module stands for the program itself, as in ForEachDefinition.
    explicit ButtonRecorder(TskVornModule* module)
        : WinWindow(module, nullptr, EWINLAYER::Modal, EWINNAVIGATE::All) {}
    // A change of focus comes through here too, so without the first test, putting the focus on a
    // button would count as pressing it.
    void WINCONTROL(int id, const ControlInfo& info) override {
        if (!info.focusChange && CTLTYPE(id) == E_WIN_TYPE::PushButton) pressed.push_back(id);
    }
    // In order of arrival and with repeats, so a button pressed twice by one key fails the
    // comparison.
    std::vector<int> pressed;
};

// Judges by the styles in the definition, not by the state of an open window.
bool Usable(const WIN_DEF& item) {
    return !item.controlStyle.Has(ControlStyle::Hidden) &&
           !item.controlStyle.Has(ControlStyle::Disabled);
}

bool TakesFocus(const WIN_DEF& item) {
    using enum E_WIN_TYPE;
    switch (item.type) {
        case PushButton:
        case RadioButton:
        case CheckBox:
        case EditField:
        case ListBox:
        case ListButton:
        case ListEdit:
        case TextEdit: return Usable(item);
        default: return false;
    }
}

struct Buttons {
    std::vector<int> usable;  // By id, as the keyboard counts them.
    std::optional<int> marked;
    std::optional<int> cancel;
};

// Entry 0 of a definition is the window itself, so the controls start at 1. Were several buttons
// marked as default, the last in the definition would count.
Buttons ButtonsOf(const WindowDefinition& definition) {
    Buttons buttons;
    for (size_t i = 1; i < definition.size(); ++i) {
        const WIN_DEF& item = definition[i];
        if (item.type != E_WIN_TYPE::PushButton || !Usable(item)) continue;
        buttons.usable.push_back(item.id);
        if (item.controlStyle.Has(ControlStyle::Default)) buttons.marked = item.id;
        if (item.title == "Cancel") buttons.cancel = item.id;
    }
    // Definition order may differ from id order: buttons listed as 5, 2, 9 become 2, 5, 9, which
    // makes 5 the second button and 2 the first.
    std::sort(buttons.usable.begin(), buttons.usable.end());
    return buttons;
}

// Each key gets a window of its own, so neither a press nor a closing caused by one key can affect
// the next.
std::vector<int> Press(TskVornModule* module, int dialog, const WIN_DEF& target, int key) {
    ButtonRecorder window(module);
    EXPECT_EQ(window.WINCREATERES(dialog), EWINWINDOW::Created);
    window.WinFront();
    window.WINSHOW();
    // A text edit gets the focus through a call of its own, the other controls through the common
    // one.
    if (target.type == E_WIN_TYPE::TextEdit) {
        window.TXTFRONTSET(target.id);
    } else {
        window.CTLFRONTSET(target.id);
    }
    Idle();
    harness::Press(key);
    return window.pressed;
}

// The definition tells whether the text is read-only, but what Enter does is asked of a created
// window, so one is opened just for that.
bool KeepsEnter(TskVornModule* module, int dialog, const WIN_DEF& target) {
    if (target.type != E_WIN_TYPE::TextEdit || target.textEditStyle.Has(TextEditStyle::ReadOnly))
        return false;
    WinWindow window(module, nullptr, EWINLAYER::Modal, EWINNAVIGATE::All);
    window.WINCREATERES(dialog);
    return window.TXTCRTYPEGET(target.id) == EWINTXTCRTYPE::NewLine;
}

using DialogKeys = EditorTest;

// Escape presses Cancel, or the second button where there is none, and Enter the button marked as
// the default, unless a button has the focus or a text edit takes Enter for a new line.
TEST_F(DialogKeys, EscapeCancelsAndEnterPressesTheDefaultInEveryDialog) {
    int checked = 0;
    ForEachDefinition([&](TskVornModule* module, int id, const WindowDefinition& definition) {
        const Buttons buttons = ButtonsOf(definition);
        // Past this point there is at least one usable button, which the call of front() below
        // relies on, as value_or evaluates its argument even when a default is marked.
        if (buttons.usable.empty()) return;
        SCOPED_TRACE(std::to_string(id) + " " + definition.front().title);
        // Stays empty for a dialog with a single button not titled Cancel: there Escape must press
        // nothing.
        std::vector<int> escape;
        if (buttons.cancel) {
            escape = {*buttons.cancel};
        } else if (buttons.usable.size() > 1) {
            escape = {buttons.usable[1]};
        }
        const int byDefault = buttons.marked.value_or(buttons.usable.front());
        for (size_t i = 1; i < definition.size(); ++i) {
            const WIN_DEF& target = definition[i];
            if (!TakesFocus(target)) continue;
            SCOPED_TRACE("focus on " + std::to_string(target.id));
            EXPECT_EQ(Press(module, id, target, kKeyEscape), escape);
            // A focused button takes Enter for itself, even if another one is marked as the
            // default.
            std::vector<int> enter{target.type == E_WIN_TYPE::PushButton ? target.id : byDefault};
            if (KeepsEnter(module, id, target)) enter.clear();
            EXPECT_EQ(Press(module, id, target, kKeyEnter), enter);
            ++checked;
        }
    });
    // Counts focus positions, not dialogs, so that a walk that finds few or no definitions can't
    // pass unnoticed.
    EXPECT_GT(checked, 100);
}

// What is typed after Escape must not reach a dialog that should have closed.
TEST_F(DialogKeys, EscapeLeavesAPortsNameAndEnterStoresIt) {
    DeviceRec& port = Place("Port Out", {700, 700});
    AttrSetObjValue(port, kFieldName, "Y1");
    const struct {
        std::string_view typed;
        int key;
        std::string_view name;
    } cases[] = {
        {"/home/user/designs/top.cct", kKeyEscape, "Y1"},
        {"Y2", kKeyEnter, "Y2"},
    };
    // The cases build on each other: the second starts from the Y1 that Escape must have left in
    // place.
    for (const auto& c : cases) {
        // Both expectations have to stand before the right click below sets things going.
        ExpectPopup("Name...");
        ExpectDialog("Edit Attribute", [&](UiWindow dialog) {
            Type(c.typed);
            harness::Press(c.key);
            EXPECT_FALSE(dialog.Exists());
        });
        RightClick(Centre(port));
        EXPECT_EQ(AttrGetObjValueByNum(port, kFieldName), c.name) << c.typed;
    }
}

}  // namespace
}  // namespace drawing
