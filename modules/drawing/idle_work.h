// What the drawing module does whenever the program has nothing else to do: it takes a step of the
// structure check, and tells the other modules about the edits made since the last time.
#pragma once

#include "framework/timers/timer.h"
#include "modules/clients/design_codes.h"

namespace drawing {

class IdleTimer : public TmrTimer {
public:
    IdleTimer() : TmrTimer(ETMRTYPE::Idle) {}

    TmrResult TmrExpiry() override;

private:
    void KeepPlacementInStep();

    // What the outline of the part being placed was last made for.
    Orientation placedOrientation_ = Orientation::East;
    int placedScale_ = 14;
};

}  // namespace drawing
