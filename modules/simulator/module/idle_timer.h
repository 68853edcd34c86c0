// Steps the current design at its speed, and shows what the steps have changed.
#pragma once

#include <cstdint>

#include "framework/timers/timer.h"
#include "modules/clients/record.h"

namespace simulator {

class TIdle : public TmrTimer {
public:
    TIdle();
    TmrResult TmrExpiry() override;

private:
    // Whether the next step should follow at once.
    bool Pace(CircuitRec& design, uint32_t now);

    uint32_t stepDue_ = TMRELAPSE();
    uint32_t lastFrame_ = 0;
};

}  // namespace simulator
