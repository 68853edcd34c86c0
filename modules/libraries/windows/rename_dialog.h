// Asks for a new name for each of several parts in turn, for renaming or duplicating them.
#pragma once

#include <functional>

#include "modules/libraries/store/lib_record.h"
#include "modules/libraries/windows/library_dialog.h"

namespace libraries {

class TRenameDialog : public LibraryDialog {
public:
    enum class Outcome { Next, Correct, Finish };
    using Apply = std::function<Outcome(const LibIndexEntry& part, const std::string& name)>;

    TRenameDialog(const LibRecord& library, std::vector<PartNumber> parts, Apply apply)
        : library_(library), parts_(std::move(parts)), apply_(std::move(apply)) {}

    void Run();
    void WINCONTROL(int id, const ControlInfo& info) override;

private:
    LibIndexEntry CurrentPart() const { return *library_.Parts().Find(parts_[position_]); }
    void ShowCurrentPart();
    void SelectName();

    const LibRecord& library_;
    std::vector<PartNumber> parts_;
    Apply apply_;
    size_t position_ = 0;
};

}  // namespace libraries
