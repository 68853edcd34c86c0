/*
 * Looks at events ahead of their receivers and decides in Filter whether Qt may still deliver
 * them. Keys sent to the host's native window go to RouteKey, and mouse and wheel events on
 * widgets inside the host go to RouteMouse and RouteWheel; other windows and open menus normally
 * keep Qt's own handling. A true result makes eventFilter accept the event and end its delivery.
 * The record of held keys is fed on the way.
 */
#include "platform/qt/input_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>

#include "platform/qt/focus.h"
#include "platform/qt/host.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/mouse.h"
#include "platform/qt/qt_window.h"

namespace platform {

bool onlyNotingKeys = false;

namespace {

// Null for the widgets of menus and choosers.
QWidget* WidgetInHost(QObject& receiver) {
    auto* widget = qobject_cast<QWidget*>(&receiver);
    return widget && widget->window() == HostIfAny() ? widget : nullptr;
}

bool MenusHaveKeys() {
    const auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    return QApplication::activePopupWidget() || (bar && bar->activeAction());
}

bool FilterKey(QObject& receiver, QKeyEvent& event) {
    NoteModifiersMayChange();
    if (onlyNotingKeys) {
        if (receiver.isWindowType()) NoteKey(event);
        return true;
    }
    // Qt delivers a key to the native window first and to a widget after that, so only the first
    // delivery is noted and routed.
    if (!receiver.isWindowType()) return false;
    NoteKey(event);
    if (&receiver != TheHost().windowHandle() || MenusHaveKeys()) return false;
    // A release is swallowed like its press, but routed nowhere.
    if (event.type() == QEvent::KeyPress) {
        focus::Refresh();
        RouteKey(event);
    }
    return true;
}

bool IsDisabled(const QWidget* widget) {
    const QtWindow* window = QtWindow::Of(widget);
    return window && !window->AcceptsInput();
}

bool Filter(QObject& receiver, QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return FilterKey(receiver, static_cast<QKeyEvent&>(event));
        case QEvent::ShortcutOverride: return WidgetInHost(receiver) != nullptr;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            if (onlyNotingKeys) return true;
            QWidget* widget = WidgetInHost(receiver);
            return widget && RouteMouse(*widget, static_cast<QMouseEvent&>(event));
        }
        case QEvent::Wheel: {
            if (onlyNotingKeys) return true;
            QWidget* widget = WidgetInHost(receiver);
            return widget && RouteWheel(*widget, static_cast<QWheelEvent&>(event));
        }
        case QEvent::ContextMenu:
        case QEvent::HoverEnter:
        case QEvent::HoverMove: return IsDisabled(WidgetInHost(receiver));
        case QEvent::ApplicationStateChange:
            if (&receiver == qApp) {
                const auto state =
                    static_cast<QApplicationStateChangeEvent&>(event).applicationState();
                // The release of a key let go while another program is in front does not arrive
                // here, so held keys are dropped at each change.
                ForgetKeys();
                TheHost().NoteActivation(state == Qt::ApplicationActive);
            }
            return false;
        default: return false;
    }
}

}  // namespace

bool InputRouter::eventFilter(QObject* receiver, QEvent* event) {
    // TheHost() would make a host on first use; this test keeps a mere event from doing so.
    if (!HostIfAny() || !Filter(*receiver, *event)) return false;
    // Accepting stops Qt from offering it to the parents, and overrides a shortcut.
    event->accept();
    return true;
}

}  // namespace platform
