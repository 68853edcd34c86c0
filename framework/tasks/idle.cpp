#include "framework/tasks/idle.h"

#include "core/errors/pending_error.h"
#include "framework/tasks/call_scope.h"
#include "framework/tasks/file_offers.h"
#include "framework/tasks/task_manager.h"
#include "framework/timers/timer.h"
#include "framework/windows/window_manager.h"
#include "platform/application.h"

namespace {
int pauses = 0;
}

bool TskIdleStep() {
    if (pauses > 0) return false;
    const TskCallScope scope;
    TskWaitingFilesOffer();
    const bool moreToDo = TMRDOIDLETIMERS();
    WinDelayedDeletesDo();
    if (!TSKISSUSPENDED()) TskRunToEnd(ERRREPORT);
    return moreToDo;
}

IdlePause::IdlePause() {
    if (pauses++ == 0) platform::SetIdleEnabled(false);
}

IdlePause::~IdlePause() {
    if (--pauses == 0) platform::SetIdleEnabled(true);
}
