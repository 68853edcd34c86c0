/*
 * Runs the one top-level window of the program, with a menu bar above a desktop on which the
 * frames lie. System events such as activation, minimising, colour changes and dropped files are
 * passed on to the application handler, each within a HandlerScope. The host is created when
 * TheHost is first called and lasts until DestroyHost. While a TopLevelDialog exists, changes of
 * activation are held back, so that the program doesn't seem to be left for its own dialogs.
 */
#include "platform/qt/host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <utility>

#include "platform/application.h"
#include "platform/host_window.h"
#include "platform/qt/conversions.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/focus.h"
#include "platform/qt/qt_window.h"

namespace platform {
namespace {

constexpr QSize kSmallestHost(480, 320);

Host* host = nullptr;
int topLevelDialogs = 0;

std::vector<std::string> LocalPaths(const QMimeData& data) {
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) paths.push_back(PathFromQt(url.toLocalFile()));
    }
    return paths;
}

}  // namespace

Host::Host() : menuBar_(new QMenuBar(this)), desktop_(new QWidget(this)) {
    QPalette colors = desktop_->palette();
    colors.setColor(QPalette::Dark, ColorToQt(SystemColor::Desktop));
    desktop_->setPalette(colors);
    desktop_->setBackgroundRole(QPalette::Dark);
    desktop_->setForegroundRole(QPalette::WindowText);
    desktop_->setAutoFillBackground(true);
    setAcceptDrops(true);
    setMinimumSize(kSmallestHost);
    // Qt delivers resize events only once the window is shown, so the size is set and laid out
    // here for code that asks before then.
    setGeometry(screen()->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    LayOut();
}

void Host::LayOut() {
    const QSize before = desktop_->size();
    menuBar_->setGeometry(0, 0, width(), metrics::kMenuBar);
    desktop_->setGeometry(0, metrics::kMenuBar, width(), height() - metrics::kMenuBar);
    if (desktop_->size() == before) return;
    for (const WindowRef& frame : FramesTopToBottom()) {
        if (frame) frame->FollowScreen(before);
    }
}

void Host::NoteActivation(bool active) {
    // During a dialog wasActive_ isn't touched either, so the state from before it is what later
    // changes are compared with.
    if (topLevelDialogs > 0 || std::exchange(wasActive_, active) == active) return;
    const HandlerScope scope;
    CurrentApplicationHandler().OnActivation(active);
    if (active) focus::AnnounceAgain();
}

void Host::resizeEvent(QResizeEvent*) { LayOut(); }

// The host never closes by itself; the task window gets a Close event and decides.
void Host::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (taskWindow_ && !AreTimersHeld()) taskWindow_->SendInput({.type = EventType::Close});
}

void Host::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        const HandlerScope scope;
        CurrentApplicationHandler().OnColorsChanged();
    } else if (event->type() == QEvent::WindowStateChange && isMinimized() != wasMinimized_) {
        // Stored before the handler runs, so that a nested event loop doesn't report the same
        // change again.
        wasMinimized_ = isMinimized();
        const HandlerScope scope;
        CurrentApplicationHandler().OnMinimized(wasMinimized_);
        // The activation may have come while the frames were hidden, and could tell none of them.
        if (!wasMinimized_ && wasActive_) focus::AnnounceAgain();
    }
}

void Host::dragEnterEvent(QDragEnterEvent* event) {
    if (LocalPaths(*event->mimeData()).empty()) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// The paths are read at once, because the mime data is only valid during the event. With the host
// as its context, the timer does nothing if the host is gone by then.
void Host::dropEvent(QDropEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Opening a file may ask questions; the program it was dragged from must not wait for them.
    QTimer::singleShot(0, this, [paths = LocalPaths(*event->mimeData())] {
        const HandlerScope scope;
        CurrentApplicationHandler().OnFilesDropped(paths);
    });
}

Host& TheHost() {
    if (!host) host = new Host;
    return *host;
}

Host* HostIfAny() { return host; }

// The pointer is cleared before the destructor runs, so code called from there finds no host, and
// focus::Refresh does nothing.
void DestroyHost() { delete std::exchange(host, nullptr); }

TopLevelDialog::TopLevelDialog() { ++topLevelDialogs; }

TopLevelDialog::~TopLevelDialog() {
    // The host is activated and the events delivered while the dialog still counts, so that
    // NoteActivation ignores them.
    if (QWidget* parent = Parent()) {
        parent->activateWindow();
        ProcessDisplayEvents();
    }
    --topLevelDialogs;
}

QWidget* TopLevelDialog::Parent() const { return host && host->isVisible() ? host : nullptr; }

Size ScreenSize() { return FromQt(TheHost().Desktop().size()); }

HostPlacement GetHostPlacement() {
    const Host& window = TheHost();
    const QRect normal = window.normalGeometry();
    return {FromQt(normal.isEmpty() ? window.geometry() : normal), window.isMaximized()};
}

void SetHostPlacement(const HostPlacement& placement) {
    Host& window = TheHost();
    const QRect wanted = ToQt(placement.normal);
    const QScreen* screen = QApplication::screenAt(wanted.center());
    const QRect area = (screen ? screen : window.screen())->availableGeometry();
    // The size of the screen wins over the smallest size. On a screen from 0 to 1919, a host 800
    // wide saved at 1500 is moved to 1120.
    const QSize size = wanted.size().expandedTo(kSmallestHost).boundedTo(area.size());
    const QPoint corner(qBound(area.left(), wanted.left(), area.right() + 1 - size.width()),
                        qBound(area.top(), wanted.top(), area.bottom() + 1 - size.height()));
    // Frames are placed before the window manager has had its say, so the size must be right now.
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(placement.maximized ? area : QRect(corner, size));
    if (placement.maximized) window.setWindowState(Qt::WindowMaximized);
    window.LayOut();
}

}  // namespace platform
