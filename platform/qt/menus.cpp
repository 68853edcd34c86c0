/*
 * Brings Qt menus into line with the program's MenuItem trees and reports choices by item id.
 * Update walks items and existing actions side by side, reusing an action where it can and calling
 * itself for submenus. The menu bar and popup menus share this path; a popup is built afresh, run
 * until it closes, and returns the chosen id.
 */
#include "platform/qt/menus.h"

#include <QMenu>
#include <QMenuBar>

#include "platform/qt/conversions.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/host.h"

namespace platform {
namespace {

QString LabelOf(const MenuItem& item) {
    QString label = LiteralLabel(item.text);
    if (item.mnemonic == 0 || item.mnemonic == '&') return label;
    const QChar mnemonic(UnicodeOfByte(item.mnemonic));
    // Only the part before the tab is searched, so that the mark never lands in the shortcut text.
    // The same case is preferred: in "Save As", 'A' marks "As" and 'a' marks the second letter of
    // "Save".
    const QString name = label.section('\t', 0, 0);
    qsizetype at = name.indexOf(mnemonic);
    if (at < 0) at = name.indexOf(mnemonic, 0, Qt::CaseInsensitive);
    return at < 0 ? label : label.insert(at, '&');
}

QAction* NewAction(QWidget& owner, bool hasMenu, const MenuListener& listener) {
    if (hasMenu) {
        auto* menu = new QMenu(&owner);
        menu->setSeparatorsCollapsible(false);
        if (qobject_cast<QMenuBar*>(&owner)) {
            QObject::connect(menu, &QMenu::aboutToShow, listener.opening);
        }
        return menu->menuAction();
    }
    auto* action = new QAction(&owner);
    // The id is read when the action is triggered, not stored here, because Update may give a
    // reused action another id. The callback is copied, so the listener need not outlive this
    // call.
    QObject::connect(action, &QAction::triggered, [action, chosen = listener.chosen] {
        // Only checked items are checkable, and the mark is the program's to change.
        action->setChecked(action->isCheckable());
        chosen(action->data().toInt());
    });
    return action;
}

void RemoveAction(QWidget& owner, QAction* action) {
    owner.removeAction(action);
    // A menu owns its menu action, so the menu is what must go.
    Retire(action->menu() ? static_cast<QObject*>(action->menu()) : action);
}

void Update(QWidget& owner, std::span<const MenuItem> items, const MenuListener& listener) {
    // A menu of the bar may be empty until it opens.
    const bool isBar = qobject_cast<QMenuBar*>(&owner) != nullptr;
    qsizetype index = 0;
    for (const MenuItem& item : items) {
        const bool hasMenu = !item.separator && (isBar || !item.children.empty());
        QAction* action = owner.actions().value(index++);
        // Past the last action the value is null, and inserting before null appends. An action is
        // replaced when it has a menu and should not, or the reverse; the new one takes its exact
        // place, so later positions still match.
        if (!action || hasMenu != (action->menu() != nullptr)) {
            QAction* old = action;
            action = NewAction(owner, hasMenu, listener);
            owner.insertAction(old, action);
            if (old) RemoveAction(owner, old);
        }
        action->setData(item.id);
        action->setSeparator(item.separator);
        action->setText(item.separator ? QString() : LabelOf(item));
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        if (hasMenu) Update(*action->menu(), item.children, listener);
    }
    // mid gives a copy, so removing from the owner does not disturb the loop. With three old
    // actions and two items, index is 2 and the third goes.
    for (QAction* surplus : owner.actions().mid(index)) RemoveAction(owner, surplus);
}

void HighlightFirstItem(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->isEnabled() && !action->isSeparator()) return menu.setActiveAction(action);
    }
}

}  // namespace

void UpdateMenuBar(QMenuBar& bar, std::span<const MenuItem> menus, const MenuListener& listener) {
    Update(bar, menus, listener);
}

bool OpenMenuByMnemonic(QMenuBar& bar, int qtKey) {
    // The mnemonic of "&File" is Alt+F, so the key is compared in that form.
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(qtKey)));
    for (QAction* action : bar.actions()) {
        if (!action->isEnabled() || QKeySequence::mnemonic(action->text()) != pressed) continue;
        bar.setActiveAction(action);
        if (action->menu()) HighlightFirstItem(*action->menu());
        return true;
    }
    return false;
}

std::optional<int> ShowPopupMenu(std::span<const MenuItem> items, Point at) {
    if (items.empty()) return {};
    const HandlerScope scope;
    std::optional<int> choice;
    QMenu menu(&TheHost());
    // The reference to choice is sound because the menu does not outlive this function. Closing
    // the menu without choosing leaves it empty.
    Update(menu, items, {.chosen = [&](int id) { choice = id; }});
    menu.exec(TheHost().Desktop().mapToGlobal(ToQt(at)));
    return choice;
}

}  // namespace platform
