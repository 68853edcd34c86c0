/*
 * Turns key codes, clicks and menu paths into Qt input for the program. Keys go to the host's
 * native window, the mouse functions share SendMouse, and menu paths are resolved by Route.
 * Modifiers kept down by Hold are merged into each event by ModifiersToQt, and ShowModifiers({})
 * afterwards brings Qt's live state back to just those. SendMouse remembers the pressed widget and
 * button between calls, so each press needs its release.
 */
#include "tests/harness/qt_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <tuple>

#include "platform/application.h"
#include "platform/qt/conversions.h"
#include "platform/qt/host.h"
#include "tests/harness/harness.h"

namespace harness {
namespace {

namespace key = platform::key;

// Searched before the ranges in SendKey, so that Tab, for one, is not sent as a control letter.
// The implied modifiers are added to the caller's: kTextStart becomes Control and Home.
constexpr struct {
    int code;
    Qt::Key qtKey;
    Modifiers implied{};
} kNamedKeys[] = {
    {key::kBackspace, Qt::Key_Backspace},
    {key::kTab, Qt::Key_Tab},
    {key::kLineFeed, Qt::Key_Return},
    {key::kEnter, Qt::Key_Return},
    {key::kEscape, Qt::Key_Escape},
    {key::kDelete, Qt::Key_Delete},
    {key::kUp, Qt::Key_Up},
    {key::kDown, Qt::Key_Down},
    {key::kRight, Qt::Key_Right},
    {key::kLeft, Qt::Key_Left},
    {key::kPageUp, Qt::Key_PageUp},
    {key::kPageDown, Qt::Key_PageDown},
    {key::kLineStart, Qt::Key_Home},
    {key::kLineEnd, Qt::Key_End},
    {key::kInsert, Qt::Key_Insert},
    {key::kTextStart, Qt::Key_Home, kControl},
    {key::kTextEnd, Qt::Key_End, kControl},
    {key::kWordLeft, Qt::Key_Left, kControl},
    {key::kWordRight, Qt::Key_Right, kControl},
    {key::kBackTab, Qt::Key_Backtab, kShift},
};

Modifiers held;
QPointer<QWidget> pressedWidget;
Qt::MouseButtons pressedButtons;

void SendQtKey(Qt::Key qtKey, const QString& text, Qt::KeyboardModifiers modifiers) {
    QWindow* window = platform::TheHost().windowHandle();
    ASSERT_NE(window, nullptr) << "Keys need the task window to be showing";
    QTest::simulateEvent(window, true, qtKey, modifiers, text, false);
    QTest::simulateEvent(window, false, qtKey, modifiers, text, false);
}

// Qt takes the live state of the modifiers from the last input event.
void ShowModifiers(Modifiers modifiers) {
    if (QApplication::keyboardModifiers() == ModifiersToQt(modifiers)) return;
    // Releasing an unknown key types nothing but carries the modifiers. QApplication takes them
    // over only from a spontaneous event.
    QKeyEvent event(QEvent::KeyRelease, Qt::Key_unknown, ModifiersToQt(modifiers));
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(&platform::TheHost().Desktop(), &event);
}

QString PlainText(const QAction& action) {
    if (action.isSeparator()) return "-";
    // The doubled ampersand is set aside while the mnemonic marks are removed: "&Save && Close",
    // with a tab and a shortcut after it, gives "Save & Close".
    return action.text().section('\t', 0, 0).replace("&&", "\1").remove('&').replace('\1', '&');
}

// An item's text may hold slashes of its own, so whole texts are matched against the path's start.
std::vector<QAction*> Route(const QWidget& menu, const QString& path) {
    // The first pass wants the exact text; the second ignores dots and blanks at the end. Open
    // finds "Open..." only in a menu without an item that is called just Open.
    for (const bool withoutDots : {false, true}) {
        for (QAction* action : menu.actions()) {
            QString text = PlainText(*action);
            while (withoutDots &&
                   (text.endsWith('.') || text.endsWith(u'\u2026') || text.endsWith(' '))) {
                text.chop(1);
            }
            if (text == path) return {action};
            if (!action->menu() || !path.startsWith(text + '/')) continue;
            // For Colour/Red, the item Colour passes Red on to its submenu. When nothing fits
            // there the search goes on, as another item may begin the path too.
            std::vector<QAction*> route = Route(*action->menu(), path.mid(text.size() + 1));
            if (route.empty()) continue;
            route.insert(route.begin(), action);
            return route;
        }
    }
    return {};
}

}  // namespace

void Settle() {
    // The test is running and not waiting, so an AnswerWait that is already posted must find
    // nothing to do.
    NoteNoWait();
    QApplication::processEvents();
    platform::FlushDisplay();
}

Qt::KeyboardModifiers ModifiersToQt(Modifiers modifiers) {
    Qt::KeyboardModifiers result;
    result.setFlag(Qt::ShiftModifier, modifiers.shift || held.shift);
    result.setFlag(Qt::ControlModifier, modifiers.control || held.control);
    result.setFlag(Qt::AltModifier, modifiers.alt || held.alt);
    return result;
}

void Hold(Modifiers modifiers) {
    for (const auto& [now, before, qtKey] :
         {std::tuple{modifiers.tab, held.tab, Qt::Key_Tab},
          std::tuple{modifiers.escape, held.escape, Qt::Key_Escape}}) {
        // Tab and Escape are sent as real keys, and only when their state changes. Before there is
        // an application the new state is merely stored.
        if (now == before || !qApp) continue;
        QTest::simulateEvent(platform::TheHost().windowHandle(), now, qtKey,
                             ModifiersToQt(modifiers), {}, false);
    }
    held = modifiers;
    if (qApp) ShowModifiers({});
}

void SendMouse(QEvent::Type type, QWidget& within, QPoint at, Qt::MouseButton button,
               Modifiers modifiers) {
    const QPoint global = within.mapToGlobal(at);
    QWidget* target = within.childAt(at) ? within.childAt(at) : &within;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        pressedWidget = target;
        pressedButtons = button;
    } else if (pressedWidget) {
        // As with a real mouse, the widget that took the press gets the moves and the release,
        // wherever the pointer is.
        target = pressedWidget;
    }
    if (type == QEvent::MouseButtonRelease) {
        button = pressedButtons & Qt::RightButton    ? Qt::RightButton
                 : pressedButtons & Qt::MiddleButton ? Qt::MiddleButton
                                                     : Qt::LeftButton;
        pressedWidget = nullptr;
        pressedButtons = {};
    }
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, pressedButtons,
                      ModifiersToQt(modifiers));
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
    ShowModifiers({});
}

