// The registry behind the notifications that modules send each other. A client subscribes to some
// events of an object of a kind; a null object or a kind of 0 stands for any.
#pragma once

#include <cstdint>
#include <memory>

// `events` are those performed that the subscription asked for. Answering false unsubscribes.
using NotifyCallback = bool (*)(void* object, int32_t kind, void* userData, uint32_t events,
                                void* data);

bool NOTINIT();
void NOTEXIT();

// Callbacks may attach, detach and perform at will, but must not destroy the registry.
class NotNotify {
public:
    NotNotify();
    ~NotNotify();
    NotNotify(const NotNotify&) = delete;
    NotNotify& operator=(const NotNotify&) = delete;

    // Attaching the same callback and user data again merges the masks. False for an empty mask.
    bool NOTATTACH(void* object, int32_t kind, NotifyCallback callback, void* userData,
                   uint32_t mask);
    // Null or 0, on either side, matches anything.
    bool NOTEXISTS(void* object, int32_t kind, NotifyCallback callback, void* userData,
                   uint32_t mask) const;
    // Object and kind must be those of the subscription; a null callback or user data matches any.
    void NOTDETACH(void* object, int32_t kind, NotifyCallback callback, void* userData,
                   uint32_t mask);
    // Calls the subscribers, grouped by object and kind, each in the order of attaching.
    void NOTPERFORM(void* object, int32_t kind, uint32_t events, void* data);

private:
    struct Sources;
    std::unique_ptr<Sources> sources_;
};
