#include "platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/file_system.h"

namespace platform {
namespace {

std::string& NamedProgramPath() {
    static std::string path;
    return path;
}

// Empty unless the variable holds an absolute path.
std::string FolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : "";
}

class PrivateFolder {
public:
    PrivateFolder() {
        for (const std::string& parent :
             {FolderFromEnvironment("TMPDIR"), FolderFromEnvironment("TEMP"),
              FolderFromEnvironment("TMP"), std::string("/tmp")}) {
            std::string name = parent + "/Quindarvel-XXXXXX";
            if (!parent.empty() && mkdtemp(name.data())) {
                path_ = name;
                return;
            }
        }
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty() && owner_ == getpid()) std::filesystem::remove_all(path_, ignored);
    }

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    pid_t owner_ = getpid();  // A forked child must leave the folder to its parent.
};

}  // namespace

std::string HomeDirectory() {
    if (std::string home = FolderFromEnvironment("HOME"); !home.empty()) return home;
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : TemporaryDirectory();
}

std::string CurrentDirectory() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    return error ? "/" : path.string();
}

std::string ProgramPath() {
    if (!NamedProgramPath().empty()) return NamedProgramPath();
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

void SetProgramPath(std::string_view path) { NamedProgramPath() = path; }

std::string ProgramDirectory() { return std::filesystem::path(ProgramPath()).parent_path(); }

std::string ConfigDirectory() {
    std::string base = FolderFromEnvironment("XDG_CONFIG_HOME");
    if (base.empty()) base = HomeDirectory() + "/.config";
    const std::string path = base + "/Quindarvel";
    MakeDirectories(path);
    return path;
}

std::string TemporaryDirectory() {
    static const PrivateFolder folder;
    return folder.Path();
}

}  // namespace platform
