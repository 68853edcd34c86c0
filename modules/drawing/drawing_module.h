// The drawing module, which owns the designs and shows them in schematic windows.
#pragma once

#include <memory>

#include "framework/tasks/module.h"
#include "framework/timers/timer.h"

namespace drawing {

class DrawingVornModule : public TskVornModule {
public:
    DrawingVornModule();
    ~DrawingVornModule() override;

    int TSKINIT1() override;
    int TSKINIT2() override;
    int TSKINIT3() override;
    int TSKINIT4() override;
    bool TSKINITFILE(const FilePath& file) override;
    void TSKVORNSUSPEND() override;
    void TSKVORNRESUME() override;
    bool TskQuitRequest() override;
    void TSKQUITDO() override;
    void TSKWAKEUP() override;
    void TSKMENUHIT(int id, KeyModifiers modifiers, const FilePath* file) override;

private:
    std::unique_ptr<TmrTimer> idleTimer_;  // From the first TSKWAKEUP on.
};

}  // namespace drawing
