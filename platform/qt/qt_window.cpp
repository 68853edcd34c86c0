/*
 * Runs a window from its construction to its end, along with its controls, menus and scroll bars.
 * Each window is a frame widget with a client widget inside, and the frame lies in the parent's
 * client area or on the host's desktop. Events reach the handler through Send, which is silent
 * until Open; user input passes SendInput first, which also needs the window and its parents to be
 * enabled. A handler may delete the window during any event, so code that goes on afterwards holds
 * a WindowRef and tests it.
 */
#include "platform/qt/qt_window.h"

#include <QApplication>
#include <QMenuBar>
#include <algorithm>

#include "platform/qt/conversions.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/focus.h"
#include "platform/qt/host.h"
#include "platform/qt/menus.h"
#include "platform/qt/mouse.h"
#include "platform/qt/qt_control.h"
#include "platform/qt/qt_scroll_bar.h"
#include "platform/qt/repainting.h"

namespace platform {
namespace {

Color BlankColorOf(WindowKind kind) {
    const bool isPanel = kind == WindowKind::Dialog || kind == WindowKind::Palette;
    return ColorOf(isPanel ? SystemColor::DialogBackground : SystemColor::DocumentBackground);
}

}  // namespace

WindowRef::WindowRef(QtWindow* window) {
    if (window) window_ = window->Weak();
}

std::unique_ptr<Window> Window::Create(const WindowSpec& spec, WindowHandler& handler) {
    return std::make_unique<QtWindow>(spec, handler);
}

QtWindow::QtWindow(const WindowSpec& spec, WindowHandler& handler)
    : spec_(spec),
      handler_(handler),
      self_(this, [](QtWindow*) {}),
      parent_(static_cast<QtWindow*>(spec.parent)),
      showOnOpen_(spec.visible),
      surface_({}, BlankColorOf(spec.kind)) {
    // Open shows the window later. Until then it must count as hidden, or SetVisible would see no
    // change and do nothing.
    spec_.visible = false;
    // A window made under the task window becomes a frame on the desktop, without a parent.
    if (parent_ && parent_->IsTask()) parent_ = nullptr;
    if (parent_) parent_->children_.push_back(this);
    frame_ = new FrameWidget(*this, spec, parent_ ? parent_->client_ : &TheHost().Desktop());
    client_ = new ClientWidget(surface_, frame_);
    frame_->Children().client = client_;
    surface_.SetChangeListener([this] { ScheduleRepaint(*this); });
    if (IsTask()) TheHost().SetTaskWindow(this);
    SetTitle(spec.title);
    SetScrollBars(spec.horizontalScrollBar, spec.verticalScrollBar);
    MoveClient(spec.client);
}

QtWindow::~QtWindow() {
    if (!frame_) return;  // The application has gone, and all widgets with it.
    // Sent while the window is still whole, so the handler can use it once more. After the next
    // line Send drops everything.
    Send({.type = EventType::Destroy});
    isOpen_ = false;
    spec_.visible = false;
    frame_->Disown();
    client_->Disown();
    focus::NoteHidden(*this);
    // From here on each WindowRef to this window gives null, which tells callers further up the
    // stack that it has gone.
    self_.reset();

    // Child windows are not deleted here, but their frames lie inside this one and would go with
    // it. They move to the host, hidden, and the orphan mark keeps SetVisible from showing them
    // again.
    for (QtWindow* child : children_) {
        child->parent_ = nullptr;
        child->isOrphan_ = true;
        child->spec_.visible = false;
        child->frame_->setParent(&TheHost());
        child->frame_->hide();
    }
    if (parent_) std::erase(parent_->children_, this);
    if (TheHost().TaskWindow() == this) {
        UpdateMenuBar(TheHost().MenuBar(), {}, {});
        TheHost().SetTaskWindow(nullptr);
    }
    // The scroll bars retire their widgets when the members are destroyed, after this body, so the
    // frame lets go of its pointers first.
    frame_->Children() = {.client = client_};
    Retire(frame_);
}

void QtWindow::Open() {
    const WindowRef self = this;
    // Must come before the first Send, which drops events for a window that is not open.
    isOpen_ = true;
    Send({.type = EventType::Create});
    // The handler of the event before may have deleted the window, so the reference is tested
    // ahead of each further step.
    if (self) Send({.type = EventType::Size, .size = ClientSize()});
    if (self && showOnOpen_) SetVisible(true);
}

// Being disabled does not stop events here, only in SendInput. Nothing may touch the window after
// the handler returns, as it may be gone.
void QtWindow::Send(const Event& event) {
    if (!isOpen_) return;
    const HandlerScope scope;
    handler_.OnEvent(*this, event);
}

void QtWindow::SendInput(const Event& event) {
    if (!AcceptsInput()) return;
    IdleSoon();
    Send(event);
}

QtWindow* QtWindow::Of(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (const auto* frame = dynamic_cast<const FrameWidget*>(widget)) return frame->Owner();
        // The host's menu bar lies in no frame, so the climb has to recognise it by itself.
        if (HostIfAny() && widget == &TheHost().MenuBar()) return TheHost().TaskWindow();
    }
    return nullptr;
}

