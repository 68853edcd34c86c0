#include "platform/library.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/file_system.h"

namespace platform {
namespace {

constexpr int kLoadFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

// One thread opens every library asked for, in turn: while a library is being opened, the loader
// keeps other threads from starting, so a second opening thread would wait for the first, and so
// would anyone who starts a thread meanwhile. The thread ends when nothing is left to open; a copy
// of the process made by fork has none of its threads, so it never waits for one.
class Preload {
public:
    Preload() = default;
    Preload(const Preload&) = delete;
    Preload& operator=(const Preload&) = delete;
    ~Preload() {
        {
            const std::scoped_lock lock(mutex_);
            waiting_.clear();
        }
        if (!worker_.joinable()) return;
        if (getpid() == owner_) {
            worker_.join();
        } else {
            worker_.detach();
        }
    }

    void Add(std::vector<std::string> paths) {
        const std::scoped_lock lock(mutex_);
        waiting_.insert(waiting_.end(), std::make_move_iterator(paths.begin()),
                        std::make_move_iterator(paths.end()));
        if (working_ || waiting_.empty()) return;
        // The last thread has said that it is done, and is ending.
        if (worker_.joinable()) worker_.join();
        try {
            worker_ = std::thread([this] { Work(); });
            working_ = true;
            owner_ = getpid();
        } catch (const std::system_error&) {
            // Load opens them one by one.
            waiting_.clear();
        }
    }

    void Finish() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !working_ || getpid() != owner_; });
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        while (!waiting_.empty()) {
            const std::string path = std::move(waiting_.front());
            waiting_.pop_front();
            lock.unlock();
            // The flags keep the library mapped after its handle is closed.
            if (void* handle = dlopen(path.c_str(), kLoadFlags)) dlclose(handle);
            lock.lock();
        }
        working_ = false;
        done_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<std::string> waiting_;
    bool working_ = false;
    pid_t owner_ = 0;
    std::thread worker_;
};

Preload preload;

// The file that the path names, if there is one, as the loader should be given it: a bare name
// would be sought on the system's search path.
std::optional<std::string> LoadablePath(std::string_view path) {
    std::string resolved = ResolvePath(path);
    if (!FileExists(resolved)) return std::nullopt;
    if (!resolved.starts_with('/')) resolved.insert(0, "./");
    return resolved;
}

}  // namespace

void PreloadLibraries(const std::vector<std::string>& paths) {
    std::vector<std::string> loadable;
    for (const std::string& path : paths) {
        if (std::optional<std::string> file = LoadablePath(path)) loadable.push_back(*file);
    }
    preload.Add(std::move(loadable));
}

void FinishPreloadingLibraries() { preload.Finish(); }

Library Library::Load(std::string_view path) {
    Library library;
    const std::optional<std::string> file = LoadablePath(path);
    if (!file) {
        library.failure_ = Failure::NotFound;
        library.failureText_ = "No such file";
        return library;
    }
    library.handle_ = dlopen(file->c_str(), kLoadFlags);
    if (!library.handle_) {
        library.failure_ = Failure::NotLoadable;
        if (const char* text = dlerror()) library.failureText_ = text;
    }
    return library;
}

Library::Library(Library&& other) noexcept { *this = std::move(other); }

Library& Library::operator=(Library&& other) noexcept {
    std::swap(handle_, other.handle_);
    std::swap(failure_, other.failure_);
    std::swap(failureText_, other.failureText_);
    return *this;
}

Library::~Library() {
    if (handle_) dlclose(handle_);
}

void* Library::Symbol(std::string_view name) const {
    void* const address = handle_ ? dlsym(handle_, std::string(name).c_str()) : nullptr;
    if (!address) return nullptr;

    link_map* own = nullptr;
    void* holder = nullptr;
    Dl_info info = {};
    dlinfo(handle_, RTLD_DI_LINKMAP, static_cast<void*>(&own));
    dladdr1(address, &info, &holder, RTLD_DL_LINKMAP);
    return holder == own ? address : nullptr;
}

}  // namespace platform
