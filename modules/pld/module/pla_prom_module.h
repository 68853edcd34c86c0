// The module "Prom/Pld/Ram": programmable parts, and the models by which the simulator runs them.
#pragma once

#include "framework/tasks/module.h"

namespace pld {

class PlaPromModule : public TskVornModule {
public:
    PlaPromModule();
    ~PlaPromModule() override;

    int TSKINIT1() override;
    int TSKINIT2() override;
    int TSKINIT3() override;
    // Shows the contents of the selected programmable device, or else offers to make a part.
    void TSKWAKEUP() override;
};

}  // namespace pld
