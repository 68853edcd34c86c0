#include "platform/instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/instance_message.h"
#include "platform/process_lock.h"

// The socket is a plain one of the system's, not one of Qt's network module: that module and the
// libraries behind it would cost every start some milliseconds in the dynamic loader.
namespace platform {
namespace {

constexpr int kPatienceMs = 15000;
constexpr int kRetryMs = 50;

// What the running copy grants the later starts. A later start says everything at once, so these
// are generous for it; anything else that connects can neither pile up descriptors nor memory.
constexpr size_t kMaxCallers = 4;
constexpr int kCallerTimeMs = 3000;
constexpr auto kMaxMessageBytes = static_cast<qsizetype>(kMaxInstanceMessageBytes);
// How long the listener rests when no descriptor is to be had, so that it does not spin.
constexpr int kListenerRestMs = 200;

std::string DisplayName() {
    return (qgetenv("DISPLAY") + ' ' + qgetenv("WAYLAND_DISPLAY")).toStdString();
}

void BringForward() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }
}

class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Close();
            descriptor_ = std::exchange(other.descriptor_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0; }
    void Close() {
        if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
    }

private:
    int descriptor_;
};

std::optional<sockaddr_un> AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.data(), path.size());
    return address;
}

Descriptor NewSocket() { return Descriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)); }

bool SetNonBlocking(const Descriptor& socket) {
    const int flags = fcntl(socket.Get(), F_GETFL);
    return flags >= 0 && fcntl(socket.Get(), F_SETFL, flags | O_NONBLOCK) == 0;
}

// False when the time is up or the socket failed.
bool WaitFor(const Descriptor& socket, short events, const QDeadlineTimer& deadline) {
    pollfd wanted{.fd = socket.Get(), .events = events, .revents = 0};
    for (;;) {
        const auto wait = static_cast<int>(qMax<qint64>(deadline.remainingTime(), 0));
        const int ready = poll(&wanted, 1, wait);
        if (ready > 0) return (wanted.revents & events) != 0;
        if (ready == 0 || errno != EINTR) return false;
    }
}

bool Send(const std::string& path, const Instance::Paths& paths, const QDeadlineTimer& deadline) {
    const std::optional<sockaddr_un> address = AddressOf(path);
    Descriptor socket = NewSocket();
    if (!address || !socket.IsOpen() || !SetNonBlocking(socket)) return false;
    const auto* target = reinterpret_cast<const sockaddr*>(&*address);
    if (connect(socket.Get(), target, sizeof(*address)) != 0) {
        // A listener whose queue is full takes the connection a little later, or never.
        if (errno != EAGAIN && errno != EINPROGRESS) return false;
        if (!WaitFor(socket, POLLOUT, QDeadlineTimer(kRetryMs))) return false;
        int fault = 0;
        socklen_t size = sizeof(fault);
        if (getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &fault, &size) != 0 || fault != 0)
            return false;
    }
    const std::string message = InstanceMessage(paths);
    for (size_t sent = 0; sent < message.size();) {
        const ssize_t written =
            send(socket.Get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<size_t>(written);
            continue;
        }
        const bool mayWait = written < 0 && (errno == EAGAIN || errno == EINTR);
        if (!mayWait || !WaitFor(socket, POLLOUT, deadline)) return false;
    }
    // The running copy answers once it has the whole message.
    char answer = 0;
    while (WaitFor(socket, POLLIN, deadline)) {
        const ssize_t got = recv(socket.Get(), &answer, 1, 0);
        if (got > 0) return true;
        if (got == 0 || (errno != EAGAIN && errno != EINTR)) return false;
    }
    return false;
}

// One later start that is handing over its files.
struct Caller {
    Descriptor socket;
    QByteArray received;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QTimer> timeLimit;
};

}  // namespace

struct Instance::Parts {
    std::function<void(const Paths&)> onFiles;
    ProcessLock lock{"instance", DisplayName()};
    Descriptor listener;
    std::unique_ptr<QSocketNotifier> notifier;
    std::list<Caller> callers;
    QObject context;

