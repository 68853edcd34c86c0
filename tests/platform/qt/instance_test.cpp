/*
 * Talks to a listening Instance over its Unix socket, both through a second Instance and through
 * raw connections that send partial, endless or oversized messages. The fixture makes its own
 * Instance the running copy and finds the socket file that this leaves on disk. The listener
 * answers from the event loop of the test's thread, so the tests alternate non-blocking sends and
 * polls with Idle, and a hand-over that waits runs on a thread of its own. Names that arrive land
 * in one field, which shows whether a message was accepted.
 */
#include "platform/instance.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/harness/harness.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using harness::IdleUntil;

// The iteration's own descriptor is in each count, so it cancels out when two counts are
// subtracted.
int OpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// A connection to the running copy's socket, made as anything else on the machine could.
class Connection {
public:
    explicit Connection(const std::string& path) : socket_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying one byte less than the zeroed array holds keeps the path terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        connected_ = socket_ >= 0 && connect(socket_, reinterpret_cast<const sockaddr*>(&address),
                                             sizeof(address)) == 0;
    }
    ~Connection() {
        if (socket_ >= 0) close(socket_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Connected() const { return connected_; }
    // How many of the bytes went, without waiting; -1 once the running copy has let go.
    ssize_t Send(std::string_view bytes) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error, where SIGPIPE would end the
        // test process. MSG_DONTWAIT keeps a full buffer from blocking the very thread whose event
        // loop has to empty it.
        const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent < 0 && errno == EAGAIN ? 0 : sent;
    }
    enum class Reply { None, Answered, LetGo };
    Reply Peer() const {
        pollfd wanted{.fd = socket_, .events = POLLIN, .revents = 0};
        if (poll(&wanted, 1, 0) <= 0) return Reply::None;
        char byte = 0;
        // A closed peer makes the socket readable too, with recv returning 0, so 0 and an error
        // both count as let go. An answer's byte is consumed by looking at it.
        return recv(socket_, &byte, 1, MSG_DONTWAIT) > 0 ? Reply::Answered : Reply::LetGo;
    }

private:
    int socket_;
    bool connected_ = false;
};

