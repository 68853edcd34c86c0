// List boxes and drop-downs.
#include "framework/controls/native_control.h"

namespace {

// Null both when the control is missing and when it has no item list. The methods below then do
// nothing or answer as for an empty list, so callers need not check the id first.
platform::ItemList* ItemsOf(const WinWindow& window, int id) {
    platform::Control* control = NativeControl(window, id);
    return control ? control->Items() : nullptr;
}

}  // namespace

// A list is redrawn only when the program next waits for events, so there is nothing to hold back.
void WinWindow::CTLLISTSUSPEND(int /*id*/) {}
void WinWindow::CTLLISTRESUME(int /*id*/) {}

// A negative index appends every item. Otherwise the index moves on with each item, so that they
// keep their order: three items at index 2 go in at 2, 3 and 4.
void WinWindow::CtlListAdd(int id, int index, std::span<const std::string> items) {
    for (const std::string& item : items) CTLLISTITEMADD(id, index < 0 ? kListEnd : index++, item);
}

void WinWindow::CTLLISTCLEAR(int id) {
    if (platform::ItemList* list = ItemsOf(*this, id)) list->Clear();
}

int WinWindow::CTLLISTCOUNT(int id) const {
    const platform::ItemList* list = ItemsOf(*this, id);
    return list ? list->Count() : 0;
}

std::vector<std::string> WinWindow::CTLLISTGET(int id) const {
    std::vector<std::string> items;
    // The count is read once, before the loop, and each item is then looked up through the control
    // again.
    for (int index = 0, count = CTLLISTCOUNT(id); index < count; ++index) {
        items.push_back(CTLLISTITEMGET(id, index));
    }
    return items;
}

void WinWindow::CTLLISTITEMADD(int id, int index, std::string_view item) {
    if (platform::ItemList* list = ItemsOf(*this, id)) {
        list->Insert(index, item.substr(0, kMaxControlText));
    }
}

void WinWindow::CTLLISTITEMDELETE(int id, int index) {
    if (platform::ItemList* list = ItemsOf(*this, id)) list->Remove(index);
}

// An empty string can mean a missing list as well as an item without text.
std::string WinWindow::CTLLISTITEMGET(int id, int index) const {
    const platform::ItemList* list = ItemsOf(*this, id);
    return list ? list->Item(index) : std::string();
}

void WinWindow::CTLLISTITEMSELECTEDSET(int id, int index) {
    if (platform::ItemList* list = ItemsOf(*this, id)) list->SetSelected(index, true);
}

void WinWindow::CTLLISTITEMSELECTEDCLEAR(int id, int index) {
    if (platform::ItemList* list = ItemsOf(*this, id)) list->SetSelected(index, false);
}

bool WinWindow::CTLLISTITEMISSELECTED(int id, int index) const {
    const platform::ItemList* list = ItemsOf(*this, id);
    return list && list->IsSelected(index);
}

// Copies the text of every selected item just to count them, so call it sparingly on long lists.
int WinWindow::CTLLISTSELECTEDCOUNT(int id) const {
    return static_cast<int>(CTLLISTSELECTEDGET(id).size());
}

std::vector<std::string> WinWindow::CTLLISTSELECTEDGET(int id) const {
    std::vector<std::string> items;
    for (int index = 0, count = CTLLISTCOUNT(id); index < count; ++index) {
        if (CTLLISTITEMISSELECTED(id, index)) items.push_back(CTLLISTITEMGET(id, index));
    }
    return items;
}

// Having no selection is kept apart from a selected item whose text is empty: the first gives no
// value, the second an empty string.
std::optional<std::string> WinWindow::CTLLISTSELECTEDFIRST(int id) const {
    const std::optional<int> index = CTLLISTSELECTEDFIRSTINDEX(id);
    return index ? std::optional(CTLLISTITEMGET(id, *index)) : std::nullopt;
}

std::optional<int> WinWindow::CTLLISTSELECTEDFIRSTINDEX(int id) const {
    const platform::ItemList* list = ItemsOf(*this, id);
    // A missing list is given the index -1 and so takes the same way out as a list with nothing
    // selected.
    const int index = list ? list->FirstSelected() : -1;
    return index >= 0 ? std::optional(index) : std::nullopt;
}
