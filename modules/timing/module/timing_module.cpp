/*
 * Brings the module up in steps and takes it down again. The settings are read first, then the
 * required modules are checked and the idle timer is made, and last come the menu and the
 * callbacks. From then on the timer does the work that callbacks must put off, such as showing
 * notices and errors.
 */
#include "modules/timing/module/timing_module.h"

#include "framework/dialogs/message_box.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/simulator_interface.h"
#include "modules/timing/module/alerts.h"
#include "modules/timing/module/drawing_menu.h"
#include "modules/timing/module/notifications.h"
#include "modules/timing/module/settings.h"
#include "modules/timing/view/display_control.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

class TIdleTimer : public TmrTimer {
public:
    TIdleTimer() : TmrTimer(ETMRTYPE::Idle) { TmrTimer::TMRSTART(); }

    TmrResult TmrExpiry() override {
        // Painting comes before the error check, so that an error it records is shown in the same
        // idle step.
        for (const auto& window : TimingWindows()) window->PaintProgress();
        ShowNotices();
        CheckForError();
        return TmrResult::Keep;
    }
};

// Null if none is missing.
const char* MissingModulesText() {
    if (!SXMAVAILABLE() && !EVLAVAILABLE()) {
        return "The VORN modules Drawing (sxm.bqx) and Simulator (evl.bqx) are required for Timing "
               "to operate.";
    }
    if (!EVLAVAILABLE()) {
        return "The VORN module Simulator (evl.bqx) is required for Timing to operate.";
    }
    if (!SXMAVAILABLE())
        return "The VORN module Drawing (sxm.bqx) is required for Timing to operate.";
    return nullptr;
}

}  // namespace

TimingVornModule::TimingVornModule()
    : TskVornModule("Timing", {.awaken = false, .userVisible = true}) {
    // AddMenusToDrawing makes its menu with this pointer, so it has to be set before TSKINIT3
    // runs.
    theModule = this;
}

TimingVornModule::~TimingVornModule() { theModule = nullptr; }

int TimingVornModule::TSKINIT1() {
    ReadTimingSettings();
    return true;
}

int TimingVornModule::TSKINIT2() {
    if (const char* text = MissingModulesText()) {
        MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 0, "Required Modules", text);
        return false;
    }
    idleTimer_ = std::make_unique<TIdleTimer>();
    return true;
}

int TimingVornModule::TSKINIT3() {
    // The callbacks are attached last, so a failure of the menu leaves none of them behind.
    if (!AddMenusToDrawing()) return false;
    AttachCallbacks();
    return true;
}

void TimingVornModule::TSKWAKEUP() {
    currentDesign = SxmInfo(nullptr, info::kDesign);
    if (!currentDesign) return AlertRes(res::kNoCircuitsOpen);
    ForceWindowOpen(*currentDesign);
}

void TimingVornModule::TSKQUITDO() {
    // The timer goes first, so that no idle step paints windows that are being closed. The loop
    // then relies on each close taking its window off the list.
    idleTimer_.reset();
    while (!TimingWindows().empty()) CloseTimingWindow(*TimingWindows().back());
    // No idle step follows, so errors recorded during the closing are shown here.
    CheckForError();
}

}  // namespace timing
