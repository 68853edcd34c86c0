/*
 * Loads the core library from beside the program and resolves its functions by name. A failed load
 * comes back as text for the caller to show, while a failed lookup shows its own message. Loading
 * comes first: without a library, each lookup takes the missing-entry path.
 */
#include "launcher/core_library.h"

#include "launcher/startup_message.h"
#include "platform/application.h"
#include "platform/file_system.h"
#include "platform/folders.h"

namespace launcher {
namespace {

// Must run right after the failed load, because the library object still holds the reason. A
// missing directory is told apart from a missing file only once the reason is NotFound.
std::string LoadFailureText(const platform::Library& library, const std::string& path) {
    if (library.WhyNot() != platform::Library::Failure::NotFound) {
        return "An internal Microsoft Windows error (11) occured when trying to load Quindarvel "
               "System Services file '" +
               path + "'. Please reinstall this file from the Quindarvel installation disks.\n\n" +
               library.FailureText();
    }
    if (!platform::DirectoryExists(platform::ProgramDirectory())) {
        return "Microsoft Windows is unable to locate the directory containing the Quindarvel "
               "System Services file '" +
               path + "'.";
    }
    return "The System Services file '" + path +
           "' cannot be found. Please reinstall this file from the Quindarvel installation disks.";
}

}  // namespace

std::optional<std::string> CoreLibrary::LoadCoreLibrary() {
    const std::string path = platform::ProgramPath() + "X.so";
    library_ = platform::Library::Load(path);
    if (library_) return std::nullopt;
    return LoadFailureText(library_, path);
}

void* CoreLibrary::FindEntry(std::string_view name) const {
    if (void* entry = library_ ? library_.Symbol(name) : nullptr) return entry;
    // Overriding does not supply an entry: the result is null either way, so callers must test it.
    if (!StartupFailureOverridden(
            "An internal Microsoft Windows error occured when trying to invoke '" +
            std::string(name) + "' in the Quindarvel DLL.")) {
        platform::Quit(1);
    }
    return nullptr;
}

}  // namespace launcher
