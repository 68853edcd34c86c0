/*
 * Keeps one shared list of clients, made at its first use, and passes simulation events to it.
 */
#include "modules/simulator/notifications/clients.h"

#include "modules/clients/circuit_record.h"

namespace simulator {

NotNotify& Clients() {
    static NotNotify clients;
    return clients;
}

void NotifyClients(void* object, Kind kind, uint32_t events, void* data) {
    Clients().NOTPERFORM(object, static_cast<int32_t>(kind), events, data);
}

// Clients receive a pointer to this call's own copy of the time, so they must not keep it.
void NotifyTime(CircuitRec& circuit, uint32_t events, SimTime time) {
    NotifyClients(&circuit, Kind::Circuit, events, &time);
}

}  // namespace simulator
