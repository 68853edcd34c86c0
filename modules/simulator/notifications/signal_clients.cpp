/*
 * Gives a watched net its own list of clients, made when the first attaches and dropped after the
 * last has gone, with the Watched flag kept in step. The list hangs in the net given, which must
 * therefore be the head.
 */
#include "modules/simulator/notifications/signal_clients.h"

#include <memory>

#include "core/util/scope_guard.h"
#include "modules/clients/simulator_interface.h"
#include "modules/simulator/engine/value_store.h"

namespace simulator {
namespace {

constexpr auto kSignalKey = static_cast<int32_t>(Kind::Signal);

// A list that is performing stays even when empty, because NOTPERFORM is still running in it;
// NotifySignalClients calls this again once that is over.
void DropListIfEmpty(AnySignal& net) {
    if (net.watchList && (net.watchList->performing || HasSignalClient(net, nullptr))) return;
    net.watchList.reset();
    SetFlag(net, SignalFlag::Watched, false);
}

}  // namespace

void AttachSignalClient(AnySignal& net, void* object, NotifyCallback callback, void* userData,
                        uint32_t mask) {
    if (!net.watchList) net.watchList = std::make_unique<TEvlNotify>();
    SetFlag(net, SignalFlag::Watched);
    net.watchList->NOTATTACH(object, kSignalKey, callback, userData, mask);
    // Takes the list away again if the attachment left no client in it.
    DropListIfEmpty(net);
}

void DetachSignalClient(AnySignal& net, void* object, NotifyCallback callback, void* userData,
                        uint32_t mask) {
    if (!net.watchList) return;
    net.watchList->NOTDETACH(object, kSignalKey, callback, userData, mask);
    DropListIfEmpty(net);
}

bool HasSignalClient(const AnySignal& net, void* object) {
    return net.watchList &&
           net.watchList->NOTEXISTS(object, kSignalKey, nullptr, nullptr, kAllEvents);
}

void NotifySignalClients(AnySignal& net, SimTime now) {
    if (net.watchList) {
        // Scoped to this block so that the flag is down before DropListIfEmpty below, which would
        // otherwise keep an empty list.
        const ScopedValue performing(net.watchList->performing, true);
        net.watchList->NOTPERFORM(nullptr, kSignalKey, mEvlNotSIGNAL, &now);
    }
    DropListIfEmpty(net);
}

}  // namespace simulator
