/*
 * Holds the current task and the last failure for the whole module. A caller names its task with
 * BeginTask and runs its work through Attempt, which turns a thrown LibFailure into a false answer
 * by way of Fail. Fail stores the failure for LastErrors and, if allowed, shows it under the name
 * of the task. The state is shared, so a nested BeginTask replaces the outer task and forgets its
 * failure.
 */
#include "modules/libraries/services/errors.h"

#include <cstring>

#include "core/strings/format.h"
#include "core/strings/resource_string.h"
#include "framework/dialogs/alt_alert.h"
#include "framework/dialogs/message_box.h"
#include "modules/libraries/lib_io_module.h"
#include "modules/libraries/store/lib_record.h"
#include "resources/libraries/ids.h"

namespace libraries {
namespace {

int currentTask = 0;
LibFailure lastFailure;
bool alertsOn = true;

void ShowAlert(const LibFailure& failure) {
    // The values of the error and location enums used here serve directly as ids of string
    // resources, so renumbering them changes which text appears.
    const auto text = [](auto id) { return STRRES(ThisModule(), static_cast<int>(id)); };
    AltAlert alert(ThisModule());
    // Without the window the user sees nothing, but the failure has already been stored by Fail.
    if (!alert.ALTCREATE(res::kErrorAlert)) return;
    alert.ALTMODIFY(res::kErrorTask, text(currentTask));
    alert.ALTMODIFY(res::kErrorText, text(failure.error));
    // A system error of zero means there is none, and the line is left blank instead of showing
    // the text for code 0.
    alert.ALTMODIFY(res::kErrorSystem,
                    failure.systemError ? std::strerror(failure.systemError) : "");
    alert.ALTMODIFY(res::kErrorChannel, text(failure.fileError));
    alert.ALTMODIFY(res::kErrorLocation, "0x%lX", failure.location);
    alert.ALTWAIT();
}

}  // namespace

void BeginTask(int task) {
    currentTask = task;
    lastFailure = {};
}

void SetAlertsOn(bool on) { alertsOn = on; }

BkvErrors LastErrors() {
    return {static_cast<int>(lastFailure.error), static_cast<int>(lastFailure.fileError),
            lastFailure.systemError};
}

bool Fail(const LibFailure& failure) {
    // Stored before the alert is considered, so LastErrors also knows of cancelled and silent
    // failures.
    lastFailure = failure;
    if (alertsOn && failure.error != LibError::Cancelled) ShowAlert(failure);
    return false;
}

std::string HeldElsewhereLine(std::string_view displayName) {
    return StrFormat(
        "The library '%s' is open for changes in another copy of Quindarvel, so it is read only "
        "here.",
        displayName);
}

std::string ChangedOnDiskLine(std::string_view displayName) {
    return StrFormat(
        "The library '%s' was changed on disk by another program after it was opened here, so "
        "nothing was written into it. Close it and open it again to use the file as it is now, or "
        "save your parts into another library.",
        displayName);
}

// Only the two exception types below are caught; others pass through to the caller.
bool Attempt(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const LibFailure& failure) {
        return Fail(failure);
    } catch (const ReadOnlyLibrary& library) {
        // Tested first, so a library that is both changed on disk and held elsewhere is reported
        // as changed.
        if (library.changedOnDisk) {
            MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, "Changed on Disk", "Aborted:  %s",
                     ChangedOnDiskLine(library.displayName));
            return false;
        }
        if (library.heldElsewhere) {
            MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, "Read Only", "Aborted:  %s",
                     HeldElsewhereLine(library.displayName));
            return false;
        }
        MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, "Read Only",
                 "Aborted:  Attempted to open the library '%s' for writing. It is READ ONLY.",
                 library.displayName);
        return false;
    }
}

}  // namespace libraries
