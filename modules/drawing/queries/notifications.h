// Tells the module's clients what happens to its objects. Callbacks run at once. After a DISPOSE
// nothing stays registered for the object. The int results are what a callback put in the message.
#pragma once

#include <cstdint>

#include "modules/clients/circuit_notifications.h"

namespace drawing {

// The argument is nearly always the circuit. MERGE names the second signal as `other`.
int SxmNotify(uint32_t events, Kind kind, Record* object, Record* argument,
              Record* other = nullptr);
// For keys that are no records: a page number, or a timing record.
int SxmNotifyObject(uint32_t events, Kind kind, void* key, SxmNotifyMsg& message);
// SELECT for a page.
void SxmNotifyPage(uint32_t events, int page, CircuitRec* circuit);
// To the clients of the device, then of its type, then of its function.
int SxmNotifyDevice(uint32_t events, AnyDevice& device, Record* argument);
bool SxmNotifyWanted(uint32_t events, AnyDevice& device);
int SxmNotifyChange(CircuitRec& circuit, ChangeLevel level);

void DetachCircuitNotifies(CircuitRec& circuit);

}  // namespace drawing
