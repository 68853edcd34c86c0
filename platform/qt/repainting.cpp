#include "platform/qt/repainting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/application.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_window.h"

namespace platform {
namespace {

constexpr qint64 kFrameMilliseconds = 16;

std::vector<WindowRef> pending;
QElapsedTimer sinceLastFrame;
bool frameScheduled = false;

void ScheduleFrame() {
    if (std::exchange(frameScheduled, true)) return;
    const qint64 elapsed = sinceLastFrame.isValid() ? sinceLastFrame.elapsed() : kFrameMilliseconds;
    const auto wait = static_cast<int>(qMax<qint64>(kFrameMilliseconds - elapsed, 0));
    QTimer::singleShot(wait, Qt::PreciseTimer, qApp, [] {
        frameScheduled = false;
        RepaintPending();
    });
}

}  // namespace

void ScheduleRepaint(QtWindow& window) {
    if (std::find(pending.begin(), pending.end(), &window) == pending.end())
        pending.push_back(&window);
    ScheduleFrame();
}

void RepaintPending() {
    sinceLastFrame.start();
    // Windows leave the list one by one: an update may open an alert, whose loop comes here again.
    for (size_t turns = pending.size(); turns > 0 && !pending.empty(); --turns) {
        const WindowRef window = pending.front();
        pending.erase(pending.begin());
        if (!pending.empty()) ScheduleFrame();
        if (window) window->SendUpdate();
        if (window) window->ShowChanges();
    }
}

void FlushDisplay() {
    RepaintPending();
    ShowWhatIsDrawn();
}

void ShowWhatIsDrawn() {
    for (const WindowRef& window : pending) {
        if (window) window->ShowChanges();
    }
    const Host* host = HostIfAny();
    if (!host || !host->isVisible()) return;
    if (!host->windowHandle()->isExposed()) ProcessDisplayEvents();
    // A widget that has just been shown asks for its first paint later than a changed one does.
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

}  // namespace platform
