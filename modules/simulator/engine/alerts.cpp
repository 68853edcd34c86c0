/*
 * Shows one-button message boxes, and builds the reports of a caller's mistakes on the warning
 * box; each report returns normally, so the caller decides how to go on.
 */
#include "modules/simulator/engine/alerts.h"

#include "core/strings/resource_string.h"
#include "framework/dialogs/message_box.h"

namespace simulator {

std::string EvlResString(int id) { return STRRES(theModule, id); }

void Inform(std::string_view title, std::string_view text) {
    MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 1, title, text);
}

void Warn(std::string_view title, std::string_view text) {
    MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, title, text);
}

// Tests only the pointer's own value and reads nothing through it, so a stale pointer that is not
// null gives false without an alert.
bool EvlCheckNull(const void* argument) {
    if (argument) return false;
    Warn("Null Value",
         "An unexpected null value was passed as an argument to a simulator function");
    return true;
}

void EvlBadObjectType(Kind kind) {
    Warn("Unexpected Object Type",
         StrFormat("Vorn Error: An unexpected object type (%d) was was unsed.", kind));
}

void EvlBadOperand(Kind kind) {
    Warn("Unexpected Operand",
         StrFormat("Vorn Error: An operand for object type (%d) was in error.", kind));
}

}  // namespace simulator
