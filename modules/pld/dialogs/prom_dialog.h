// "PROM Synthesizer": makes a PROM part from a HEX file.
#pragma once

#include "core/containers/ram_array.h"
#include "modules/pld/dialogs/memory_dialog.h"

namespace pld {

class TPromDLOG : public MemoryDialog {
public:
    TPromDLOG();

private:
    void ShowState(const Entries& entries) override;
    void OnOption(int id) override;
    void OnSizeChanged() override { block_.reset(); }
    std::unique_ptr<DevTypeRec> BuildType() override;

    FilePath hexFile_;
    std::unique_ptr<RamArray> block_;  // Read from that file, for the committed size.
};

}  // namespace pld
