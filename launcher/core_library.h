// The core library, loaded from beside the program and called by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/library.h"

namespace launcher {

class CoreLibrary {
public:
    // Answers the message for the user when it fails.
    std::optional<std::string> LoadCoreLibrary();

    // Null after the user has been told that the entry is missing; the program then ends, unless
    // the user overrides that.
    template <typename Signature>
    Signature* Entry(std::string_view name) const {
        return reinterpret_cast<Signature*>(FindEntry(name));
    }

private:
    void* FindEntry(std::string_view name) const;

    platform::Library library_;
};

}  // namespace launcher
