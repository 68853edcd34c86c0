// A name that only one of this user's processes can hold. It is free again when its holder ends,
// however that happens.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class ProcessLock {
public:
    // `scope` is any text; locks of different scopes are independent.
    ProcessLock(std::string_view name, std::string_view scope);
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    // False only when another process holds it. Where no lock can be made, everyone succeeds.
    bool TryAcquire();

    // A path that belongs to the holder, in a folder that only this user can enter. Empty when
    // there is no such folder.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int file_ = -1;
};

}  // namespace platform
