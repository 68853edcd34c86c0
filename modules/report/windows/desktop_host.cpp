/*
 * Answers a running report's requests with dialogs, alerts, a progress box and the file system.
 * Questions asked by a form's checks go through CheckAlert, whose button ids are turned into a
 * CheckAnswer here. Failures come back as null, empty or false, and the caller decides what to
 * tell the user.
 */
#include "modules/report/windows/desktop_host.h"

#include "core/strings/resource_string.h"
#include "framework/dialogs/centred_dialog.h"
#include "framework/dialogs/message_box.h"
#include "framework/dialogs/progress_box.h"
#include "framework/windows/win_window.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/libraries_interface.h"
#include "resources/report/ids.h"

namespace report {
namespace {

// The framework would give Escape to the second button, which continues or changes the selection.
class CheckAlert : public WinWindow {
public:
    explicit CheckAlert(TskVornModule& module)
        : WinWindow(&module, nullptr, EWINLAYER::Modal, EWINNAVIGATE::NoDefaultButton) {}

    // The button that was pressed.
    int Run(int definitionId, std::string_view text) {
        // When the window cannot be created, the initial value of button_ stands, and the check
        // counts as cancelled.
        if (WINCREATERES(definitionId) != EWINWINDOW::Created) return button_;
        WINTITLESET("CHECK");
        CTLTITLESET(res::kCheckText, text);
        WinRunCentred(*this);
        return button_;
    }

    // Keys are sent through here as well, so each way of answering records its button before the
    // window goes.
    void WINCONTROL(int id, const ControlInfo& /*info*/) override {
        button_ = id;
        WinDestroy();
    }

    void WinKey(KeyPress key) override {
        if (key.code == kKeyEscape) WINCONTROL(res::kCheckCancel, {});
        // Enter presses the control that is in front, since the window has no default button.
        if (key.code == kKeyEnter) WINCONTROL(CTLFRONTGET(), {});
    }

private:
    int button_ = res::kCheckCancel;
};

}  // namespace

// Takes the progress box down however the run ended, including a cancelled one.
DesktopHost::~DesktopHost() { UTLPROGRESSCLOSE(); }

void DesktopHost::Alert(int message, std::string_view suffix) {
    // The suffix follows the message directly, so callers bring their own punctuation, as in ":
    // 1".
    MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, "Error!", "%s%s", STRRES(&module_, message),
             suffix);
}

void DesktopHost::ShowStage(int message) { UTLPROGRESSOPEN(STRRES(&module_, message)); }

void DesktopHost::ShowProgress(size_t done, size_t total) {
    UTLPROGRESSPERCENT(static_cast<int64_t>(done), static_cast<int64_t>(total));
}

int DesktopHost::Ask(int definitionId, std::string_view text, int standardMessage) {
    return CheckAlert(module_).Run(definitionId,
                                   text.empty() ? STRRES(&module_, standardMessage) : text);
}

CheckAnswer DesktopHost::AskAboutDesign(std::string_view text) {
    const int button = Ask(res::kCheckAlert, text, res::kWrongHierarchyMode);
    // Anything but the continue button cancels, including Escape and a window that could not be
    // opened.
    return button == res::kCheckContinue ? CheckAnswer::Continue : CheckAnswer::Cancel;
}

CheckAnswer DesktopHost::AskAboutObjects(std::string_view text, int standardMessage) {
    switch (Ask(res::kCheckSelectAlert, text, standardMessage)) {
        case res::kCheckSelect: return CheckAnswer::SelectAndCancel;
        case res::kCheckSelectContinue: return CheckAnswer::Continue;
        default: return CheckAnswer::Cancel;
    }
}

bool DesktopHost::ChooseReportFile(FilePath& path) {
    return path.FILEDIALOGSAVEAS("Enter Report File Name",
                                 "NetList Files;net;net;Text Files;txt;txt");
}

bool DesktopHost::AllowReportFile(int message, const FilePath& path) {
    // Any answer other than Yes refuses the file, and the writer then stops for the rest of the
    // run.
    return MSGALERT(EMSGICON::Question, EMSGBUTTON::YesNo, 2, "Report Generator", "%s\n\n%s\n\n%s",
                    STRRES(&module_, message), path.FILEDISPLAYGET(EFILEDISPLAY::WholePath),
                    STRRES(&module_, res::kWriteReportThere)) == MsgAnswer::Yes;
}

bool DesktopHost::IsOpenDocument(const FilePath& path) {
    // The callback answers false at a match, which ends the scan with false; hence the negation.
    // Designs without a file path are passed over.
    const bool designOpen = !SxmScanObjects(nullptr, ScanKind::Designs, {}, [&](Record& design) {
        const FilePath* file = SxmInfo(&design, info::kFilePath);
        return !(file && file->FILECOMPARE(path));
    });
    LibPartId library;
    // The conversion takes a pointer to a path it may change, so it gets a copy.
    FilePath libraryPath = path;
    return designOpen ||
           (BkvConvertLibDev(library, &libraryPath, nullptr, BkvConvert::PathToLibrary) &&
            static_cast<bool>(library));
}

bool DesktopHost::ChooseFormFile(FilePath& path) {
    return path.FILEDIALOGOPEN("Select Report Form", "Report Forms;rfm;rfm");
}

std::unique_ptr<platform::FileReplacement> DesktopHost::CreateReportFile(const FilePath& path) {
    auto file = std::make_unique<platform::FileReplacement>(path.FILESTRINGGET(), EFILEMODE::Text);
    // A file that could not be set up becomes null, on which the writer alerts and stops.
    return *file ? std::move(file) : nullptr;
}

std::optional<std::string> DesktopHost::ReadForm(const FilePath& path) {
    return platform::ReadWholeFile(path.FILESTRINGGET(), EFILEMODE::Text);
}

CircuitRec* DesktopHost::OpenDesign(const FilePath& path) {
    // When this gives null, the run's context is left with neither circuit nor design.
    return SxmOpenNamedDesign(&path, true);
}

// ReportRun has already made its contexts let go of the design when it calls this.
void DesktopHost::CloseDesign(CircuitRec& design) { SxmCloseDesign(design); }

}  // namespace report
