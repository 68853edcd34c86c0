// The steps from the start of the process to the running core library.
#pragma once

#include "launcher/core_library.h"
#include "platform/instance.h"

namespace launcher {

// Lives as long as the event loop: it passes on later starts and the end of the desktop session.
class Startup {
public:
    enum class Outcome { Started, Forwarded, Failed };

    Startup();
    ~Startup();

    Outcome Run();

private:
    bool CheckRunningInstance(const platform::Instance::Paths& files);
    bool StartCore(const platform::Instance::Paths& files);
    bool OfferFiles(const platform::Instance::Paths& files) const;
    bool QuitIfModulesAgree() const;

    CoreLibrary core_;
    platform::Instance instance_;
};

}  // namespace launcher
