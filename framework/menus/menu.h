// Menu bars and pop-up menus. Changes are made to the tree; the native menu follows at the next
// MENWINDOWUPDATE.
//
// Items are named by command id: the first with that id counts, an item coming before its submenu.
// Operations on an id that no item has change nothing and return false. Texts are shown as they
// are; a tab starts the shortcut column.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/geometry.h"
#include "framework/timers/tree.h"

class TskVornModule;
class WinWindow;

// The id of separators, and of items made with the id 0.
inline constexpr int kMenNoCommand = 31999;

struct MenMenuItem final : TreeElement {
    int id = kMenNoCommand;
    std::string text;
    char mnemonic = 0;  // a letter of the text, or 0
    bool enabled = true;
    bool checked = false;
    bool separator = false;
};

class MenMenu : public Tree {
public:
    // A null module stands for the core library.
    explicit MenMenu(TskVornModule* module) : module_(module) {}

    // Appends the items of a menu of the module's resources. False if there is no such menu.
    bool MENCREATERES(int menuId);

    // Shows the submenu of the first root at a point of the screen, in logical units, and waits.
    // Gives the chosen command, or nothing if the user cancelled.
    std::optional<int> MENPOPUP(LPNT screenPoint) const;

    MenMenuItem* MENMENUITEMGET(int id) const;

    bool MENENABLE(int id) { return MenEnabledSet(id, true); }
    bool MENDISABLE(int id) { return MenEnabledSet(id, false); }
    bool MenEnabledSet(int id, bool enabled);
    bool MENISENABLED(int id) const;
    bool MENCHECKSET(int id) { return MenCheckedSet(id, true); }
    bool MENCHECKCLEAR(int id) { return MenCheckedSet(id, false); }
    bool MENCHECKTOGGLE(int id) { return MenCheckedSet(id, !MENISCHECKED(id)); }
    bool MenCheckedSet(int id, bool checked);
    bool MENISCHECKED(int id) const;
    std::string MENITEMTEXTGET(int id) const;
    bool MENITEMTEXTSET(int id, std::string_view text);

    // New items are enabled and unchecked.
    bool MENATTACHBEFORE(int referenceId, int id, std::string_view text, char mnemonic = 0);
    bool MENATTACHAFTER(int referenceId, int id, std::string_view text, char mnemonic = 0);
    bool MENATTACHCHILD(int parentId, int id, std::string_view text, char mnemonic = 0);
    bool MENATTACHSEPARATORBEFORE(int referenceId);
    bool MENATTACHSEPARATORAFTER(int referenceId);
    bool MENATTACHSEPARATORCHILD(int parentId);

    bool MENDELETE(int id);
    bool MENDELETECHILDREN(int id);
    // False if the item's neighbour is no separator.
    bool MENDELETESEPARATORBEFORE(int id);
    bool MENDELETESEPARATORAFTER(int id);

    // Copies all items beside an item of another menu, adding `idOffset` to their ids. A menu
    // is not copied into itself.
    void MENCOPYTOMENUBEFORE(int referenceId, MenMenu& target, int idOffset) const;
    void MENCOPYTOMENUAFTER(int referenceId, MenMenu& target, int idOffset) const;

    // Makes the tree the menu bar of the window it is attached to.
    void MENWINDOWUPDATE() const;
    WinWindow* MENWINDOWGET() const { return window_; }
    // For WINMENUATTACH and WINMENUDETACH.
    void MENWINDOWATTACH(WinWindow& window) { window_ = &window; }
    void MENWINDOWDETACH() { window_ = nullptr; }

private:
    enum class Place { Before, After, Child };
    bool Attach(Place place, int referenceId, std::unique_ptr<MenMenuItem> item);
    void CopyItem(const MenMenuItem& item, Place place, int referenceId, int idOffset);
    bool DeleteIfSeparator(TreeElement* element);

    TskVornModule* module_;
    WinWindow* window_ = nullptr;
};
