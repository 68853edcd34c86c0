// Appends what it is told to the file "log" beside the program.
#include "core/paths/file_path.h"
#include "framework/tasks/module.h"
#include "platform/folders.h"

namespace {

// Opens the file anew for every line and keeps no handle between calls. Append mode lets a
// restarted program add to the earlier log.
void Log(const std::string& line) {
    platform::File::Open(platform::ProgramDirectory() + "/log", platform::FileAccess::Append)
        .Write(line + "\n");
}

// File names and the wake-up go to the same log, so its lines also show the order of the two
// calls.
class FileLogModule : public TskVornModule {
public:
    FileLogModule() : TskVornModule("File log", {.awaken = true}) {}
    bool TSKINITFILE(const FilePath& file) override {
        Log(file.FILESTRINGGET());
        return true;
    }
    void TSKWAKEUP() override { Log("started"); }
};

}  // namespace

void TSKVORNMAIN(ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) {
    module = std::make_unique<FileLogModule>();
    status = ETSKVORNMODULE::Connected;
}
