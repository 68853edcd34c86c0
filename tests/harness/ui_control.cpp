/*
 * Works a window's controls as a user would and reads their state. Actions go through Workable,
 * which records a failure and gives null for a control that is missing, hidden or disabled, and
 * then send input to the Qt widget or drive it directly. Questions look the control up again
 * through the window handle and fall back to false, zero or nothing when it is gone.
 */
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>

#include "platform/qt/focus.h"
#include "platform/qt/qt_control.h"
#include "platform/scroll_bar.h"
#include "platform/window.h"
#include "tests/harness/harness.h"
#include "tests/harness/qt_input.h"

namespace harness {
namespace {

using platform::ScrollAction;

// Null, and a failure, unless the user can work it.
QWidget* Workable(const UiControl& control) {
    if (control.IsVisible() && control.IsEnabled()) {
        // The cast is unchecked, so it relies on the native control being a QtControl.
        return static_cast<platform::QtControl*>(control.Native())->Widget();
    }
    ADD_FAILURE() << "Control " << control.Id() << " \"" << control.Text() << "\" is "
                  << (!control.Exists()     ? "missing"
                      : control.IsVisible() ? "disabled"
                                            : "hidden");
    return nullptr;
}

int IndexOf(const UiControl& control, std::string_view item) {
    const std::vector<std::string> items = control.Items();
    const auto found = std::find(items.begin(), items.end(), item);
    // EXPECT_NE records the failure but does not return, so callers still get -1 and have to deal
    // with it. Of equal items the first counts.
    EXPECT_NE(found, items.end()) << "No \"" << item << "\" in " << testing::PrintToString(items);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Scrolling has to come first, because visualItemRect depends on the scroll position. The point is
// in viewport coordinates, so the click must go to the viewport and not to the list itself.
QPoint RevealRow(QListWidget& list, int index) {
    list.scrollToItem(list.item(index));
    return {4, list.visualItemRect(list.item(index)).center().y()};
}

}  // namespace

void WorkScrollBar(QScrollBar* bar, ScrollAction action, int position) {
    ASSERT_NE(bar, nullptr) << "There is no such scroll bar";
    switch (action) {
        case ScrollAction::None: break;
        case ScrollAction::LineBack: bar->triggerAction(QScrollBar::SliderSingleStepSub); break;
        case ScrollAction::LineForward: bar->triggerAction(QScrollBar::SliderSingleStepAdd); break;
        case ScrollAction::PageBack: bar->triggerAction(QScrollBar::SliderPageStepSub); break;
        case ScrollAction::PageForward: bar->triggerAction(QScrollBar::SliderPageStepAdd); break;
        case ScrollAction::ThumbDragged:
        case ScrollAction::ThumbReleased:
            // The bar reports a move as a drag only while the slider is down. ThumbDragged leaves
            // it down, so a series of drags stays one gesture until ThumbReleased lets go.
            bar->setSliderDown(true);
            bar->setSliderPosition(position);
            bar->setSliderDown(action == ScrollAction::ThumbDragged);
            break;
    }
    Idle();
}

platform::Control* UiControl::Native() const {
    return window_ ? window_.Native()->FindControl(id_) : nullptr;
}

bool UiControl::IsVisible() const { return Exists() && Native()->IsVisible(); }
bool UiControl::IsEnabled() const { return Exists() && Native()->IsEnabled(); }
bool UiControl::IsChecked() const { return Exists() && Native()->IsChecked(); }
bool UiControl::HasFocus() const {
    // Without the first test, a missing control would equal a null holder.
    return Exists() && platform::focus::HoldingControl() == Native();
}
std::string UiControl::Text() const { return Exists() ? Native()->Text() : ""; }

void UiControl::Click() const {
    if (QWidget* widget = Workable(*this)) ClickWidget(*widget, widget->rect().center());
    Idle();
}

void UiControl::SetChecked(bool checked) const {
    // A missing control reads as unchecked, so SetChecked(false) would pass unnoticed; going on to
    // Click records the failure.
    if (!Exists() || IsChecked() != checked) Click();
}

void UiControl::Enter(std::string_view text) const {
    QWidget* widget = Workable(*this);
    if (!widget) return;
    ClickWidget(*widget, {6, widget->height() / 2});
    SendKey('a', kControl);
    // Typing replaces the selected text, but typing nothing would leave it there, so empty text
    // needs a key of its own.
    if (text.empty()) SendKey(platform::key::kBackspace, {});
    Type(text);
}

std::vector<std::string> UiControl::Items() const {
    std::vector<std::string> items;
    const platform::ItemList* list = Exists() ? Native()->Items() : nullptr;
    for (int i = 0; list && i < list->Count(); ++i) items.push_back(list->Item(i));
    return items;
}

std::vector<std::string> UiControl::SelectedItems() const {
    std::vector<std::string> items;
    const platform::ItemList* list = Exists() ? Native()->Items() : nullptr;
    for (int i = 0; list && i < list->Count(); ++i) {
        if (list->IsSelected(i)) items.push_back(list->Item(i));
    }
    return items;
}

void UiControl::Select(std::string_view item, Modifiers modifiers) const {
    Select(IndexOf(*this, item), modifiers);
}

void UiControl::Select(int index, Modifiers modifiers) const {
    QWidget* widget = Workable(*this);
    // This runs even when Workable gave null; the casts below then yield null and nothing is
    // clicked.
    ASSERT_TRUE(index >= 0 && index < std::ssize(Items())) << "No item " << index << " in " << id_;
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        ClickWidget(*list->viewport(), RevealRow(*list, index), modifiers);
    } else if (auto* box = qobject_cast<QComboBox*>(widget); box && window_.IsEnabled()) {
        Native()->Focus();
        box->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand, also when the index stays the same.
        Q_EMIT box->activated(index);
    }
    Idle();
}

void UiControl::DoubleClick(std::string_view item) const {
    auto* list = qobject_cast<QListWidget*>(Workable(*this));
    const int index = IndexOf(*this, item);
    ASSERT_TRUE(list && index >= 0);
    DoubleClickWidget(*list->viewport(), RevealRow(*list, index));
    Idle();
}

void UiControl::Scroll(ScrollAction action, int position) const {
    WorkScrollBar(qobject_cast<QScrollBar*>(Workable(*this)), action, position);
}

int UiControl::Position() const {
    return Exists() && Native()->Bar() ? Native()->Bar()->Position() : 0;
}

}  // namespace harness
