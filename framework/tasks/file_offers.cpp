#include "framework/tasks/file_offers.h"

#include <utility>
#include <vector>

#include "core/paths/file_path.h"
#include "framework/tasks/call_scope.h"
#include "framework/tasks/module_list.h"
#include "framework/tasks/task_window.h"

namespace {

std::vector<std::string> waitingPaths;

void TskFileOffer(const FilePath& file) {
    ForEachStartedModule([&](TskVornModule& module) { module.TSKINITFILE(file); });
}

}  // namespace

void TskFilesArrived(std::span<const std::string> paths) {
    waitingPaths.insert(waitingPaths.end(), paths.begin(), paths.end());
    TskWindow* taskWindow = TskWindowGet();
    if (!taskWindow) return;
    const bool busy = TskCallScope::IsOpen();
    const TskCallScope scope;
    taskWindow->WinFront();
    if (!busy) TskWaitingFilesOffer();
}

void TskWaitingFilesOffer() {
    for (const std::string& path : std::exchange(waitingPaths, {})) {
        FilePath file;
        if (file.FILESTRINGSET(path)) TskFileOffer(file);
    }
}

void TSKFILESOFFER(const char* const* paths, int count) {
    TskFilesArrived(std::vector<std::string>(paths, paths + count));
}
