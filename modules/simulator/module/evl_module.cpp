/*
 * Brings the simulator up in stages and takes it down again. TSKINIT2 refuses to go on without the
 * drawing module, then starts the idle timer and follows the drawing; TSKINIT3 adds the menu, and
 * TSKWAKEUP shows the palette of the current design. `theModule` is set in the constructor because
 * the menus and the palette are built with it.
 */
#include "modules/simulator/module/evl_module.h"

#include "modules/clients/timing_interface.h"
#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/module/current.h"
#include "modules/simulator/module/drawing_events.h"
#include "modules/simulator/module/idle_timer.h"
#include "modules/simulator/palette/drawing_menu.h"
#include "modules/simulator/palette/palette.h"
#include "resources/simulator/ids.h"

namespace simulator {

EvlModule::EvlModule() : TskVornModule("Simulator", {.awaken = false, .userVisible = true}) {
    theModule = this;
}

EvlModule::~EvlModule() { theModule = nullptr; }

int EvlModule::TSKINIT2() {
    if (!SXMAVAILABLE()) {
        Inform("Simulator", "The Drawing module is required for the simulator to operate.");
        return false;
    }
    idle_ = std::make_unique<TIdle>();
    timingPresent = WVXAVAILABLE();
    AttachToDrawing();
    return true;
}

int EvlModule::TSKINIT3() {
    // The timing module may have failed its start-up since.
    timingPresent = WVXAVAILABLE();
    return AddMenusToDrawing();
}

void EvlModule::TSKWAKEUP() {
    CircuitRec* design = EvlCurrentDesign();
    if (!design) return Warn("", EvlResString(res::kNoCircuitsOpen));
    if (ShowPalette(design)) RestorePalette();
}

// This also saves the palette's position, which the next palette reads when it is placed.
void EvlModule::TSKQUITDO() { DestroyPalette(); }

}  // namespace simulator
