// Shared objects loaded at run time. Their code stays mapped until the process ends, so pointers
// into a library outlive its handle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Library {
public:
    enum class Failure { None, NotFound, NotLoadable };

    // Binds every symbol at once and keeps the library's own symbols to itself.
    static Library Load(std::string_view path);

    Library() = default;
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    ~Library();

    explicit operator bool() const { return handle_ != nullptr; }
    Failure WhyNot() const { return failure_; }
    // The loader's own words for the failure.
    const std::string& FailureText() const { return failureText_; }

    // Null unless the library itself, not one that it uses, exports the name.
    void* Symbol(std::string_view name) const;
    template <typename Signature>
    Signature* Function(std::string_view name) const {
        return reinterpret_cast<Signature*>(Symbol(name));
    }

private:
    void* handle_ = nullptr;
    Failure failure_ = Failure::None;
    std::string failureText_;
};

// Opening a library binds its symbols and runs its initializers, which is most of what loading
// costs. Libraries that are about to be loaded are opened here, in the order asked, on a thread of
// their own, as Load opens them; Load, or the toolkit, then finds them open. Those that cannot be
// opened are left for Load to report. The libraries' initializers then run on that thread.
void PreloadLibraries(const std::vector<std::string>& paths);
// Waits until every library asked for so far has been opened, or found not to open.
void FinishPreloadingLibraries();

}  // namespace platform
