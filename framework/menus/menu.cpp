/*
 * Keeps a menu as a tree of items, changes it by item id and turns it into the platform's form for
 * a menu bar or a popup. Items come from a resource, from the attach operations or from another
 * menu, and they are found again by a depth-first search. Setting an item's text, check mark or
 * enabled state changes the tree alone. A window's menu bar follows when MENWINDOWUPDATE hands
 * over a new set of native items, while MENPOPUP converts the items each time it shows them.
 */
#include "framework/menus/menu.h"

#include <utility>
#include <vector>

#include "framework/drawing/port.h"
#include "framework/tasks/module_resources.h"
#include "framework/windows/win_window.h"
#include "framework/windows/window_state.h"
#include "platform/menu.h"

namespace {

constexpr size_t kMaxTextLength = 1023;

// The cast is unchecked, so the tree must hold nothing but MenMenuItem elements.
MenMenuItem& AsItem(TreeElement& element) { return static_cast<MenMenuItem&>(element); }

// An id of 0 is stored as kMenNoCommand, and a text over the limit is cut without notice.
std::unique_ptr<MenMenuItem> NewItem(int id, std::string_view text, char mnemonic) {
    auto item = std::make_unique<MenMenuItem>();
    item->id = id == 0 ? kMenNoCommand : id;
    item->text = text.substr(0, kMaxTextLength);
    item->mnemonic = mnemonic;
    return item;
}

// Sets no id, which is why separators are deleted by way of the item next to them.
std::unique_ptr<MenMenuItem> NewSeparator() {
    auto item = std::make_unique<MenMenuItem>();
    item->enabled = false;
    item->separator = true;
    return item;
}

// An item is tested before its submenu, and the submenu before the next item. If an id occurs
// twice, the first in that order is found and the other cannot be reached by id.
MenMenuItem* FindItem(const TreeElement::List& items, int id) {
    for (const auto& element : items) {
        MenMenuItem& item = AsItem(*element);
        if (item.id == id) return &item;
        if (MenMenuItem* found = FindItem(item.Children(), id)) return found;
    }
    return nullptr;
}

void AppendDefinitions(Tree& tree, TreeElement* parent, const MenuDefinition& definitions) {
    for (const MenuItemDefinition& definition : definitions) {
        auto item = NewItem(definition.tag, definition.title, definition.mnemonic);
        item->enabled = definition.enabled;
        item->checked = definition.checked;
        item->separator = definition.separator;
        // The item is attached first, and the element that comes back is the parent for its
        // submenu. At the top level the parent is null.
        AppendDefinitions(tree, &tree.ATTACHCHILDATTAIL(parent, std::move(item)),
                          definition.submenu);
    }
}

// Builds the platform's items from the bottom up, each with its submenu inside it.
std::vector<platform::MenuItem> NativeItems(const TreeElement::List& items) {
    std::vector<platform::MenuItem> native;
    native.reserve(items.size());
    for (const auto& element : items) {
        const MenMenuItem& item = AsItem(*element);
        native.push_back({.id = item.id,
                          .text = item.text,
                          .mnemonic = item.mnemonic,
                          .enabled = item.enabled,
                          .checked = item.checked,
                          .separator = item.separator,
                          .children = NativeItems(item.Children())});
    }
    return native;
}

}  // namespace

// Adds to what the menu already holds. False means that the resource was not found; an empty
// definition still counts as a success.
bool MenMenu::MENCREATERES(int menuId) {
    const std::optional<MenuDefinition> definition = TskResMenu(module_, menuId);
    if (definition) AppendDefinitions(*this, nullptr, *definition);
    return definition.has_value();
}

// Shows the submenu of the first root, not the roots themselves. Without a root, or with an empty
// submenu, it gives nullopt and shows nothing.
std::optional<int> MenMenu::MENPOPUP(LPNT screenPoint) const {
    if (Roots().empty() || Roots().front()->CHILDCOUNT() == 0) return std::nullopt;
    return platform::ShowPopupMenu(NativeItems(Roots().front()->Children()),
                                   kPlainPort.ToDevice(screenPoint));
}

void MenMenu::MENWINDOWUPDATE() const {
    // The native window must exist to take a menu bar. An empty tree leaves the bar as it is.
    if (window_ && window_->WinIsCreated() && !Roots().empty()) {
        window_->State().native->SetMenuBar(NativeItems(Roots()));
    }
}

MenMenuItem* MenMenu::MENMENUITEMGET(int id) const { return FindItem(Roots(), id); }

// The result tells whether the item was found, not whether its state changed.
bool MenMenu::MenEnabledSet(int id, bool enabled) {
    MenMenuItem* item = MENMENUITEMGET(id);
    if (item) item->enabled = enabled;
    return item != nullptr;
}

bool MenMenu::MENISENABLED(int id) const {
    const MenMenuItem* item = MENMENUITEMGET(id);
    return item && item->enabled;
}

bool MenMenu::MenCheckedSet(int id, bool checked) {
    MenMenuItem* item = MENMENUITEMGET(id);
    if (item) item->checked = checked;
    return item != nullptr;
}

bool MenMenu::MENISCHECKED(int id) const {
    const MenMenuItem* item = MENMENUITEMGET(id);
    return item && item->checked;
}

