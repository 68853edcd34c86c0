/*
 * Puts the platform's choosers for fonts and printers in front of the program's own records. Each
 * function copies the record into the platform's form, lets the user change that copy, and writes
 * it back only when the chooser accepts. A print job first needs a usable printer, so it may pass
 * through the set-up dialog.
 */
#include "framework/dialogs/common_dialogs.h"

#include "core/settings/settings.h"
#include "framework/dialogs/font_dialog.h"
#include "framework/drawing/font.h"
#include "framework/printing/print_control.h"
#include "framework/windows/layers.h"
#include "platform/choosers.h"
#include "platform/printer.h"

namespace {

platform::PrintOptions OptionsOf(const PrtControl& control) {
    const PrtPages pages = control.PRTPAGEGET();
    // The chooser knows a single number of copies, so the two counts are multiplied: 2 of the
    // document with 3 of each page show as 6. Store hands the answer back as one number.
    return {.copies = control.PRTDOCCOPIESGET() * control.PRTPAGECOPIESGET(),
            .collate = control.PRTCOLLATEGET(),
            .allPages = pages.all,
            .firstPage = pages.first,
            .lastPage = pages.last,
            .lowestPage = pages.lowest,
            .highestPage = pages.highest,
            .offerFile = control.PRTFILEGET().offered,
            .toFile = control.PRTFILEGET().chosen,
            .allowSetup = control.IsSetupInJobAllowed()};
}

void Store(const platform::PrintOptions& options, PrtControl& control) {
    control.PRTCOPIESSET(options.copies);
    control.PRTCOLLATESET(options.collate);
    control.PRTPAGESET({options.allPages, options.firstPage, options.lastPage, options.lowestPage,
                        options.highestPage});
    control.PRTFILESET(options.offerFile, options.toFile);
}

}  // namespace

bool DLGFONT(WinFont& font) {
    if (!INIGETBOOLEAN(EINIFILE::Main, "System", "NativeFontDialog", true))
        return RunFontDialog(font);

    // Made only for the desktop's chooser and held until the function returns. The program's own
    // dialog, above, runs its own modal wait.
    const WinNativeDialog modal;
    const std::optional<platform::FontSpec> choice =
        platform::ChooseFont({.face = font.face,
                              .points = font.size,
                              .bold = font.style.Has(FontStyle::Bold),
                              .italic = font.style.Has(FontStyle::Italic)});
    if (!choice) return false;
    font.face = choice->face.substr(0, kMaxFontFaceLength);
    font.size = choice->points;
    // Emptied first, so that only bold and italic as chosen remain; other style flags do not
    // survive the dialog.
    font.style = {};
    font.style.Set(FontStyle::Bold, choice->bold);
    font.style.Set(FontStyle::Italic, choice->italic);
    return true;
}

bool DLGPRTSETUP(PrtControl& control) {
    control.PrtValidate();
    const WinNativeDialog modal;
    // A copy, so cancelling leaves the printer in the record as it was.
    platform::PrinterSettings printer = control.Printer();
    if (!platform::ChoosePrinterSetup(printer)) return false;
    control.SetPrinter(printer);
    return true;
}

bool DLGPRTJOB(PrtControl& control) {
    // A usable printer skips the set-up. If it is not usable and the set-up is cancelled, the job
    // dialog does not appear at all.
    if (!DLGPRTVALIDATE(control) && !DLGPRTSETUP(control)) return false;
    const WinNativeDialog modal;
    platform::PrinterSettings printer = control.Printer();
    platform::PrintOptions options = OptionsOf(control);
    if (!platform::ChoosePrintOptions(printer, options)) return false;
    control.SetPrinter(printer);
    Store(options, control);
    return true;
}

bool DLGPRTVALIDATE(const PrtControl& control) { return platform::IsUsable(control.Printer()); }
