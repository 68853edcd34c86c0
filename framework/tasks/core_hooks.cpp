#include "framework/tasks/core_hooks.h"

#include "core/util/framework_hooks.h"
#include "framework/dialogs/file_dialogs.h"
#include "framework/dialogs/message_box.h"
#include "framework/tasks/module.h"
#include "framework/tasks/module_resources.h"

namespace {

std::string ResourceString(const TskVornModule* module, int id) {
    return TskResString(const_cast<TskVornModule*>(module), id);
}

void ShowError(FrameworkHooks::Severity severity, std::string_view title, std::string_view text) {
    const bool stop = severity == FrameworkHooks::Severity::Stop;
    MSGALERT(stop ? EMSGICON::Stop : EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, title, text);
}

std::vector<std::string> RunChooser(FrameworkHooks::Chooser chooser, std::string_view start,
                                    std::string_view title, std::string_view filter) {
    using enum FrameworkHooks::Chooser;
    if (chooser == OpenFiles) return DLGFILEOPENMULTIPLE(start, title, filter);
    std::string path(start);
    const bool chosen = chooser == OpenFile   ? DLGFILEOPEN(path, title, filter)
                        : chooser == SaveFile ? DLGFILESAVEAS(path, title, filter)
                                              : DLGDIROPEN(path, title);
    if (!chosen) return {};
    return {path};
}

}  // namespace

void InstallCoreHooks() {
    TheFrameworkHooks() = {
        .resourceString = ResourceString,
        .moduleName = [](TskVornModule& module) { return module.TSKVORNNAME(); },
        .offerError = [](TskVornModule& module) { return module.TSKERRHANDLER(); },
        .showError = ShowError,
        .choosePaths = RunChooser,
    };
}
