// Where a window lies: its rectangles, its show state and its place in the stack.
#include <algorithm>

#include "platform/qt/conversions.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/focus.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_window.h"

namespace platform {
namespace {

// Lets RaiseForClick tell whether the clicked window was also the last one raised.
WindowRef lastRaised;

QRect ScreenRect() { return TheHost().Desktop().rect(); }

}  // namespace

// In the coordinates of the frame's parent. A task window reports an empty rectangle, which makes
// its offset zero in ToScreen.
Rect QtWindow::ClientRect() const {
    if (IsTask()) return {};
    const QMargins margins = frame_->Margins();
    const QPoint corner = frame_->pos() + QPoint(margins.left(), margins.top());
    return FromQt(QRect(corner, ToQt(ClientSize())));
}

Rect QtWindow::OuterRect() const { return IsTask() ? Rect{} : FromQt(frame_->geometry()); }

Rect QtWindow::NormalOuterRect() const { return IsTask() ? Rect{} : FromQt(normalOuter_); }

// With margins of 4 left, right and below and 24 above, a client of 100 x 50 at (10, 30) gives a
// frame of 108 x 78 at (6, 6).
void QtWindow::MoveClient(const Rect& client) {
    MoveOuter(FromQt(ToQt(client).marginsAdded(frame_->Margins())));
}

void QtWindow::MoveOuter(const Rect& outer) {
    if (IsTask()) return;
    // An explicit move ends a minimized or maximized state, and its rectangle becomes the one that
    // Normal restores.
    state_ = ShowState::Normal;
    normalOuter_ = ToQt(outer);
    Place(normalOuter_);
}

void QtWindow::Place(const QRect& outer) {
    frame_->setGeometry(outer);
    // The layout must come before the client's size is read below. A move that leaves that size
    // alone sends no Size event.
    frame_->LayOut();
    const Size size = FromQt(client_->size());
    if (size == surface_.Extent()) return;
    surface_.Resize(size);
    Invalidate();
    // Last, because the handler may destroy the window.
    Send({.type = EventType::Size, .size = size});
}

void QtWindow::SetMinimumOuterSize(Size size) { frame_->SetSmallestSize(ToQt(size)); }

// Adds the client offset of each window on the way up to the one without a parent.
Point QtWindow::ToScreen(Point inClient) const {
    const Rect client = ClientRect();
    const Point outside{inClient.x + client.left, inClient.y + client.top};
    return parent_ ? parent_->ToScreen(outside) : outside;
}

Point QtWindow::FromScreen(Point onScreen) const {
    return FromQt(ToQt(onScreen) - ToQt(ToScreen({})));
}

ShowState QtWindow::State() const {
    return IsTask() && TheHost().isMinimized() ? ShowState::Minimized : state_;
}

// The first free place along the bottom of the screen.
QRect QtWindow::MinimizedPlace() const {
    QRect place({}, frame_->MinimizedSize());
    place.moveBottomLeft(ScreenRect().bottomLeft());
    const std::vector<WindowRef> frames = FramesTopToBottom();
    const auto takes = [&](const WindowRef& other) {
        return other != this && other->state_ == ShowState::Minimized &&
               other->frame_->geometry().intersects(place);
    };
    // Steps right by the frame's own width, then starts a new row above. At width 160 on a screen
    // 500 wide the places begin at 0, 160 and 320; one at 480 would stick out, so the next is at
    // 0, one row higher.
    while (std::any_of(frames.begin(), frames.end(), takes)) {
        place.translate(place.width(), 0);
        if (place.right() > ScreenRect().right()) place.moveTo(0, place.top() - place.height());
    }
    return place;
}

void QtWindow::SetState(ShowState state) {
    if (IsTask() || state == state_) return;
    // Place can send a Size event whose handler destroys the window, hence the reference tested
    // before the focus is refreshed.
    const WindowRef self = this;
    state_ = state;
    switch (state) {
        // The other two states leave normalOuter_ alone, so the earlier rectangle comes back.
        case ShowState::Normal: Place(normalOuter_); break;
        case ShowState::Minimized: Place(MinimizedPlace()); break;
        case ShowState::Maximized: Place(frame_->parentWidget()->rect()); break;
    }
    if (self) focus::Refresh();
}

void QtWindow::FollowScreen(QSize before) {
    if (state_ != ShowState::Normal) {
        Place(state_ == ShowState::Maximized ? ScreenRect() : MinimizedPlace());
        return;
    }
    // A frame moves in by no more than the screen shrank, and never beyond the top or left.
    const auto pulledIn = [](int start, int length, int was, int is) {
        // When the width goes from 1024 to 800, a frame at 700 that is 300 wide sticks out by 200
        // and moves to 500. At 900 it sticks out by 400 but moves only 224, to 676. A grown screen
        // gives a negative excess and no move.
        const int excess = qMin(start + length - is, was - is);
        // A start that is already negative stays as it is; otherwise the move stops at 0.
        return excess > 0 ? qMax(start - excess, qMin(start, 0)) : start;
    };
    const QRect screen = ScreenRect();
    QRect outer = normalOuter_;
    outer.moveTo(pulledIn(outer.x(), outer.width(), before.width(), screen.width()),
                 pulledIn(outer.y(), outer.height(), before.height(), screen.height()));
    if (spec_.resizable && spec_.visible) outer.setSize(outer.size().boundedTo(screen.size()));
    MoveOuter(FromQt(outer));
}

void QtWindow::Raise() {
    if (IsTask()) {
        if (!spec_.visible) return;
        Host& host = TheHost();
        host.setWindowState(host.windowState() & ~Qt::WindowMinimized);
        host.raise();
        host.activateWindow();
        return;
    }
    frame_->raise();
    // Child frames and windows not yet open are raised without telling the handler.
    if (parent_ || !isOpen_) return;
    lastRaised = this;
    const HandlerScope scope;
    handler_.OnRaised(*this);
}

void QtWindow::RaiseForClick() {
    // Keeps OnRaised from being sent again for every click in the window that is already raised
    // and holds the focus.
    if (IsTask() || (lastRaised == this && Contains(focus::Holder()))) return;
    Raise();
}

std::vector<WindowRef> FramesTopToBottom() {
    std::vector<WindowRef> frames;
    if (!HostIfAny()) return frames;
    const QObjectList& widgets = TheHost().Desktop().children();
    // Qt lists sibling widgets from the bottom of the stack to the top, so the walk runs
    // backwards.
    for (auto at = widgets.rbegin(); at != widgets.rend(); ++at) {
        const auto* widget = dynamic_cast<const FrameWidget*>(*at);
        if (widget && widget->Owner() && !widget->Owner()->IsTask())
            frames.push_back(widget->Owner());
    }
    return frames;
}

void RestackFrames(std::span<Window* const> topToBottom) {
    QWidget* above = nullptr;
    for (Window* window : topToBottom) {
        auto* frame = static_cast<QtWindow*>(window);
        // Skipped windows do not become `above`, so the next frame goes under the last one really
        // placed. For A, B, C, A is raised, B goes under A and C under B.
        if (!frame || frame->IsTask() || frame->Parent()) continue;
        // Both leave a widget alone that is in its place already.
        if (above) {
            frame->Widget().stackUnder(above);
        } else {
            frame->Widget().raise();
        }
        above = &frame->Widget();
    }
}

}  // namespace platform