void ClickWidget(QWidget& within, QPoint at, Modifiers modifiers, Qt::MouseButton button) {
    // The press may delete the widget, for example by closing its window.
    const QPointer<QWidget> alive = &within;
    SendMouse(QEvent::MouseButtonPress, within, at, button, modifiers);
    // A dialog or pop-up menu that the press opened has taken the release.
    if (alive && pressedButtons)
        SendMouse(QEvent::MouseButtonRelease, within, at, button, modifiers);
}

void DoubleClickWidget(QWidget& within, QPoint at, Modifiers modifiers) {
    const QPointer<QWidget> alive = &within;
    ClickWidget(within, at, modifiers);
    if (alive) SendMouse(QEvent::MouseButtonDblClick, within, at, Qt::LeftButton, modifiers);
    if (alive && pressedButtons) {
        SendMouse(QEvent::MouseButtonRelease, within, at, Qt::LeftButton, modifiers);
    }
}

void SendKey(int code, Modifiers modifiers) {
    Qt::KeyboardModifiers qtModifiers = ModifiersToQt(modifiers);
    const auto named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                    [&](const auto& entry) { return entry.code == code; });
    if (named != std::end(kNamedKeys)) {
        SendQtKey(named->qtKey, {}, qtModifiers | ModifiersToQt(named->implied));
    } else if (code >= key::Function(1)) {
        SendQtKey(static_cast<Qt::Key>(Qt::Key_F1 + code - key::Function(1)), {}, qtModifiers);
    } else if (code <= key::Control('Z')) {
        // Code 3 gives 'A' + 2, so Control and C.
        SendQtKey(static_cast<Qt::Key>('A' + code - 1), {}, qtModifiers | Qt::ControlModifier);
    } else {
        const QChar character(platform::UnicodeOfByte(static_cast<char>(code)));
        const bool isTyped = !qtModifiers.testFlag(Qt::ControlModifier);
        // The key is the capital and the text the character itself: 'z' sends Key_Z with "z". With
        // Control down there is no text.
        SendQtKey(static_cast<Qt::Key>(character.toUpper().unicode()),
                  isTyped ? QString(character) : QString(), qtModifiers);
    }
    ShowModifiers({});
}

QAction* FindMenuItem(const QWidget& menu, std::string_view path, bool* allEnabled) {
    const std::vector<QAction*> route = Route(menu, platform::TextToQt(path));
    if (allEnabled)
        *allEnabled = std::all_of(route.begin(), route.end(), std::mem_fn(&QAction::isEnabled));
    // An empty route sets allEnabled to true, so callers must test the pointer as well.
    return route.empty() ? nullptr : route.back();
}

std::vector<std::string> MenuTexts(const QWidget& menu) {
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions())
        texts.push_back(platform::TextFromQt(PlainText(*action)));
    return texts;
}

void ChooseMenuItem(QMenu& menu, std::string_view path, Modifiers modifiers) {
    bool enabled = false;
    QAction* item = FindMenuItem(menu, path, &enabled);
    if (!item || !enabled) {
        ADD_FAILURE() << "The menu item \"" << path << "\" is " << (item ? "disabled" : "missing")
                      << " in " << testing::PrintToString(MenuTexts(menu));
    }
    // The item may open a dialog, and CurrentWait would see an open menu first. A failed choice
    // closes the menus too, so that the wait ends.
    CloseMenus();
    if (!item || !enabled) return;
    // A triggered action carries no modifiers, so its handler can find them only in Qt's live
    // state.
    ShowModifiers(modifiers);
    item->trigger();
    ShowModifiers({});
}

void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        // A pop-up that refuses to close would otherwise keep the loop going for ever.
        if (!popup->close()) break;
    }
}

}  // namespace harness
