/*
 * Runs the modal dialog in which a form file is chosen, its notes are read and the report is
 * started. DONLXDLG fills the window, runs it and returns generate_, which WINCONTROL sets as it
 * closes the window. Clicks come to WINCONTROL directly, and WinKey turns Enter and Escape into
 * the same calls, so both take one path. The path in formFile_ belongs to the caller and changes
 * as soon as a file is chosen, even if the user then leaves.
 */
#include "modules/report/windows/form_file_dialog.h"

#include "framework/dialogs/alt_alert.h"
#include "framework/dialogs/centred_dialog.h"
#include "modules/report/form/form_reader.h"
#include "resources/report/ids.h"

namespace report {
namespace {

class TNlxNotes : public AltAlert {
public:
    using AltAlert::AltAlert;

    void Show(std::string_view notes) {
        if (!ALTCREATE(res::kNotesDialog)) return;
        TXTFONTSET(res::kNotesText, {.face = "Courier", .size = 12});
        TXTVSCROLLBARSET(res::kNotesText, true);
        TXTADD(res::kNotesText, notes);
        ALTWAIT();
    }
};

}  // namespace

// A window that can't be created gives the same answer as leaving the dialog: false. ShowFormFile
// runs before the window does, so a form remembered by the caller is offered at once.
bool TNlxDlgMain::DONLXDLG(std::string_view designName) {
    if (WINCREATERES(res::kFormFileDialog) != EWINWINDOW::Created) return false;
    CTLTITLESET(res::kFormDesignName, designName);
    ShowFormFile();
    WinRunCentred(*this);
    return generate_;
}

// A path that names no existing file leaves the name, the buttons and the focus as they were.
void TNlxDlgMain::ShowFormFile() {
    if (!formFile_.FILEEXISTS()) return;
    CTLTITLESET(res::kFormFileName, formFile_.FILEDISPLAYGET(EFILEDISPLAY::NameOnly));
    CTLENABLE(res::kFormNotes);
    CTLENABLE(res::kFormGenerate);
    // With a form chosen, running it is the next step, and Enter presses the button in focus.
    CTLFRONTSET(res::kFormGenerate);
}

void TNlxDlgMain::WINCONTROL(int id, const ControlInfo& /*info*/) {
    if (id == res::kFormSelect) {
        if (host_.ChooseFormFile(formFile_)) ShowFormFile();
    } else if (id == res::kFormNotes) {
        ShowNotes();
    } else {
        // Each control other than Select and Notes closes the window, so a new control needs a
        // branch of its own above.
        generate_ = id == res::kFormGenerate;
        WinDestroy();
    }
}

// By the order of the ids, the framework would give these keys to the first two buttons.
void TNlxDlgMain::WinKey(KeyPress key) {
    if (key.code == kKeyEscape) WINCONTROL(res::kFormExit, {});
    if (key.code != kKeyEnter) return;
    const int focus = CTLFRONTGET();
    if (CTLTYPE(focus) == E_WIN_TYPE::PushButton) return WINCONTROL(focus, {});
    // With the focus on something other than a push button, Enter generates if a form is ready and
    // otherwise asks for one.
    WINCONTROL(CTLISENABLED(res::kFormGenerate) ? res::kFormGenerate : res::kFormSelect, {});
}

// Asks the host for the form at each press instead of keeping its text, and tells a form that
// can't be read from one without notes.
void TNlxDlgMain::ShowNotes() {
    const auto form = host_.ReadForm(formFile_);
    if (!form) return host_.Alert(res::kFormNotFound);
    const auto notes = NotesOf(FormReader(*form));
    if (!notes) return host_.Alert(res::kNoNotes);
    TNlxNotes(WINMODULE()).Show(*notes);
}

}  // namespace report
