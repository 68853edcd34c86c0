// Reporting failures of the system itself.
#include <cstdlib>

#include "core/paths/dir_path.h"
#include "framework/dialogs/message_box.h"
#include "framework/tasks/idle.h"
#include "framework/tasks/task_manager.h"
#include "platform/message_box.h"

namespace {
constexpr std::string_view kTitle = "System Error";
}

void TSKERROR(std::string_view text) { MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, kTitle, text); }

void TSKFATAL(std::string_view text) {
    const IdlePause pause;
    platform::ShowMessageBox(platform::Severity::Fatal, kTitle, text);
    DirExit();
    // No destructors: the caller has found the program's state unfit to go on with.
    std::_Exit(EXIT_FAILURE);
}
