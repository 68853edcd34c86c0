/*
 * Adds the RAM options to the size and name that MemoryDialog handles. The options live in
 * options_ and not in the controls: OnOption changes them, and the base class then calls
 * ShowState, which makes the controls agree. BuildType combines them with the committed entries.
 */
#include "modules/pld/dialogs/ram_dialog.h"

#include <utility>

#include "framework/dialogs/message_box.h"
#include "modules/pld/building/block_parts.h"
#include "resources/pld/ids.h"

namespace pld {
namespace {

constexpr int kMaxBitsPerWord = 256;

constexpr std::pair<int, bool RamOptions::*> kCheckBoxes[] = {
    {res::kRamSingleWord, &RamOptions::singleWord},
    {res::kRamCommonIo, &RamOptions::commonIo},
    {res::kRamThreeState, &RamOptions::threeState},
    {res::kRamOutputEnable, &RamOptions::outputEnable},
};

}  // namespace

TRamDLOG::TRamDLOG()
    : MemoryDialog({res::kRamDialog, res::kRamAddressLines, res::kRamWordBits, res::kRamName,
                    res::kRamLibrary, kMaxBitsPerWord}) {}

void TRamDLOG::ShowState(const Entries& entries) {
    // Relies on the ids of the radio buttons being consecutive, in order of the number of chip
    // enables. OnOption subtracts the same first id to get the number back.
    CTLRADIOSET(res::kRamNoChipEnable + options_.chipEnables);
    for (const auto& [box, option] : kCheckBoxes) CtlCheckedSet(box, options_.*option);
    CtlEnabledSet(res::kBuild, entries.IsComplete());
}

void TRamDLOG::OnOption(int id) {
    if (id >= res::kRamNoChipEnable && id <= res::kRamThreeChipEnables)
        options_.chipEnables = id - res::kRamNoChipEnable;
    for (const auto& [box, option] : kCheckBoxes) {
        if (id == box) options_.*option = !(options_.*option);
    }
}

std::unique_ptr<DevTypeRec> TRamDLOG::BuildType() {
    std::unique_ptr<DevTypeRec> type = BuildRamType(Committed().name, {Committed().size, options_});
    // The base class gives up silently on null, so the user has to be told here.
    if (!type) {
        MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Memory Error",
                 "Not enough memory was available to create the RAM's symbol.");
    }
    return type;
}

}  // namespace pld