std::string MenMenu::MENITEMTEXTGET(int id) const {
    const MenMenuItem* item = MENMENUITEMGET(id);
    return item ? item->text : std::string();
}

bool MenMenu::MENITEMTEXTSET(int id, std::string_view text) {
    MenMenuItem* item = MENMENUITEMGET(id);
    if (item) item->text = text.substr(0, kMaxTextLength);
    return item != nullptr;
}

// Shared by the attach and copy operations. If the reference is not found, the new item is deleted
// with its unique_ptr and the result is false.
bool MenMenu::Attach(Place place, int referenceId, std::unique_ptr<MenMenuItem> item) {
    MenMenuItem* reference = MENMENUITEMGET(referenceId);
    if (!reference) return false;
    if (place == Place::Child) {
        ATTACHCHILDATTAIL(reference, std::move(item));
        return true;
    }
    // The tree attaches before or after its current node, so the reference becomes that node
    // first. Callers must not count on the current node staying where it was.
    SETCURRENTNODE(reference);
    return place == Place::Before ? ATTACHBEFORECURRENT(std::move(item))
                                  : ATTACHAFTERCURRENT(std::move(item));
}

bool MenMenu::MENATTACHBEFORE(int referenceId, int id, std::string_view text, char mnemonic) {
    return Attach(Place::Before, referenceId, NewItem(id, text, mnemonic));
}

bool MenMenu::MENATTACHAFTER(int referenceId, int id, std::string_view text, char mnemonic) {
    return Attach(Place::After, referenceId, NewItem(id, text, mnemonic));
}

bool MenMenu::MENATTACHCHILD(int parentId, int id, std::string_view text, char mnemonic) {
    return Attach(Place::Child, parentId, NewItem(id, text, mnemonic));
}

bool MenMenu::MENATTACHSEPARATORBEFORE(int referenceId) {
    return Attach(Place::Before, referenceId, NewSeparator());
}

bool MenMenu::MENATTACHSEPARATORAFTER(int referenceId) {
    return Attach(Place::After, referenceId, NewSeparator());
}

bool MenMenu::MENATTACHSEPARATORCHILD(int parentId) {
    return Attach(Place::Child, parentId, NewSeparator());
}

bool MenMenu::MENDELETE(int id) {
    MenMenuItem* item = MENMENUITEMGET(id);
    return item && DETACHCHILD(*item);
}

// Keeps the item itself. The result is true even if it had no children.
bool MenMenu::MENDELETECHILDREN(int id) {
    MenMenuItem* item = MENMENUITEMGET(id);
    while (item && item->CHILDCOUNT() > 0) DETACHCHILD(*item->Children().front());
    return item != nullptr;
}

// The order of the tests matters: the element must exist and be a separator before it is detached.
bool MenMenu::DeleteIfSeparator(TreeElement* element) {
    return element && AsItem(*element).separator && DETACHCHILD(*element);
}

bool MenMenu::MENDELETESEPARATORBEFORE(int id) {
    const MenMenuItem* item = MENMENUITEMGET(id);
    // The separator goes only if it stands directly before the item; another kind of neighbour
    // stays and the result is false.
    return item && DeleteIfSeparator(SiblingBefore(*item));
}

bool MenMenu::MENDELETESEPARATORAFTER(int id) {
    // What follows an item with a submenu is that submenu.
    const MenMenuItem* item = MENMENUITEMGET(id);
    return item && item->CHILDCOUNT() == 0 && DeleteIfSeparator(SiblingAfter(*item));
}

// Copies an item and then its submenu into this menu, adding the offset to the ids. With an offset
// of 100, item 12 becomes 112 and its child 13 becomes 113. A separator is made new, without an
// offset.
void MenMenu::CopyItem(const MenMenuItem& item, Place place, int referenceId, int idOffset) {
    if (item.separator) {
        Attach(place, referenceId, NewSeparator());
        return;
    }
    auto copy = NewItem(item.id + idOffset, item.text, item.mnemonic);
    copy->enabled = item.enabled;
    copy->checked = item.checked;
    // Read from the copy, since NewItem may have replaced an id of 0, and before the copy is moved
    // away.
    const int copyId = copy->id;
    if (!Attach(place, referenceId, std::move(copy))) return;
    for (const auto& child : item.Children()) {
        // The parent is looked up by its new id. If the menu already has that id earlier in the
        // search order, the children end up under the other item, so choose an offset that keeps
        // ids unique.
        CopyItem(AsItem(*child), Place::Child, copyId, idOffset);
    }
}

// A menu copied into itself would be walked while it grows, so that copy does nothing.
void MenMenu::MENCOPYTOMENUBEFORE(int referenceId, MenMenu& target, int idOffset) const {
    if (&target == this) return;
    for (const auto& root : Roots()) {
        // Each root lands directly before the reference, so going forwards keeps their order: A
        // and then B before R give A, B, R.
        target.CopyItem(AsItem(*root), Place::Before, referenceId, idOffset);
    }
}

void MenMenu::MENCOPYTOMENUAFTER(int referenceId, MenMenu& target, int idOffset) const {
    if (&target == this) return;
    // Each root lands directly after the reference, so they are taken backwards: B and then A
    // after R give R, A, B.
    for (auto root = Roots().rbegin(); root != Roots().rend(); ++root) {
        target.CopyItem(AsItem(**root), Place::After, referenceId, idOffset);
    }
}
