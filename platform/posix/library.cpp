#include "platform/library.h"

#include <dlfcn.h>
#include <link.h>

#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/file_system.h"

namespace platform {
namespace {

constexpr int kLoadFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

class Preload {
public:
    Preload() = default;
    Preload(const Preload&) = delete;
    Preload& operator=(const Preload&) = delete;
    ~Preload() { Finish(); }

    void Start(std::vector<std::string> paths) {
        Finish();
        const auto open = [paths = std::move(paths)] {
            // The flags keep each library mapped after its handle is closed.
            for (const std::string& path : paths) {
                if (void* handle = dlopen(path.c_str(), kLoadFlags)) dlclose(handle);
            }
        };
        try {
            worker_ = std::thread(open);
        } catch (const std::system_error&) {
            // Load opens them one by one.
        }
    }

    void Finish() {
        if (worker_.joinable()) worker_.join();
    }

private:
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
    preload.Start(std::move(loadable));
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
