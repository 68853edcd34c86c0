// The symbol editor as the module manager sees it.
#pragma once

#include "framework/tasks/module.h"

namespace symboleditor {

class KzdModule final : public TskVornModule {
public:
    KzdModule();
    ~KzdModule() override;

    int TSKINIT2() override;
    void TSKVORNSUSPEND() override;
    void TSKVORNRESUME() override;
    bool TskQuitRequest() override;
    void TSKQUITDO() override;
    void TSKWAKEUP() override;
    bool TSKERRHANDLER() override;
};

}  // namespace symboleditor
