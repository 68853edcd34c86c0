// The order in which the program comes up and goes down.
#include <utility>
#include <vector>

#include "core/containers/notify.h"
#include "core/debug/profiler.h"
#include "core/errors/pending_error.h"
#include "core/paths/file_path.h"
#include "core/settings/settings.h"
#include "core/strings/bounded_string.h"
#include "core/util/system_attributes.h"
#include "framework/clipboard/clipboard.h"
#include "framework/debug/trace_window.h"
#include "framework/dialogs/message_box.h"
#include "framework/dialogs/progress_box.h"
#include "framework/printing/print_control.h"
#include "framework/tasks/activation.h"
#include "framework/tasks/application_events.h"
#include "framework/tasks/call_scope.h"
#include "framework/tasks/core_hooks.h"
#include "framework/tasks/file_offers.h"
#include "framework/tasks/idle.h"
#include "framework/tasks/module_list.h"
#include "framework/tasks/module_resources.h"
#include "framework/tasks/task_window.h"
#include "framework/windows/dispatch.h"
#include "framework/windows/window_manager.h"
#include "platform/application.h"
#include "platform/core_entry.h"
#include "resources/core/ids.h"

namespace {

bool running = false;
bool quitArmed = false;

void StartServices() {
    InstallCoreHooks();
    TskResImageLoad(nullptr);
    DirInit();
    IniInit();
    DbgInit();
    STRINIT();
    PrtManagerInit();
    WinManagerInit();
    NOTINIT();
    TmrInit();
    PrfInit();
}

void StopServices() {
    ClpExit();
    PrfExit();
    TmrExit();
    NOTEXIT();
    WinManagerExit();
    PrtManagerExit();
    STREXIT();
    IniExit();
    DirExit();
    TskResImageFree(nullptr);
}

void OpenFrame() {
    TskHooksInstall();
    platform::SetProgramIcon(TskResIcon(nullptr, res::kIconProgram));
    TskCoreMenuMake();
    // The display takes a while to put up a window as large as the screen: it is handed the task
    // window now, and works on it while the splash box is made.
    platform::ShowWhatIsDrawn();
    UTLSPLASHOPEN("");
    UTLSOUNDPLAY("startup.wav");
}

DirPath ToolFolder() {
    DirPath folder;
    folder.DIRINITEXECUTABLE();
    folder.DIRSTRINGSET("QTOOLS");
    folder.DIRSTRINGSET(INIGETSTRING(EINIFILE::Main, "System", "ToolFolder"));
    return folder;
}

std::vector<FilePath> ModuleFilesIn(const DirPath& folder) {
    return folder.DIREXISTS() ? folder.Files("*", "bqx") : std::vector<FilePath>{};
}

// False when there is nothing to load: the start-up ends there, with no modules.
bool LoadModules(const DirPath& folder, const std::vector<FilePath>& files) {
    if (!folder.DIREXISTS()) {
        MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 0, "Bad Directory",
                 "There is no such 'ToolFolder' directory '%s'", folder.DIRDISPLAYGET());
        return false;
    }
    if (files.empty()) {
        MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 0, "No Vorn Modules",
                 "There are no Vorn Modules in the 'ToolFolder' directory '%s'",
                 folder.DIRDISPLAYGET());
        return false;
    }
    for (const FilePath& file : files) {
        UTLPROGRESSOPEN("Loading %s", file.FILEDISPLAYGET(EFILEDISPLAY::NameOnly));
        TskModuleLoad(file);
    }
    return true;
}

void RunPhases() {
    constexpr struct {
        int (TskVornModule::*run)();
        std::string_view progress;
    } kPhases[] = {
        {&TskVornModule::TSKINIT1, "Phase 1 initialization of %s"},
        {&TskVornModule::TSKINIT2, "Phase 2 initialization of %s"},
        {&TskVornModule::TSKINIT3, "Phase 3 initialization of %s"},
        {&TskVornModule::TSKINIT4, "Phase 4 initialization of %s"},
    };
    for (const auto& phase : kPhases) {
        ForEachStartedModule([&](TskVornModule& module) {
            UTLPROGRESSOPEN(phase.progress, module.TSKVORNNAME());
            module.TskInitSuccessfulSet(((module.*phase.run)() & 1) != 0);
        });
    }
}

// Told once the frame is up, so that the user knows why the program came up with its defaults.
void TellOfUnreadableSettings() {
    for (const std::string& problem : IniTakeProblems()) {
        MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Settings",
                 "%s Quindarvel has started with the default settings in its place.", problem);
    }
}

void EndModules() {
    ForEachStartedModule([](TskVornModule& module) { module.TSKQUITDO(); });
    // A module that has quit hears no more events.
    WinEventMaskSet({});
    TskActivationReset();
    UTLPROGRESSCLOSE();
    WinDelayedDeletesDo();
    TskModulesUnload();
    WinDelayedDeletesDo();
    ErrDiscard();
}

}  // namespace

void TSKINIT() {
    if (std::exchange(running, true)) return;
    const TskCallScope scope;
    const IdlePause pause;
    StartServices();
    // The module files are opened while the frame comes up.
    const DirPath tools = ToolFolder();
    const std::vector<FilePath> modules = ModuleFilesIn(tools);
    TskModulesPreload(modules);
    OpenFrame();

    if (!LoadModules(tools, modules)) {
        UTLPROGRESSCLOSE();
        TellOfUnreadableSettings();
        return;
    }
    RunPhases();
    TskWindowGet()->RebuildMenus();
    UTLPROGRESSOPEN("Loading Files ...");
    TskWaitingFilesOffer();
    UTLPROGRESSCLOSE();
    ForEachStartedModule([](TskVornModule& module) {
        if (module.TSKAWAKEN()) module.TSKWAKEUP();
    });
    TellOfUnreadableSettings();
}

bool TSKEXITVORNQUERY() {
    quitArmed = false;
    // Armed only after the scope has ended, so that the caller decides when to quit.
    {
        const TskCallScope scope;
        for (TskVornModule* module : TSKLAYER()) {
            if (module->TSKINITSUCCESSFUL() && !module->TskQuitRequest()) return false;
        }
    }
    quitArmed = running;
    return true;
}

void TSKEXIT() {
    if (!quitArmed || TskCallScope::IsOpen()) return;
    quitArmed = false;
    running = false;
    const IdlePause pause;
    const TskCallScope scope;
    EndModules();
    TskHooksRemove();
    WinDestroyModuleWindows();
    // The trace window may wait for the user, so it ends while the main window is still there.
    WinEventMaskSet(kWinAllEvents);
    DbgExit();
    TskWindowRemove();
    WinDelayedDeletesDo();
    StopServices();
    platform::Quit();
}

void CRASHRECOVER() {}
