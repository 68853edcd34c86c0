/*
 * Turns Qt's mouse and wheel events into input and scrolling for the program's windows. RouteMouse
 * records where the pointer is, then gives the event to the captor if that accepts input, or else
 * to the window that owns the widget, which a press activates first. RouteWheel sends no input,
 * but steps a scroll bar. The captor, the last pointer position and the wheel remainder are shared
 * by all windows.
 */
#include "platform/qt/mouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <optional>

#include "platform/qt/conversions.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/focus.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_control.h"
#include "platform/qt/qt_window.h"

namespace platform {
namespace {

constexpr int kWheelUnitsPerLine = 40;  // A notch is 120.

WindowRef captor;
// Not every window system tells where the pointer is, but its events do.
std::optional<QPoint> lastPointer;
// Turns too small for a line add up here, sign included: three of 15 make 45, which is one line
// and leaves 5.
int wheelRemainder = 0;

MouseButton ButtonOf(Qt::MouseButtons buttons) {
    if (buttons & Qt::LeftButton) return MouseButton::Left;
    if (buttons & Qt::RightButton) return MouseButton::Right;
    return buttons & Qt::MiddleButton ? MouseButton::Middle : MouseButton::None;
}

EventType TypeOf(const QMouseEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress: return EventType::MouseDown;
        case QEvent::MouseButtonDblClick: return EventType::MouseDouble;
        case QEvent::MouseButtonRelease: return EventType::MouseUp;
        default: return EventType::MouseMove;
    }
}

void Deliver(QtWindow& window, const QMouseEvent& event) {
    const EventType type = TypeOf(event);
    const bool isMove = type == EventType::MouseMove;
    // A press or release names the button that changed. A move has none of its own, so it reports
    // one that is held, the left before the right before the middle.
    const MouseButton button = ButtonOf(isMove ? event.buttons() : event.button());
    if (isMove ? !window.WantsMouseMoves() : button == MouseButton::None) return;
    // The position is the one RouteMouse has just taken from this event, not where the pointer may
    // have gone since.
    window.SendInput({.type = type,
                      .point = window.FromScreen(PointerPosition()),
                      .button = button,
                      .shift = event.modifiers().testFlag(Qt::ShiftModifier),
                      .control = event.modifiers().testFlag(Qt::ControlModifier)});
}

void Activate(const WindowRef& window, QWidget& widget) {
    window->Frame().RaiseForClick();
    // Raising the frame can end the window, and the reference is then null.
    if (!window) return;
    QtControl* control = window->ControlOf(&widget);
    if (control && control->CanTakeKeys()) {
        focus::MoveByUser(*window, *control);
    } else if (&widget == &window->Client() || (window->Parent() && !control)) {
        focus::Give(*window);
    } else {
        focus::Restore(window->Frame());
    }
}

// The window's own bar, or else a scroll bar control, or else those of its parents.
QScrollBar* BarFor(QtWindow* window, Qt::Orientation orientation) {
    if (!window) return nullptr;
    const FrameWidget::Parts& parts = window->Widget().Children();
    if (QScrollBar* own = orientation == Qt::Vertical ? parts.verticalBar : parts.horizontalBar) {
        return own;
    }
    for (const auto& control : window->Controls()) {
        auto* bar = qobject_cast<QScrollBar*>(control->Widget());
        if (bar && bar->orientation() == orientation && bar->isVisible() && bar->isEnabled())
            return bar;
    }
    // The search climbs until a window has a bar or there is no parent left.
    return BarFor(window->Parent(), orientation);
}

}  // namespace

bool RouteMouse(QWidget& widget, QMouseEvent& event) {
    lastPointer = TheHost().Desktop().mapFromGlobal(event.globalPosition().toPoint());
    // The captor gets the event wherever it falls, and nothing is activated. A captor that accepts
    // no input is passed over but stays the captor.
    if (captor && captor->AcceptsInput()) {
        Deliver(*captor, event);
        return true;
    }
    const WindowRef window = QtWindow::Of(&widget);
    if (!window) return false;
    const EventType type = TypeOf(event);
    const bool isClient = &widget == &window->Client();
    // A button or frame that was pressed before its window was disabled must see the release.
    if (!window->AcceptsInput()) return isClient || type != EventType::MouseUp;

    if (type == EventType::MouseDown || type == EventType::MouseDouble) {
        const HandlerScope scope;
        Activate(window, widget);
        // Activation can end or disable the window; the press is then used up.
        if (!window || !window->AcceptsInput()) return true;
    }
    // Only the client area gets input this way. For controls and frames, false lets the Qt widget
    // handle the event itself.
    if (isClient) Deliver(*window, event);
    return isClient;
}

bool RouteWheel(QWidget& widget, QWheelEvent& event) {
    QtWindow* window = QtWindow::Of(&widget);
    if (!window) return false;
    if (!window->AcceptsInput() || captor) return true;

    const QPoint turn = event.angleDelta();
    const bool sideways = qAbs(turn.x()) > qAbs(turn.y());
    // A step can lead to the bar's deletion; the guarded pointer then turns null and ends the loop
    // below.
    QPointer<QScrollBar> bar = qobject_cast<QScrollBar*>(&widget);
    if (&widget == &window->Client()) {
        const bool horizontal = sideways || event.modifiers().testFlag(Qt::ShiftModifier);
        bar = BarFor(window, horizontal ? Qt::Horizontal : Qt::Vertical);
    } else if (!bar || bar->hasTracking()) {
        return false;  // Lists scroll by themselves.
    }
    wheelRemainder += sideways ? turn.x() : turn.y();
    const int lines = wheelRemainder / kWheelUnitsPerLine;
    wheelRemainder %= kWheelUnitsPerLine;
    // A notch of 120 makes three steps, and a positive turn steps back. Without a bar the turn is
    // still used up.
    for (int line = 0; line < qAbs(lines) && bar; ++line) {
        bar->triggerAction(lines > 0 ? QScrollBar::SliderSingleStepSub
                                     : QScrollBar::SliderSingleStepAdd);
    }
    return true;
}

QtWindow* MouseCaptor() { return captor; }

void SetMouseCaptor(QtWindow* window) { captor = window; }

void ReleaseMouse() { captor = nullptr; }

Point PointerPosition() {
    return FromQt(lastPointer ? *lastPointer : TheHost().Desktop().mapFromGlobal(QCursor::pos()));
}

// Null over a control or a frame, since only a client area counts.
Window* WindowUnderPointer() {
    const QWidget* widget = TheHost().Desktop().childAt(ToQt(PointerPosition()));
    QtWindow* window = QtWindow::Of(widget);
    return window && widget == &window->Client() ? window : nullptr;
}

void ShowBusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The timer fires when control is back in the event loop, so the cursor lasts while the
    // current work runs. Each call adds one override and its timer removes one.
    QTimer::singleShot(0, qApp, &QApplication::restoreOverrideCursor);
}

}  // namespace platform
