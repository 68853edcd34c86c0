/*
 * Keeps one default printer for the whole program and works out how much of a drawing fits a page
 * of a control's printer. PrtDefaultGet fills the cache on first use; PrtManagerInit,
 * PrtManagerExit and PrtDefaultStale empty it, which ends the reference it gave out. A control
 * holds its own copy of the settings, so emptying the cache does not change it.
 */
#include "framework/printing/print_control.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/util/geometry.h"
#include "framework/dialogs/common_dialogs.h"

namespace {

constexpr int kFullScale = 100;

std::optional<platform::PrinterSettings> defaultPrinter;

}  // namespace

void PrtManagerInit() {
    defaultPrinter.reset();
    platform::PreparePrinters();
}

void PrtManagerExit() {
    platform::FinishPreparingPrinters();
    defaultPrinter.reset();
}

const platform::PrinterSettings& PrtDefaultGet() {
    if (!defaultPrinter) defaultPrinter = platform::DefaultPrinter();
    return *defaultPrinter;
}

void PrtDefaultStale() { defaultPrinter.reset(); }

std::unique_ptr<PrtControl> GetNewPrtControl() {
    auto control = std::make_unique<PrtControl>();
    return control->PrtIsAvailable() ? std::move(control) : nullptr;
}

PrtControl::PrtControl() { SetPrinter(PrtDefaultGet()); }

bool PrtControl::PRTDLGSETUP() { return DLGPRTSETUP(*this); }

bool PrtControl::PRTDLGJOB() { return DLGPRTJOB(*this); }

void PrtControl::PRTSCALESET(int percent) {
    scale_ = std::clamp(percent, PRTSCALEMINGET(), PRTSCALEMAXGET());
    PrtGeometryUpdate();
}

void PrtControl::SetPrinter(const platform::PrinterSettings& printer) {
    printer_ = printer;
    PrtGeometryUpdate();
}

bool PrtControl::PrtValidate() {
    const bool valid = DLGPRTVALIDATE(*this);
    // Set again even when valid, because PRTRECORDSET changes the printer and the scale without
    // working out the geometry.
    SetPrinter(valid ? printer_ : PrtDefaultGet());
    return valid;
}

void PrtControl::PrtGeometryUpdate() {
    // Pages are drawn at a zoom of half the scale over 50, so an odd scale counts as the one below.
    const int64_t evenScale = scale_ / 2 * 2;
    // At scale 51, evenScale is 50, so an inch of paper takes two inches of drawing. A negative
    // size counts as 0, which makes PrtIsAvailable false.
    const auto logical = [&](int64_t dots) {
        return static_cast<int32_t>(std::max<int64_t>(dots, 0) * kUnitsPerInch * kFullScale /
                                    (platform::kPrinterDotsPerInch * evenScale));
    };
    const platform::Size dots = platform::PrintableSize(printer_);
    pageHeight_ = logical(dots.height);
    pageWidth_ = logical(dots.width);
}
