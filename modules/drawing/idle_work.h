// What the drawing module does whenever the program has nothing else to do: it takes a step of the
// structure check, and tells the other modules about the edits made since the last time.
#pragma once

#include "framework/timers/timer.h"

namespace drawing {

class IdleTimer : public TmrTimer {
public:
    IdleTimer() : TmrTimer(ETMRTYPE::Idle) {}

    TmrResult TmrExpiry() override;
};

}  // namespace drawing
