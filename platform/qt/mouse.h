// Decides what a mouse event inside the host window does: activation, capture, and whether the
// window it falls on may have it.
#pragma once

class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace platform {

class QtWindow;

// True when the event is dealt with; false leaves it to the widget.
bool RouteMouse(QWidget& widget, QMouseEvent& event);
bool RouteWheel(QWidget& widget, QWheelEvent& event);

QtWindow* MouseCaptor();
void SetMouseCaptor(QtWindow* window);

}  // namespace platform