QtWindow& QtWindow::Frame() { return parent_ ? parent_->Frame() : *this; }

// Climbs from the given window to its parents, so a window contains itself, and null gives false.
bool QtWindow::Contains(const QtWindow* window) const {
    return window && (window == this || Contains(window->parent_));
}

void QtWindow::SetTitle(std::string_view title) {
    spec_.title = std::string(title);
    frame_->SetTitle(TextToQt(spec_.title));
    if (IsTask()) TheHost().setWindowTitle(TextToQt(spec_.title));
}

// The window's own flag survives the hiding of a parent, so a child shows again along with it.
bool QtWindow::IsVisible() const { return spec_.visible && (!parent_ || parent_->IsVisible()); }

void QtWindow::SetVisible(bool visible) {
    if (IsTask()) {
        // The task window can be shown once and not hidden.
        if (!visible || spec_.visible) return;
        spec_.visible = true;
        TheHost().show();
        TheHost().activateWindow();
        return;
    }
    if (visible == spec_.visible || isOrphan_) return;
    // Set before the focus code is told, so that IsVisible already gives the new answer there.
    spec_.visible = visible;
    frame_->setVisible(visible);
    if (visible) {
        InvalidateWithChildren();
        focus::NoteShown(*this);
    } else {
        // The captor may also be a child, and a hidden window must not keep the mouse.
        if (Contains(MouseCaptor())) ReleaseMouse();
        focus::NoteHidden(*this);
    }
}

bool QtWindow::AcceptsInput() const {
    return spec_.enabled && (!parent_ || parent_->AcceptsInput());
}

void QtWindow::SetEnabled(bool enabled) {
    if (enabled == spec_.enabled) return;
    spec_.enabled = enabled;
    if (enabled) {
        focus::NoteEnabled(*this);
        return;
    }
    // Closes the open menus and lists of this window and its children, one after another. It stops
    // at a popup that belongs elsewhere or refuses to close, so it cannot loop forever.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!Contains(Of(popup)) || !popup->close()) break;
    }
    focus::NoteDisabled(*this);
}

void QtWindow::Focus() { focus::Restore(*this); }

void QtWindow::CaptureMouse() { SetMouseCaptor(this); }

QMenuBar* QtWindow::MenuBar() const {
    return IsTask() ? &TheHost().MenuBar() : frame_->Children().menuBar;
}

