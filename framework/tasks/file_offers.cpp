#include "framework/tasks/file_offers.h"

#include <utility>
#include <vector>

#include "core/paths/file_path.h"
#include "framework/dialogs/message_box.h"
#include "framework/tasks/call_scope.h"
#include "framework/tasks/module_list.h"
#include "framework/tasks/task_window.h"

namespace {

std::vector<std::string> waitingPaths;

void TskFileOffer(const FilePath& file) {
    bool taken = false;
    ForEachStartedModule([&](TskVornModule& module) { taken |= module.TSKINITFILE(file); });
    // Said as opening a file of another kind says it.
    if (!taken) {
        MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 0, "System Error", "File Format error: %s",
                 file.FILEDISPLAYGET(EFILEDISPLAY::WholePath));
    }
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
        TskRunToEnd([&] {
            if (file.FILESTRINGSET(path)) TskFileOffer(file);
        });
    }
}

void TSKFILESOFFER(const char* const* paths, int count) {
    TskFilesArrived(std::vector<std::string>(paths, paths + count));
}
