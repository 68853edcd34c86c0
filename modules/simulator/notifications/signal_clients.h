// The clients of single nets. A net has a list, and its Watched flag, only while it has any.
#pragma once

#include <cstdint>

#include "core/containers/notify.h"
#include "modules/clients/signal_records.h"

namespace simulator {

inline constexpr uint32_t kAllEvents = UINT32_MAX;

// Hangs in the head of the net.
class TEvlNotify : public NotNotify {
public:
    bool performing = false;  // The list must outlast a callback that detaches its last client.
};

// `object` is what the callback is given, and what tells the clients of one net apart: the signal
// that the client named, or a trigger.
void AttachSignalClient(AnySignal& net, void* object, NotifyCallback callback, void* userData,
                        uint32_t mask);
// A null callback or user data matches any.
void DetachSignalClient(AnySignal& net, void* object, NotifyCallback callback, void* userData,
                        uint32_t mask);
bool HasSignalClient(const AnySignal& net, void* object);

void NotifySignalClients(AnySignal& net, SimTime now);

}  // namespace simulator
