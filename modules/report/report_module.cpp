/*
 * Each wake-up takes the current circuit, lets the user pick a built-in form or a form file, and
 * hands the form's text to a ReportRun. Cancelling leaves no form, so nothing runs and no problem
 * is shown. What the run returns ends in a single alert. The paths live in the module, so a form
 * file chosen for one run is offered again at the next.
 */
#include "modules/report/report_module.h"

#include "core/settings/settings.h"
#include "framework/dialogs/message_box.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/windows/desktop_host.h"
#include "modules/report/windows/form_file_dialog.h"
#include "modules/report/windows/generator_dialog.h"
#include "resources/report/ids.h"

namespace report {
namespace {

// In the start-in directory or else in the program's folder; without a name when it is in neither.
FilePath DefaultFormFile() {
    const std::string name =
        INIGETSTRING(EINIFILE::Main, "Report", "DefaultFormFile", "VavODI_D.IRU");
    FilePath file(name);
    if (file.FILEEXISTS()) return file;
    file.FILEDIRGET().DIRINITEXECUTABLE();
    return file.FILESTRINGSET(name) && file.FILEEXISTS() ? file : FilePath();
}

}  // namespace

int ReportModule::TSKINIT2() { return SXMAVAILABLE(); }

void ReportModule::TSKWAKEUP() {
    CircuitRec* circuit = SxmInfo(nullptr, info::kCircuit);
    if (!circuit) return DesktopHost(*this).Alert(res::kNoCircuit, {});
    ShowProblems(Generate(*circuit));
}

Problems ReportModule::Generate(CircuitRec& circuit) {
    // Declared before the run, which keeps a reference to it, and so destroyed after it.
    DesktopHost host(*this);
    ReportRun run(host, paths_, circuit);
    TQXReportDialog dialog(*this);
    std::optional<std::string> form;
    switch (dialog.Run()) {
        case TQXReportDialog::Outcome::BuiltIn:
            form = PrepareBuiltInForm(dialog.Choice(), run.Context());
            break;
        case TQXReportDialog::Outcome::FormFile: form = AskForFormFile(host, circuit); break;
        case TQXReportDialog::Outcome::Cancelled: break;
    }
    return form ? run.Run(std::move(*form)) : Problems();
}

std::optional<std::string> ReportModule::AskForFormFile(ReportHost& host, CircuitRec& circuit) {
    const FilePath* design = SxmInfo(circuit.design, info::kFilePath);
    if (design) paths_.workingFolder = design->FILEDIRGET();
    // An untitled design has a name, but no folder of its own yet.
    const bool saved = design && design->FILEEXISTS();
    // Reset each time, so that an untitled design does not inherit the folder of an earlier one.
    // Without a folder, the writer counts each target as outside.
    paths_.reportFolder = saved ? std::optional(design->FILEDIRGET()) : std::nullopt;
    FilePath& file = paths_.formFile;
    if (file.FILENULLGET()) file = DefaultFormFile();
    // A remembered form that has since disappeared is cleared before the dialog sees it.
    if (!file.FILEEXISTS()) file.FILENULLSET();

    if (!TNlxDlgMain(*this, host, file).DONLXDLG(NameOf(&circuit))) return std::nullopt;
    if (!file.FILEEXISTS() && !host.ChooseFormFile(file)) return std::nullopt;
    std::optional<std::string> form = host.ReadForm(file);
    if (!form) host.Alert(res::kFormNotFound);
    return form;
}

void ReportModule::ShowProblems(const Problems& problems) {
    // A fatal problem hides a warning, though both share one message. A separator that was not
    // restored (804) sets no message, so alone it shows the unspecific text with code = 324.
    const bool fatal = problems.fatal != Problem::None;
    if (!fatal && problems.warning == Problem::None) return;
    MSGALERT(fatal ? EMSGICON::Stop : EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Report Generator",
             "%r \n\n code = %x", this,
             problems.message ? problems.message : res::kUnspecificProblem,
             fatal ? problems.fatal : problems.warning);
}

}  // namespace report
