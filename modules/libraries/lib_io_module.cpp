/*
 * Runs the life of the library module, from start to quitting. TSKINIT3 creates the palette, opens
 * the libraries named in the settings and then announces them; TSKQUITDO writes the indexes back
 * and lets the palette go. The constructor and destructor set and clear the pointer that
 * ThisModule hands out, so other code gets null outside that span.
 */
#include "modules/libraries/lib_io_module.h"

#include "core/settings/settings.h"
#include "core/strings/ascii.h"
#include "framework/dialogs/message_box.h"
#include "framework/dialogs/progress_box.h"
#include "modules/clients/drawing_link.h"
#include "modules/libraries/services/errors.h"
#include "modules/libraries/services/notifications.h"
#include "modules/libraries/services/open_libraries.h"
#include "modules/libraries/windows/parts_palette.h"
#include "resources/libraries/ids.h"

namespace libraries {
namespace {

LibIOModule* theModule = nullptr;

void Complain(std::string_view title, std::string_view format, std::string_view name) {
    MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 0, title, format, name);
}

bool OpenWithProgress(const FilePath& file) {
    UTLPROGRESSOPEN("Opening Library '%s'.", file.FILEDISPLAYGET(EFILEDISPLAY::NameOnly));
    // Clears the last failure, so that LastErrors speaks of this file and not of one tried before
    // it.
    BeginTask(res::kTaskOpenLibrary);
    return OpenLibrary(file) != nullptr;
}

void OpenFolder(const DirPath& folder) {
    if (!folder.DIREXISTS()) {
        return Complain("Invalid Directory",
                        "LibraryFolder: The directory argument '%s' is not valid.",
                        folder.DIRDISPLAYGET());
    }
    // A file that fails is reported and the loop goes on with the next.
    for (const FilePath& file : folder.Files("*", "clf")) {
        if (OpenWithProgress(file)) continue;
        Complain("Can't Open Library", "LibraryFolder: The library '%s' could not be opened.",
                 file.FILEDISPLAYGET(EFILEDISPLAY::NameOnly));
    }
}

void OpenNamed(const DirPath& base, std::string_view name) {
    FilePath file;
    file.FILEDIRSET(base);
    if (file.FILESTRINGSET(name) && OpenWithProgress(file)) return;
    Complain("Can't Open Library", "Library: The library '%s' could not be opened.", name);
}

// A relative name starts from the program's own folder.
DirPath FolderNamed(std::string_view name) {
    DirPath folder;
    folder.DIRINITEXECUTABLE();
    folder.DIRSTRINGSET(name);
    return folder;
}

void OpenLibrariesOfSettings() {
    // Keeps Fail from showing its alert, since Complain already names each library that does not
    // open.
    SetAlertsOn(false);
    DirPath base = FolderNamed({});
    // Lines take effect in their order. With Library a, Folder x, Library b, the first is looked
    // for in the program's folder and the second in x. LibraryFolder neither uses nor changes the
    // base.
    for (int n = 0; const auto line = INIGETLINE(EINIFILE::Main, "Libraries", n); ++n) {
        if (EqualIgnoringCase(line->key, "LibraryFolder")) {
            OpenFolder(FolderNamed(line->value));
        } else if (EqualIgnoringCase(line->key, "Library")) {
            OpenNamed(base, line->value);
        } else if (EqualIgnoringCase(line->key, "Folder")) {
            base = FolderNamed(line->value);
        }
    }
    SetAlertsOn(true);
}

}  // namespace

TskVornModule* ThisModule() { return theModule; }

LibIOModule::LibIOModule() : TskVornModule("LibIO", {.awaken = true, .userVisible = true}) {
    theModule = this;
}

LibIOModule::~LibIOModule() { theModule = nullptr; }

int LibIOModule::TSKINIT2() { return SXMAVAILABLE(); }

int LibIOModule::TSKINIT3() {
    // The palette comes before the libraries because opening one also shows it there.
    palette_ = std::make_unique<TPartsWin>();
    if (!palette_->Create()) return false;
    OpenLibrariesOfSettings();
    // Each library opened above was shown in turn; this goes back to the first, or passes null
    // when none is open.
    palette_->ShowLibrary(LibraryAt(0));
    // Once more, for modules that have subscribed only in this phase.
    for (int position = 0; const LibRecord* library = LibraryAt(position); ++position) {
        NotifyLibrary(kBkvLibraryOpened, library->Id());
    }
    return true;
}

void LibIOModule::TSKWAKEUP() {
    palette_->ShowPalette();
    palette_->WINSHOWSTATE(EWINSHOW::Normal);
}

void LibIOModule::TSKQUITDO() {
    BeginTask(res::kTaskCloseLibrary);
    UpdateAllIndexes();
    // The position has to be saved while the palette still exists.
    palette_->SavePosition();
    palette_.reset();
}

}  // namespace libraries
