// What the core's services need of the framework above them, which fills these in as it starts.
// Until then there are no resource strings, nothing is shown and every chooser is cancelled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TskVornModule;

struct FrameworkHooks {
    enum class Severity { Warning, Stop };

    std::string (*resourceString)(const TskVornModule* module, int id) = nullptr;
    std::string (*moduleName)(TskVornModule& module) = nullptr;
    // True when the module has reported the current error itself.
    bool (*offerError)(TskVornModule& module) = nullptr;
    void (*showError)(Severity severity, std::string_view title, std::string_view text) = nullptr;

    // A chooser starts at `path` and answers what was chosen: nothing when it is cancelled.
    enum class Chooser { OpenFile, OpenFiles, SaveFile, Directory };
    std::vector<std::string> (*choosePaths)(Chooser chooser, std::string_view path,
                                            std::string_view title,
                                            std::string_view filter) = nullptr;
};

FrameworkHooks& TheFrameworkHooks();
