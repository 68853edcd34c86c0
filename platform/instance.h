// One running copy of the program for each user and display: a later start hands its files to the
// first, over a socket that only this user can reach.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Instance {
public:
    using Paths = std::vector<std::string>;

    // Needs the Application. `onFiles` is called from the event loop for each later start, after
    // the program's window has been brought forward.
    explicit Instance(std::function<void(const Paths&)> onFiles);
    ~Instance();

    // True when a running copy has taken the paths. Otherwise this process has become the running
    // copy or, when that one does not answer, goes on beside it.
    bool ForwardToRunningCopy(const Paths& paths);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace platform
