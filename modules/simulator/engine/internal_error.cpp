/*
 * Holds at most one internal error, the latest, until it is taken or shown.
 */
#include "modules/simulator/engine/internal_error.h"

#include <utility>

#include "framework/dialogs/message_box.h"

namespace simulator {
namespace {

Location pendingError = Location::None;
bool reportErrors = true;

}  // namespace

void RecordError(Location location) { pendingError = location; }

Location TakePendingError() { return std::exchange(pendingError, Location::None); }

void ReportPendingError() {
    // Taken even when reports are off, and before the box opens, so an error recorded meanwhile
    // waits for the next call.
    const Location location = TakePendingError();
    if (location == Location::None || !reportErrors) return;
    // After Cancel, nothing here turns reports on again.
    reportErrors = MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::OkCancel, 1, "Simulation Error",
                            "An internal error occurred in the simulator.  Location = %X.  Press "
                            "Cancel to ignore future errors.",
                            location) != MsgAnswer::Cancel;
}

}  // namespace simulator
