// The harness's own means: Qt events as a user's hands make them, and the walk through menus.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "tests/harness/ui_window.h"

class QAction;
class QMenu;
class QScrollBar;
class QWidget;

namespace harness {

// Handles what is pending, without idle work.
void Settle();

// The widget that is pressed gets the moves and the release, wherever they are.
void SendMouse(QEvent::Type type, QWidget& within, QPoint at, Qt::MouseButton button,
               Modifiers modifiers);
void ClickWidget(QWidget& within, QPoint at, Modifiers modifiers = {},
                 Qt::MouseButton button = Qt::LeftButton);
void DoubleClickWidget(QWidget& within, QPoint at, Modifiers modifiers = {});

void WorkScrollBar(QScrollBar* bar, platform::ScrollAction action, int position);

void SendKey(int code, Modifiers modifiers);
// With those that are held.
Qt::KeyboardModifiers ModifiersToQt(Modifiers modifiers);

// Follows a path such as "File/Save As" through a menu or menu bar; null when it leads nowhere.
QAction* FindMenuItem(const QWidget& menu, std::string_view path, bool* allEnabled = nullptr);
std::vector<std::string> MenuTexts(const QWidget& menu);
// Chooses an item of an open menu.
void ChooseMenuItem(QMenu& menu, std::string_view path, Modifiers modifiers = {});
void CloseMenus();

// Starts answering whatever waits for the user.
void WatchForWaits();
// From here on, questions are declined without failing the test.
void DeclineQuestions();
void FailLeftOverAnswers();
// The harness is running, so nothing is waiting for the user.
void NoteNoWait();

}  // namespace harness
