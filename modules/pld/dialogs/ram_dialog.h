// "RAM Synthesizer": makes a RAM part.
#pragma once

#include "modules/pld/dialogs/memory_dialog.h"
#include "modules/pld/memory/ram_blocks.h"

namespace pld {

class TRamDLOG : public MemoryDialog {
public:
    TRamDLOG();

private:
    void ShowState(const Entries& entries) override;
    void OnOption(int id) override;
    std::unique_ptr<DevTypeRec> BuildType() override;

    RamOptions options_;
};

}  // namespace pld
