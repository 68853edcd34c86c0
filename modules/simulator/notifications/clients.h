// The clients that follow the simulation as a whole, and the device models of other modules.
#pragma once

#include <cstdint>

#include "core/containers/notify.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"

namespace simulator {

NotNotify& Clients();

void NotifyClients(void* object, Kind kind, uint32_t events, void* data);
// For the events of a circuit whose data is a time.
void NotifyTime(CircuitRec& circuit, uint32_t events, SimTime time);

}  // namespace simulator
