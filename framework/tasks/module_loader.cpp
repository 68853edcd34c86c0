// Loading module files and binding their functions.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/paths/file_path.h"
#include "framework/tasks/module_list.h"
#include "framework/tasks/module_resources.h"
#include "platform/library.h"

namespace {

struct ModuleFile {
    platform::Library library;
    std::unique_ptr<TskVornModule> module;  // Goes before its library.
};

// A list, because a module's handle is the address of its library.
std::list<ModuleFile>& ModuleFiles() {
    static auto& files = *new std::list<ModuleFile>;
    return files;
}

std::string_view LoadErrorText(platform::Library::Failure failure) {
    return failure == platform::Library::Failure::NotFound
               ? "Error (2): File was not found."
               : "Error (11): Executable file was invalid. Either it was not a Windows application "
                 "or there was an error in the .EXE image. ";
}

// Gives the reason for a failure, or nothing.
std::string Connect(ModuleFile& loaded, const FilePath& file) {
    const std::string name = file.FILEDISPLAYGET(EFILEDISPLAY::NameOnly);
    loaded.library = platform::Library::Load(file.FILESTRINGGET());
    if (!loaded.library) {
        return StrFormat("%s\n\n%s", LoadErrorText(loaded.library.WhyNot()),
                         loaded.library.FailureText());
    }
    auto* entry = loaded.library.Function<decltype(TSKVORNMAIN)>("TSKVORNMAIN");
    if (!entry) {
        return StrFormat(
            "The entry point 'VrdMain' in Vorn Module %s could not be found. "
            "Please verify the entry point's arguments and name.",
            name);
    }
    ETSKVORNMODULE status = ETSKVORNMODULE::Refused;
    entry(status, loaded.module);
    if (status == ETSKVORNMODULE::Refused || !loaded.module) {
        return StrFormat("The Vorn Module %s did not connect to the System Services", name);
    }
    return {};
}

}  // namespace

void TskModulesPreload(const std::vector<FilePath>& files) {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const FilePath& file : files) paths.push_back(file.FILESTRINGGET());
    platform::PreloadLibraries(paths);
}

void TskModuleLoad(const FilePath& file) {
    platform::FinishPreloadingLibraries();
    ModuleFile& loaded = ModuleFiles().emplace_back();
    if (const std::string failure = Connect(loaded, file); !failure.empty()) {
        ModuleFiles().pop_back();
        TSKERROR(failure);
        return;
    }
    loaded.module->TSKHANDLESET(&loaded.library);
    TskResImageLoad(loaded.module.get());
    loaded.module->TskInitSuccessfulSet(true);
}

void TskModulesUnload() {
    while (!ModuleFiles().empty()) {
        TskResImageFree(ModuleFiles().front().module.get());
        ModuleFiles().pop_front();
    }
}

void* TSKVORNCONNECT(TskModuleHandle handle, std::string_view moduleName,
                     std::string_view functionName) {
    if (!handle) {
        TSKERROR("DLL Failure: Couldn't find Vorn Module '%s'", moduleName);
        return nullptr;
    }
    const std::string exportName = StrFormat("_%s", functionName);
    void* function = handle->Symbol(exportName);
    if (!function) {
        TSKERROR("DLL Failure: Couldn't find function '%s' in Vorn Module '%s'", exportName,
                 moduleName);
    }
    return function;
}
