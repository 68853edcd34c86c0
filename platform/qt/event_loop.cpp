/*
 * Paces idle work, puts off the deletion of objects and runs nested event loops. Each HandlerScope
 * counts as one running handler; while any is open, idle steps are refused and scheduled deletion
 * waits, because code further up the stack may still use a retired object. When the last scope
 * closes, deletion is posted to the event loop. The state is plain globals, so it all belongs on
 * the toolkit's thread.
 */
#include "platform/qt/event_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/keys.h"
#include "platform/qt/input_router.h"

namespace platform {
namespace {

constexpr int kIdleSleepMilliseconds = 15;
constexpr int kIdleBurstMilliseconds = 5;

ApplicationHandler* applicationHandler = nullptr;
int handlerDepth = 0;
bool idleEnabled = true;
bool frameDragging = false;
bool timersHeld = false;
QPointer<QTimer> idleTimer;
// A QPointer becomes null when its object is destroyed elsewhere, for instance by its parent, so
// nothing is deleted twice.
std::vector<QPointer<QObject>> retired;
bool deletionScheduled = false;

void ScheduleDeletion() {
    if (deletionScheduled || retired.empty() || handlerDepth > 0 || !qApp) return;
    deletionScheduled = true;
    QTimer::singleShot(0, qApp, [] {
        deletionScheduled = false;
        // A nested loop may run this inside a handler. Nothing is deleted then, and the end of
        // that handler schedules it again, which works because the flag is cleared first.
        if (handlerDepth == 0) DeleteRetired();
    });
}

void RunIdleBurst() {
    QElapsedTimer clock;
    clock.start();
    bool more = RunIdleStep();
    while (more && clock.elapsed() < kIdleBurstMilliseconds) more = RunIdleStep();
    // A delay of 0 continues after the waiting events have had their turn. The timer fires once
    // per start, so while idle work is disabled it rests until SetIdleEnabled starts it.
    if (idleEnabled) idleTimer->start(more ? 0 : kIdleSleepMilliseconds);
}

}  // namespace

ApplicationHandler& CurrentApplicationHandler() {
    static ApplicationHandler nobody;
    return applicationHandler ? *applicationHandler : nobody;
}

void SetApplicationHandler(ApplicationHandler* handler) { applicationHandler = handler; }

HandlerScope::HandlerScope() { ++handlerDepth; }

HandlerScope::~HandlerScope() {
    --handlerDepth;
    ScheduleDeletion();
}

void Retire(QObject* object) {
    retired.emplace_back(object);
    ScheduleDeletion();
}

void DeleteRetired() {
    // The list is emptied before the walk, so a destructor may retire further objects without
    // disturbing it.
    for (const QPointer<QObject>& object : std::exchange(retired, {})) delete object.data();
}

bool RunIdleStep() {
    if (!idleEnabled || frameDragging || timersHeld || handlerDepth > 0 || IsQuitting())
        return false;
    // Keeps OnIdle from being entered again by an event loop that it runs itself.
    const HandlerScope scope;
    return CurrentApplicationHandler().OnIdle();
}

void StartIdlePacing() {
    if (idleTimer) return;
    idleTimer = new QTimer(qApp);
    idleTimer->setSingleShot(true);
    idleTimer->setTimerType(Qt::PreciseTimer);
    idleTimer->callOnTimeout(RunIdleBurst);
    IdleSoon();
}

void IdleSoon() {
    if (idleTimer && idleEnabled) idleTimer->start(0);
}

void SetIdleEnabled(bool enabled) {
    idleEnabled = enabled;
    IdleSoon();
}

void SetFrameDragging(bool dragging) { frameDragging = dragging; }

void ProcessDisplayEvents() {
    const HandlerScope scope;
    // The earlier value is put back at the end, so a nested call does not release timers that an
    // outer one holds.
    const bool wereHeld = std::exchange(timersHeld, true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
    timersHeld = wereHeld;
}

bool AreTimersHeld() { return timersHeld; }

void NoteKeysHeld() {
    const HandlerScope scope;
    const bool wereHeld = std::exchange(timersHeld, true);
    const bool wereNoting = std::exchange(onlyNotingKeys, true);
    // User input is let through here, unlike in ProcessDisplayEvents, and is handled with
    // onlyNotingKeys set.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    onlyNotingKeys = wereNoting;
    timersHeld = wereHeld;
}

void RunEventsUntil(const std::function<bool()>& done) {
    const HandlerScope scope;
    const auto finished = [&] { return IsQuitting() || done(); };
    // A posted event can end the wait just before the loop goes to sleep. Only the innermost wait
    // looks: an outer one that has ended cannot return yet.
    auto* dispatcher = QAbstractEventDispatcher::instance();
    // The connection ends with this object, so the lambda cannot outlive the locals it refers to.
    const QObject lifetime;
    // Includes this wait's own scope; a wait nested inside it has a higher number.
    const int depth = handlerDepth;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &lifetime, [&] {
        if (handlerDepth == depth && finished()) dispatcher->wakeUp();
    });
    while (!finished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace platform
