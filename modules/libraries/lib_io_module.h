// The library module: it owns the open part libraries and the parts palette.
#pragma once

#include <memory>

#include "framework/tasks/module.h"

namespace libraries {

class TPartsWin;

class LibIOModule : public TskVornModule {
public:
    LibIOModule();
    ~LibIOModule() override;

    int TSKINIT2() override;
    int TSKINIT3() override;
    void TSKWAKEUP() override;
    void TSKQUITDO() override;

private:
    std::unique_ptr<TPartsWin> palette_;
};

TskVornModule* ThisModule();

}  // namespace libraries
