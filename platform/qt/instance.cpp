#include "platform/instance.h"

#include <QApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "platform/process_lock.h"

namespace platform {
namespace {

constexpr int kPatienceMs = 15000;
constexpr int kRetryMs = 50;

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

bool Send(const QString& address, const Instance::Paths& paths, const QDeadlineTimer& deadline) {
    QLocalSocket socket;
    socket.connectToServer(address);
    if (!socket.waitForConnected(kRetryMs)) return false;
    QByteArrayList names;
    for (const std::string& path : paths) names << QByteArray::fromStdString(path);
    QDataStream stream(&socket);
    stream << names;
    return socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
}

}  // namespace

struct Instance::Parts {
    std::function<void(const Paths&)> onFiles;
    ProcessLock lock{"instance", DisplayName()};
    QLocalServer server;

    QString Address() const { return QFile::decodeName(lock.Path().c_str()); }

    void Listen() {
        if (lock.Path().empty()) return;
        QLocalServer::removeServer(Address());  // left by a copy that was killed
        QObject::connect(&server, &QLocalServer::newConnection, &server, [this] {
            while (QLocalSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QLocalSocket::readyRead, socket,
                                 [this, socket] { Receive(*socket); });
                QObject::connect(socket, &QLocalSocket::disconnected, socket,
                                 &QObject::deleteLater);
            }
        });
        server.listen(Address());
    }

    void Receive(QLocalSocket& socket) {
        QDataStream stream(&socket);
        QByteArrayList names;
        stream.startTransaction();
        stream >> names;
        if (!stream.commitTransaction()) return;
        // Answered first: opening a file may wait for the user.
        socket.putChar('\n');
        socket.flush();

        Paths paths;
        for (const QByteArray& name : names) paths.push_back(name.toStdString());
        const auto deliver = [this, paths] {
            BringForward();
            onFiles(paths);
        };
        QTimer::singleShot(0, &server, deliver);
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
        if (Send(parts_->Address(), paths, deadline)) return true;
        QThread::msleep(kRetryMs);
    }
    return false;
}

}  // namespace platform
