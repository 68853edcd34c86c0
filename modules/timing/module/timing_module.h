// The plug-in module "Timing", which shows chosen signals of each design as waveforms.
#pragma once

#include <memory>

#include "framework/tasks/module.h"

class TmrTimer;

namespace timing {

class TimingVornModule : public TskVornModule {
public:
    TimingVornModule();
    ~TimingVornModule() override;

    int TSKINIT1() override;
    int TSKINIT2() override;
    int TSKINIT3() override;
    void TSKWAKEUP() override;
    void TSKQUITDO() override;

private:
    std::unique_ptr<TmrTimer> idleTimer_;
};

}  // namespace timing