void QtWindow::SetMenuBar(std::span<const MenuItem> menus) {
    if (parent_) return;
    // True just when a bar must come or go: there are menus but no bar, or a bar but no menus.
    if (!IsTask() && menus.empty() == (MenuBar() != nullptr)) {
        // Taken with the old margins, before the bar changes them.
        const QRect client = normalOuter_.marginsRemoved(frame_->Margins());
        QMenuBar*& bar = frame_->Children().menuBar;
        if (bar) {
            bar->hide();
            Retire(std::exchange(bar, nullptr));
        } else {
            bar = new QMenuBar(frame_);
            bar->setCursor(Qt::ArrowCursor);
        }
        // Growing upwards, as far as the screen allows, leaves the client area where it is.
        QRect outer = client.marginsAdded(frame_->Margins());
        // With a top at 10 and a bar of 20 the frame would start at -10, so it is moved down to 0.
        // A frame that already began above the screen, say at -5, goes no higher than that.
        outer.moveTop(qMax(outer.top(), qMin(normalOuter_.top(), 0)));
        normalOuter_ = outer;
        const WindowRef self = this;
        // A minimised or maximised frame keeps its present place; the new rectangle waits in
        // normalOuter_ for its return to normal.
        Place(state_ == ShowState::Normal ? outer : frame_->geometry());
        if (!self) return;
    }
    if (!MenuBar()) return;

    // The menu callbacks hold references and not a plain pointer, as the window may be deleted
    // before they run.
    const auto opening = [self = WindowRef(this)] {
        if (self) self->SendInput({.type = EventType::MenuOpening});
    };
    const auto chosen = [self = WindowRef(this)](int id) {
        const Qt::KeyboardModifiers held = QApplication::keyboardModifiers();
        focus::Refresh();
        if (!self) return;
        self->SendInput({.type = EventType::Command,
                         .shift = held.testFlag(Qt::ShiftModifier),
                         .control = held.testFlag(Qt::ControlModifier),
                         .id = id});
    };
    UpdateMenuBar(*MenuBar(), menus, {opening, chosen});
}

ScrollBar* QtWindow::HorizontalBar() { return horizontalBar_.get(); }

ScrollBar* QtWindow::VerticalBar() { return verticalBar_.get(); }

// An existing bar that is still wanted stays as it is, with its range and position. The listener
// can hold a plain pointer, since the window owns the bar and the bar cuts its connections when
// destroyed.
void QtWindow::KeepBar(std::unique_ptr<QtScrollBar>& bar, bool wanted,
                       Qt::Orientation orientation) {
    if (!wanted) bar.reset();
    if (!wanted || bar) return;
    const EventType type =
        orientation == Qt::Vertical ? EventType::VerticalScroll : EventType::HorizontalScroll;
    bar = std::make_unique<QtScrollBar>(
        orientation, frame_, [this, type](ScrollAction action, int at) {
            SendInput({.type = type, .scroll = action, .position = at});
        });
}

void QtWindow::SetScrollBars(bool horizontal, bool vertical) {
    if (IsTask()) return;
    KeepBar(horizontalBar_, horizontal, Qt::Horizontal);
    KeepBar(verticalBar_, vertical, Qt::Vertical);
    // The frame's pointers are renewed before it is laid out again, since a bar may just have been
    // removed.
    frame_->Children().horizontalBar = horizontalBar_ ? horizontalBar_->Widget() : nullptr;
    frame_->Children().verticalBar = verticalBar_ ? verticalBar_->Widget() : nullptr;
    Place(frame_->geometry());
}

Control* QtWindow::AddControl(const ControlSpec& spec) {
    // Ids must be unique, except that FindControl does not look for 0 or less, so many controls
    // may share such an id. The returned pointer stays good as the list grows, because the list
    // holds pointers.
    if (FindControl(spec.id)) return nullptr;
    std::unique_ptr<QtControl> control = QtControl::Create(*this, spec);
    return control ? controls_.emplace_back(std::move(control)).get() : nullptr;
}

Control* QtWindow::FindControl(int id) {
    if (id <= 0) return nullptr;
    for (const auto& control : controls_) {
        if (control->Id() == id) return control.get();
    }
    return nullptr;
}

void QtWindow::RemoveControl(int id) {
    const Control* doomed = FindControl(id);
    // Forgotten before the control is deleted, or the focus could come back to a dangling pointer.
    // An unknown id gives null, which matches no control below.
    if (doomed == focusMemory_.control) focusMemory_.control = nullptr;
    std::erase_if(controls_, [&](const auto& control) { return control.get() == doomed; });
    focus::Refresh();
}

QtControl* QtWindow::ControlOf(const QWidget* widget) const {
    for (const auto& control : controls_) {
        // Also finds parts inside a control's widget. Qt looks only within one window, so an open
        // drop-down list, a window of its own, does not count.
        if (control->Widget() == widget || control->Widget()->isAncestorOf(widget)) {
            return control.get();
        }
    }
    return nullptr;
}

}  // namespace platform
