// A document's printer, paper and print options, and the page geometry that follows from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/printer.h"

// The stored form of a PrtControl, which modules copy whole and keep in their files.
inline constexpr size_t kPrintRecordSize = 4394;
using PRTRECORD = std::array<uint8_t, kPrintRecordSize>;

inline constexpr int kNoPageLimit = 32767;

struct PrtPages {
    bool all = true;
    int first = -1;
    int last = -1;
    int lowest = 1;
    int highest = 1;
    friend bool operator==(const PrtPages&, const PrtPages&) = default;
};

struct PrtFileOption {
    bool offered = false;
    bool chosen = false;
    friend bool operator==(const PrtFileOption&, const PrtFileOption&) = default;
};

class PrtControl {
public:
    // The default printer: one collated copy of all pages at 100 percent.
    PrtControl();

    bool PrtIsAvailable() const { return pageHeight_ > 0 && pageWidth_ > 0; }

    static constexpr size_t PRTRECORDSIZE() { return kPrintRecordSize; }
    PRTRECORD PRTRECORDGET() const;
    // False when the record's printer is gone or its description is unsound: the default printer
    // then takes its place and the options are kept. A record of the wrong size changes nothing.
    bool PRTRECORDSET(std::span<const uint8_t> record);

    // True on OK.
    bool PRTDLGSETUP();
    bool PRTDLGJOB();

    // Dots per inch.
    int32_t PRTRESOLUTIONHEIGHTGET() const { return platform::kPrinterDotsPerInch; }
    int32_t PRTRESOLUTIONWIDTHGET() const { return platform::kPrinterDotsPerInch; }
    // How much of a drawing fits a page at the present scale, in logical units.
    int32_t PRTPAGEHEIGHTGET() const { return pageHeight_; }
    int32_t PRTPAGEWIDTHGET() const { return pageWidth_; }

    // How often the whole document is printed, and how often each page.
    int PRTDOCCOPIESGET() const { return collate_ ? copies_ : 1; }
    int PRTPAGECOPIESGET() const { return collate_ ? 1 : copies_; }
    void PRTCOPIESSET(int copies) { copies_ = copies; }
    bool PRTCOLLATEGET() const { return collate_; }
    void PRTCOLLATESET(bool collate) { collate_ = collate; }

    PrtPages PRTPAGEGET() const { return pages_; }
    void PRTPAGESET(const PrtPages& pages) { pages_ = pages; }

    PrtFileOption PRTFILEGET() const { return file_; }
    void PRTFILESET(bool offered, bool chosen) { file_ = {offered, offered && chosen}; }

    // Whether the print dialog lets the user change the paper.
    void PRTSETUPINJOBDISABLE() { setupInJob_ = false; }
    void PRTSETUPINJOBENABLE() { setupInJob_ = true; }
    bool IsSetupInJobAllowed() const { return setupInJob_; }

    // In percent; clamped to the limits.
    int PRTSCALEGET() const { return scale_; }
    static constexpr int PRTSCALEMAXGET() { return 400; }
    static constexpr int PRTSCALEMINGET() { return 20; }
    void PRTSCALESET(int percent);

    const platform::PrinterSettings& Printer() const { return printer_; }
    void SetPrinter(const platform::PrinterSettings& printer);
    // Falls back to the default printer, and answers false, when its own cannot be used.
    bool PrtValidate();

private:
    void PrtGeometryUpdate();

    platform::PrinterSettings printer_;
    int32_t pageHeight_ = 0;
    int32_t pageWidth_ = 0;
    int copies_ = 1;
    bool collate_ = true;
    PrtPages pages_;
    PrtFileOption file_;
    bool setupInJob_ = true;
    int scale_ = 100;
};

// A control for the default printer, or null when there is none to use.
std::unique_ptr<PrtControl> GetNewPrtControl();

// At start-up: no default printer yet. The print support starts loading in the background, so that
// the first new document, which asks for the default printer's paper, need not wait so long.
void PrtManagerInit();
// At exit: forgets the default printer.
void PrtManagerExit();
// The default printer is asked for once, and again after PrtDefaultStale.
const platform::PrinterSettings& PrtDefaultGet();
// The program became active again: the user may have changed the default printer meanwhile.
void PrtDefaultStale();
