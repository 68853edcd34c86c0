/*
 * Lists the open libraries with the given one preselected, then closes those the user picks. A
 * single click in the list only keeps the Close button in step with the selection. A double click
 * or the button closes the selected libraries and ends the dialog, while Cancel just ends it.
 */
#include "modules/libraries/windows/close_dialog.h"

#include "framework/dialogs/centred_dialog.h"
#include "modules/libraries/services/errors.h"
#include "modules/libraries/services/open_libraries.h"
#include "resources/libraries/ids.h"

namespace libraries {

void TCloseDialog::Run(const LibRecord* selected) {
    if (!Create(res::kCloseDialog)) return;
    CtlListAdd(res::kCloseList, kListEnd, OpenLibraryNames());
    if (selected) CTLLISTITEMSELECTEDSET(res::kCloseList, PositionOfLibrary(selected));
    CtlEnabledSet(res::kCloseButton, selected != nullptr);
    WinRunCentred(*this);
}

void TCloseDialog::WINCONTROL(int id, const ControlInfo& info) {
    if (id == res::kCloseList && !info.doubleClick) {
        return CtlEnabledSet(res::kCloseButton, CTLLISTSELECTEDCOUNT(id) > 0);
    }
    if (id != res::kCloseCancel) CloseSelected();
    WINMODALEXIT();
}

void TCloseDialog::CloseSelected() {
    BeginTask(res::kTaskCloseLibrary);
    std::vector<LibPartId> selected;
    // Ids are gathered before anything is closed, since closing a library may shift the positions
    // of those after it. An id that no longer finds a library is skipped.
    for (int position = 0; const LibRecord* library = LibraryAt(position); ++position) {
        if (CTLLISTITEMISSELECTED(res::kCloseList, position)) selected.push_back(library->Id());
    }
    for (const LibPartId id : selected) {
        if (LibRecord* library = FindLibrary(id)) CloseLibrary(*library);
    }
}

}  // namespace libraries
