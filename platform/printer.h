// Printers, their dialogs and print jobs. There is always a printer: one that writes PDF files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace platform {

class Surface;

constexpr int kPrinterDotsPerInch = 300;

struct PrinterSettings {
    std::string name{};  // Empty for the PDF printer.
    Size paper{};        // Upright, in points.
    bool landscape = false;
    friend bool operator==(const PrinterSettings&, const PrinterSettings&) = default;
};

// Starts loading the system's print support on the thread that opens libraries in the background
// (PreloadLibraries), which takes a while, so that the first question about the default printer
// is quick. DefaultPrinter waits for the load, and for what was asked of that thread before it.
void PreparePrinters();
// Waits for the load, if one is under way.
void FinishPreparingPrinters();

PrinterSettings DefaultPrinter();
// Whether the printer exists now and the paper has a sensible size.
bool IsUsable(const PrinterSettings& settings);
// The part of a sheet that is printed on, in dots.
Size PrintableSize(const PrinterSettings& settings);

struct PrintOptions {
    int copies = 1;
    bool collate = true;
    bool allPages = true;
    int firstPage = 1;
    int lastPage = 1;
    int lowestPage = 1;
    int highestPage = 1;
    bool offerFile = false;
    bool toFile = false;
    bool allowSetup = true;
};

// Both are modal, and change their arguments only when they return true.
bool ChoosePrinterSetup(PrinterSettings& settings);
bool ChoosePrintOptions(PrinterSettings& settings, PrintOptions& options);

// Prints each page once; copies are the caller's work.
class PrintJob {
public:
    // For the PDF printer, or `toFile`, it asks where to write, starting in `folder` (empty: the
    // folder last used). Null on cancel or failure.
    static std::unique_ptr<PrintJob> Start(const PrinterSettings& settings, std::string_view title,
                                           bool toFile, std::string_view folder = {});
    // A job that was not finished is dropped.
    virtual ~PrintJob() = default;

    // Valid as long as the job. Texts can be measured on it before the first page.
    virtual Surface& Canvas() = 0;
    virtual bool StartPage() = 0;
    // Hands the pages over; false when that fails.
    virtual bool Finish() = 0;
};

}  // namespace platform
