/*
 * Shows the contents of a PROM or a RAM in pages of sixteen words. The common base keeps the first
 * address of the page and asks the derived panel for one bit at a time. Buttons and the page field
 * only move that address; the redraw that SheetViewer does afterwards fetches the bits anew. A RAM
 * file that has just been loaded therefore appears without further steps.
 */
#include "modules/pld/viewers/memory_viewers.h"

#include <algorithm>

#include "core/containers/ram_array.h"
#include "core/paths/file_path.h"
#include "modules/clients/device_records.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/simulator_interface.h"
#include "modules/pld/memory/hex_reader.h"
#include "modules/pld/memory/prom_block.h"
#include "modules/pld/memory/ram_blocks.h"
#include "modules/pld/module/environment.h"
#include "modules/pld/viewers/sheet_viewer.h"
#include "resources/pld/ids.h"

namespace pld {
namespace {

constexpr int kPageLength = 16;
constexpr std::string_view kBitCharacters = "01XZ";  // By EvlValue.

class MemoryViewer : public SheetViewer {
protected:
    // Without outputs, the viewer stays empty.
    MemoryViewer(int definition, int nextButton, MemorySize size)
        : SheetViewer(definition, res::kViewerAddress), nextButton_(nextButton), size_(size) {}

    virtual std::optional<EvlValue> Bit(int output, uint32_t address) const = 0;

    // Of 256 words the last address is 255: a page that starts at 224 still has a next one, since
    // 240 is not past it, but a page that starts at 240 has none.
    void ShowPage(ShtSheet& sheet) override {
        // As long as the last word is not on the page.
        CtlEnabledSet(nextButton_, first_ + kPageLength <= LastAddress());
        CtlEnabledSet(res::kPrev, first_ > 0);
        if (size_.outputs == 0) return;
        CTLTITLESET(res::kViewerAddressLines, "%d", size_.addressLines);
        CTLTITLESET(res::kViewerOutputs, "%d", size_.outputs);
        NumberColumns(sheet, size_.outputs);
        for (int row = 0; row < kPageLength && first_ + row <= LastAddress(); ++row) {
            const auto address = static_cast<uint32_t>(first_ + row);
            sheet.SHTROWHEADINGSET(row, StrFormat("%lX", address));
            for (int column = 0; column < size_.outputs; ++column) {
                // The highest output is on the left, in step with NumberColumns: of 8 outputs,
                // column 0 shows output 7. A bit that cannot be had leaves its cell empty.
                if (const auto bit = Bit(size_.outputs - 1 - column, address)) {
                    SetBit(sheet, row, column, kBitCharacters[static_cast<size_t>(*bit)]);
                }
            }
        }
    }

    void OnButton(int id) override {
        if (id == nextButton_) GoTo(first_ + kPageLength, kPageLength);
        if (id == res::kPrev) GoTo(first_ - kPageLength, kPageLength);
    }

private:
    std::string PageText() const override {
        return size_.outputs == 0 ? "" : StrFormat("%lX", first_);
    }
    // The text is hexadecimal, and one that is no number keeps the page. An address at or past the
    // end shows the last 8 rows only: for 256 words, "FF" leads to 248.
    void GoToPage(std::string_view text) override {
        GoTo(ParseNumber(text, 16).value_or(first_), kPageLength / 2);
    }

    int64_t LastAddress() const { return size_.Words() - 1; }

    // The target may be negative or past the end. Prev from 8 gives -8 and so 0, and Next from 239
    // gives 255 and so 240, the last full page. A memory shorter than rowsAtTheEnd also starts at
    // 0.
    void GoTo(int64_t address, int rowsAtTheEnd) {
        if (address >= LastAddress()) address = LastAddress() + 1 - rowsAtTheEnd;
        first_ = std::max<int64_t>(address, 0);
    }

    int nextButton_;
    MemorySize size_;
    int64_t first_ = 0;
};

class TPromPanel : public MemoryViewer {
public:
    explicit TPromPanel(BitPlanes contents)
        : MemoryViewer(res::kPromViewer, res::kNext, contents.Size()), contents_(contents) {}

private:
    std::optional<EvlValue> Bit(int output, uint32_t address) const override {
        return contents_.Get(output, address);
    }

    BitPlanes contents_;
};

class TRamPanel : public MemoryViewer {
public:
    TRamPanel(AnyDevice& device, const RamType& type)
        : MemoryViewer(res::kRamViewer, res::kRamNext, type.size), device_(device), type_(type) {}

private:
    // The planes are set up anew for each bit because Load replaces the device's model while the
    // panel is open. The address shown is first turned into the one under which the word is
    // stored.
    std::optional<EvlValue> Bit(int output, uint32_t address) const override {
        return BitPlanes(device_.model->Bytes(), type_.StoredSize())
            .Get(output, type_.StoredAddress(address));
    }

    void ShowPage(ShtSheet& sheet) override {
        MemoryViewer::ShowPage(sheet);
        CtlEnabledSet(res::kRamLoad, !type_.options.singleWord);
    }

    // The base class does nothing for the load button, so passing each id on is harmless.
    void OnButton(int id) override {
        if (id == res::kRamLoad) Load();
        MemoryViewer::OnButton(id);
    }

    // The file is read into a new array first, so a cancelled choice or a failed read leaves the
    // device's contents as they were.
    void Load() {
        if (!ChooseHexFile(hexFile_)) return;
        std::unique_ptr<RamArray> loaded = MakeBitPlanes(type_.StoredSize());
        if (!loaded || !ReadHexFile(hexFile_, {loaded->Bytes(), type_.StoredSize()})) return;
        // Through the drawing module, so that the design counts as changed.
        const Owned<RamArray> replaced = std::move(device_.model);
        // The array has to outlive this call, so the local pointer gives it up.
        SxmSetInfo(&device_, info::kModel, loaded.release());
    }

    AnyDevice& device_;
    RamType type_;
    FilePath hexFile_;
};

}  // namespace

void ShowPromViewer(RamArray& block, MemorySize size) {
    TPromPanel(PromContents(block, size)).Run();
}

void ShowRamViewer(AnyDevice& device) {
    const DevTypeRec& part = device.Type();
    const std::optional<RamType> type =
        ReadRamType(*part.dataBlock, part.inputCount, part.outputCount);
    // The contents must exist before the panel opens, as Bit dereferences the device's model
    // unchecked.
    if (!type || !EnsureRamContents(device, *type)) return;
    TRamPanel(device, *type).Run();
    // Comes after the dialog has closed, whether or not a file was loaded.
    if (environment.simulatorPresent) EvlDeviceChanged(&device);
}

}  // namespace pld