// Four bytes, the highest first: 1000 is 0x3E8 and gives 00 00 03 E8. The braces build the string
// from a list of characters, so zero bytes are kept.
std::string Word(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

class RunningCopy : public harness::AppTest {
protected:
    void SetUp() override {
        StartPlatform();
        ASSERT_FALSE(first_.ForwardToRunningCopy({}));
        // The socket's name is not known here, so each folder beside the config folder, and that
        // folder itself, is searched one level deep.
        for (const auto& entry : fs::directory_iterator(harness::ConfigFolder() + "/..")) {
            if (!entry.is_directory()) continue;
            for (const auto& file : fs::directory_iterator(entry.path())) {
                if (file.is_socket()) socket_ = file.path();
            }
        }
        ASSERT_FALSE(socket_.empty());
    }

    // A later start's hand-over, made beside the event loop that has to answer it.
    bool HandOver(const Instance::Paths& paths) {
        std::atomic<bool> done = false;
        bool forwarded = false;
        Instance later([](const Instance::Paths&) {});
        std::thread start([&] {
            forwarded = later.ForwardToRunningCopy(paths);
            done = true;
        });
        EXPECT_TRUE(IdleUntil([&] { return done.load(); }, 30000));
        // The thread refers to locals of this function, so it must have ended before the return,
        // even when the wait above timed out.
        start.join();
        return forwarded;
    }

    // Each delivery replaces the one before, so received_ holds the names of the latest message
    // only.
    Instance first_{[this](const Instance::Paths& paths) { received_ = paths; }};
    std::string socket_;
    Instance::Paths received_;
};

TEST_F(RunningCopy, IdleConnectionsHoldFewDescriptorsAndALaterStartStillGetsThrough) {
    constexpr int kIdle = 60;
    std::vector<std::unique_ptr<Connection>> idle;
    for (int i = 0; i < kIdle; ++i) {
        idle.push_back(std::make_unique<Connection>(socket_));
        ASSERT_TRUE(idle.back()->Connected());
        // One byte of the four that make up a count leaves the message unfinished.
        idle.back()->Send("x");
    }
    // The 60 client ends are already in this count, so what is added while idling comes from the
    // ends that the running copy accepts.
    const int before = OpenDescriptors();
    harness::Idle(5);
    EXPECT_LE(OpenDescriptors() - before, 8);
    // Many that come and go at once take no place from the later start either.
    for (int i = 0; i < 200; ++i) {
        Connection shortLived(socket_);
        shortLived.Send("xy");
    }

    EXPECT_TRUE(HandOver({"/designs/a.cct", ""}));
    EXPECT_TRUE(IdleUntil([&] { return !received_.empty(); }, 1000));
    EXPECT_EQ(received_, (Instance::Paths{"/designs/a.cct", ""}));
}

TEST_F(RunningCopy, ACallerIsLetGoWhenItTakesTooLongOrSaysTooMuch) {
    // A message that could go on for ever: all the names it promises, each of a kilobyte.
    const std::string name = Word(1000) + std::string(1000, 'n');
    // At one byte every 100 ms, ten seconds carry about 100 bytes, so only a limit on time can end
    // the first caller. The second offers 64 KiB a turn and has to be cut off by amount.
    const struct {
        const char* what;
        size_t bytesAtOnce;
        int pauseMs;
    } cases[] = {
        {"one byte at a time", 1, 100},
        {"a stream", 64 * 1024, 0},
    };
    for (const auto& c : cases) {
        Connection caller(socket_);
        ASSERT_TRUE(caller.Connected());
        std::string pending = Word(0xFFFFFFFF);
        size_t sent = 0;
        QElapsedTimer clock;
        clock.start();
        bool letGo = false;
        // These bounds are wider than the ones expected below, so a copy that never lets go is
        // reported as a failure and does not hang the test.
        while (!letGo && clock.elapsed() < 20000 && sent < 64 * 1024 * 1024) {
            while (pending.size() < c.bytesAtOnce) pending += name;
            const ssize_t went = caller.Send(std::string_view(pending).substr(0, c.bytesAtOnce));
            letGo = went < 0 || caller.Peer() == Connection::Reply::LetGo;
            if (went > 0) {
                // Bytes that did not go stay at the front and are offered again, so the message
                // arrives without gaps.
                pending.erase(0, went);
                sent += went;
            }
            harness::Idle();
            if (c.pauseMs) std::this_thread::sleep_for(std::chrono::milliseconds(c.pauseMs));
        }
        EXPECT_TRUE(letGo) << c.what;
        EXPECT_LT(clock.elapsed(), 10000) << c.what;
        EXPECT_LT(sent, 4u * 1024 * 1024) << c.what;
    }
    EXPECT_TRUE(received_.empty());
    EXPECT_TRUE(HandOver({"/designs/b.cct"}));
}

TEST_F(RunningCopy, AMessageUpToTheSizeLimitIsTakenAndOneByteMoreIsNot) {
    constexpr size_t kLimit = 1 << 20;
    constexpr size_t kFraming = 8;  // the count of names, and the length of the one
    // The oversized message goes first, while received_ is still empty; after the accepted one its
    // name would still be there and the count of 0 could not hold.
    for (const size_t size : {kLimit + 1, kLimit}) {
        // For kLimit the name has 1048568 bytes, which with the 8 of framing make 1048576.
        const std::string name(size - kFraming, 'n');
        Connection caller(socket_);
        const std::string message = Word(1) + Word(name.size()) + name;
        std::string_view pending = message;
        QElapsedTimer clock;
        clock.start();
        Connection::Reply reply = Connection::Reply::None;
        while (reply == Connection::Reply::None && clock.elapsed() < 10000) {
            const ssize_t went = pending.empty() ? 0 : caller.Send(pending);
            if (went > 0) pending.remove_prefix(went);
            reply = went < 0 ? Connection::Reply::LetGo : caller.Peer();
            harness::Idle();
        }
        const bool letGo = reply == Connection::Reply::LetGo;
        harness::Idle();
        EXPECT_EQ(letGo, size > kLimit) << size;
        EXPECT_EQ(received_.size(), size > kLimit ? 0u : 1u) << size;
    }
}

}  // namespace
}  // namespace platform
