#include "platform/library.h"

#include <dlfcn.h>
#include <link.h>

#include <utility>

#include "platform/file_system.h"

namespace platform {

Library Library::Load(std::string_view path) {
    Library library;
    std::string resolved = ResolvePath(path);
    if (!FileExists(resolved)) {
        library.failure_ = Failure::NotFound;
        library.failureText_ = "No such file";
        return library;
    }
    // A bare name would be sought on the system's search path.
    if (!resolved.starts_with('/')) resolved.insert(0, "./");
    library.handle_ = dlopen(resolved.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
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