    ~Parts() {
        callers.clear();
        notifier.reset();
        if (listener.IsOpen()) unlink(lock.Path().c_str());
    }

    void Listen() {
        const std::optional<sockaddr_un> address = AddressOf(lock.Path());
        Descriptor socket = NewSocket();
        if (!address || !socket.IsOpen() || !SetNonBlocking(socket)) return;
        unlink(lock.Path().c_str());  // left by a copy that was killed
        const auto* own = reinterpret_cast<const sockaddr*>(&*address);
        if (bind(socket.Get(), own, sizeof(*address)) != 0 || listen(socket.Get(), SOMAXCONN) != 0)
            return;
        listener = std::move(socket);
        notifier = std::make_unique<QSocketNotifier>(listener.Get(), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &context,
                         [this] { Accept(); });
    }

    void Accept() {
        for (;;) {
            Descriptor socket(
                accept4(listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (!socket.IsOpen()) {
                // Without a descriptor the connection stays queued and the listener readable.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    Rest();
                return;
            }
            // Refused: the caller tries again once a place is free.
            if (callers.size() >= kMaxCallers) continue;
            Caller& caller = callers.emplace_back();
            caller.socket = std::move(socket);
            const auto at = std::prev(callers.end());
            caller.notifier =
                std::make_unique<QSocketNotifier>(caller.socket.Get(), QSocketNotifier::Read);
            QObject::connect(caller.notifier.get(), &QSocketNotifier::activated, &context,
                             [this, at] { Receive(at); });
            caller.timeLimit = std::make_unique<QTimer>();
            caller.timeLimit->setSingleShot(true);
            QObject::connect(caller.timeLimit.get(), &QTimer::timeout, &context,
                             [this, at] { Forget(at); });
            caller.timeLimit->start(kCallerTimeMs);
        }
    }

    void Rest() {
        notifier->setEnabled(false);
        QTimer::singleShot(kListenerRestMs, &context, [this] { notifier->setEnabled(true); });
    }

    void Receive(std::list<Caller>::iterator at) {
        Caller& caller = *at;
        char buffer[4096];
        for (;;) {
            const ssize_t got = recv(caller.socket.Get(), buffer, sizeof(buffer), 0);
            if (got > 0) {
                if (got > kMaxMessageBytes - caller.received.size()) return Forget(at);
                caller.received.append(buffer, got);
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && errno == EAGAIN) break;
            return Forget(at);  // gone before it said everything
        }
        const std::string_view received(caller.received.constData(),
                                        static_cast<size_t>(caller.received.size()));
        switch (ReadInstanceMessage(received)) {
            case MessageReading::Incomplete: return;
            case MessageReading::Invalid: return Forget(at);
            case MessageReading::Complete: break;
        }
        Paths paths;
        ReadInstanceMessage(received, &paths);
        // Answered first: opening a file may wait for the user.
        send(caller.socket.Get(), "\n", 1, MSG_NOSIGNAL);
        Forget(at);

        const auto deliver = [this, paths] {
            BringForward();
            onFiles(paths);
        };
        QTimer::singleShot(0, &context, deliver);
    }

    // Later, because the notifier may be the one that is calling.
    void Forget(std::list<Caller>::iterator at) {
        if (!at->notifier->isEnabled()) return;
        at->notifier->setEnabled(false);
        at->timeLimit->stop();
        at->socket.Close();
        QTimer::singleShot(0, &context, [this, at] { callers.erase(at); });
    }
};

Instance::Instance(std::function<void(const Paths&)> onFiles) : parts_(std::make_unique<Parts>()) {
    parts_->onFiles = std::move(onFiles);
}

Instance::~Instance() = default;

bool Instance::ForwardToRunningCopy(const Paths& paths) {
    // The holder of the lock may be about to listen, or about to end.
    for (const QDeadlineTimer deadline(kPatienceMs); !deadline.hasExpired();) {
        if (parts_->lock.TryAcquire()) {
            parts_->Listen();
            return false;
        }
        if (Send(parts_->lock.Path(), paths, deadline)) return true;
        QThread::msleep(kRetryMs);
    }
    return false;
}

}  // namespace platform
