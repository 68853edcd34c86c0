/*
 * Adds the contents of a HEX file to the size and name that MemoryDialog handles. OnOption reads
 * the file into a block laid out for the committed size, ShowState allows building only while that
 * block fits the entries shown, and BuildType makes the part from it.
 */
#include "modules/pld/dialogs/prom_dialog.h"

#include "framework/dialogs/message_box.h"
#include "modules/pld/building/block_parts.h"
#include "modules/pld/memory/hex_reader.h"
#include "modules/pld/memory/prom_block.h"
#include "resources/pld/ids.h"

namespace pld {
namespace {

constexpr int kMaxOutputs = 255;

}  // namespace

TPromDLOG::TPromDLOG()
    : MemoryDialog({res::kPromDialog, res::kPromInputs, res::kPromOutputs, res::kPromName,
                    res::kPromLibrary, kMaxOutputs}) {}

void TPromDLOG::ShowState(const Entries& entries) {
    // The block is dropped only on a commit. While a field reads 9 and the block was read for 8
    // address lines, this comparison keeps the build button off.
    const bool hasData = block_ && entries.size == Committed().size;
    CtlEnabledSet(res::kPromSelectFile, entries.HasSize());
    CtlEnabledSet(res::kBuild, entries.IsComplete() && hasData);
    CTLTITLESET(res::kPromStatus, !entries.HasSize() ? "Specify Inputs and Outputs First"
                                  : hasData ? hexFile_.FILEDISPLAYGET(EFILEDISPLAY::NameOnly)
                                            : "Select HEX File!");
}

void TPromDLOG::OnOption(int id) {
    // Works on a copy, so that a cancelled choice or a failed read leaves the old file name and
    // its block together.
    FilePath file = hexFile_;
    if (id != res::kPromSelectFile || !ChooseHexFile(file)) return;
    const MemorySize size = Committed().size;
    std::unique_ptr<RamArray> block = MakePromBlock(size);
    if (!block || !ReadHexFile(file, PromContents(*block, size))) return;
    hexFile_ = file;
    block_ = std::move(block);
}

std::unique_ptr<DevTypeRec> TPromDLOG::BuildType() {
    if (!block_) return nullptr;
    std::unique_ptr<DevTypeRec> type = BuildPromType(Committed().name, Committed().size, *block_);
    if (!type) {
        MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Memory Error",
                 "Not enough memory was available to create the PROM's symbol.");
    }
    return type;
}

}  // namespace pld
