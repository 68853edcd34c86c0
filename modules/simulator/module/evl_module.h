// The module "Simulator". It needs the drawing module, and works with or without the timing module.
#pragma once

#include <memory>

#include "framework/tasks/module.h"

namespace simulator {

class TIdle;

class EvlModule : public TskVornModule {
public:
    EvlModule();
    ~EvlModule() override;

    int TSKINIT2() override;
    int TSKINIT3() override;
    void TSKWAKEUP() override;
    void TSKQUITDO() override;

private:
    std::unique_ptr<TIdle> idle_;
};

}  // namespace simulator
