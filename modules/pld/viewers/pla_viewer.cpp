/*
 * Shows what the product terms of one PLA output require of each input, as 1, 0 or X. A block gets
 * as far as the panel only if its header can be read and has the known version. The panel keeps
 * the output number in range and reads that output's terms from the block again for each page.
 */
#include "modules/pld/viewers/pla_viewer.h"

#include <algorithm>

#include "core/containers/ram_array.h"
#include "framework/dialogs/message_box.h"
#include "modules/clients/design_codes.h"
#include "modules/pld/blocks/block_header.h"
#include "modules/pld/pla/pla_block.h"
#include "modules/pld/viewers/sheet_viewer.h"
#include "resources/pld/ids.h"

namespace pld {
namespace {

// The care bit goes first: where it is clear, the high bit has no say. With care 5 and high 4,
// positions 0, 1 and 2 give 0, X and 1.
char Requirement(const PlaTerm& term, int position) {
    const auto isSet = [&](std::span<const uint8_t> bits) {
        return bits[static_cast<size_t>(position / 8)] >> position % 8 & 1;
    };
    return !isSet(term.care) ? 'X' : isSet(term.high) ? '1' : '0';
}

class TPlaPanel : public SheetViewer {
public:
    // The last output is at least 0, even for a part without outputs, because std::clamp in GoTo
    // needs an upper bound that is not below the lower one.
    TPlaPanel(std::span<const uint8_t> block, bool activeHigh, int inputs, int outputs)
        : SheetViewer(res::kPlaViewer, res::kPlaOutputNumber),
          block_(block),
          activeHigh_(activeHigh),
          inputs_(std::clamp(inputs, 0, kMaxPins)),
          lastOutput_(std::max(outputs - 1, 0)) {}

private:
    void ShowPage(ShtSheet& sheet) override {
        const PlaOutput sum = ReadPlaOutputPart(block_, inputs_, output_);
        const auto terms = static_cast<int>(sum.termCount);
        CTLTITLESET(res::kPlaInputsHigh, activeHigh_ ? "Yes" : "No");
        CTLTITLESET(res::kPlaOutputHigh, sum.complemented ? "No" : "Yes");
        CTLTITLESET(res::kPlaTermCount, "%d", terms);
        CtlEnabledSet(res::kNext, output_ < lastOutput_);
        CtlEnabledSet(res::kPrev, output_ > 0);

        NumberColumns(sheet, inputs_);
        for (int row = 0; row < terms; ++row) {
            // The last term is in the top row: of 4 terms, row 0 shows term 3.
            const PlaTerm term = sum.Term(static_cast<size_t>(terms - 1 - row));
            // Position 0 belongs to the last input pin, so columns need no reversal here. With 10
            // inputs, column 0 is pin 10 under the heading 9.
            for (int column = 0; column < inputs_; ++column)
                SetBit(sheet, row, column, Requirement(term, column));
        }
    }

    std::string PageText() const override { return std::to_string(output_); }
    void GoToPage(std::string_view text) override { GoTo(ParseNumber(text).value_or(output_)); }
    // Each comparison counts as 0 or 1, so Next adds one, Prev takes one away and another id stays
    // put.
    void OnButton(int id) override { GoTo(output_ + (id == res::kNext) - (id == res::kPrev)); }
    void GoTo(int64_t output) {
        // The number is clamped while it is still 64 bits wide, so a huge entry cannot wrap in the
        // cast.
        output_ = static_cast<int>(std::clamp<int64_t>(output, 0, lastOutput_));
    }

    std::span<const uint8_t> block_;
    bool activeHigh_;
    int inputs_;
    int lastOutput_;
    int output_ = 0;
};

}  // namespace

void ShowPlaViewer(const RamArray& block, int inputs, int outputs) {
    const std::optional<BlockHeader> header = ReadBlockHeader(block.Bytes());
    // A header that cannot be read gets the same alert as a wrong version.
    if (header && header->version == kBlockVersion) {
        TPlaPanel(block.Bytes(), (header->flags & kPlaActiveHigh) != 0, inputs, outputs).Run();
    } else {
        MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "PLA Viewer Error",
                 "Bad version number detected in this PLA.");
    }
}

}  // namespace pld
