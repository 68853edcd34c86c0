#include "core/containers/notify.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

namespace {

// Sources and subscriptions are numbered in the order they are made. A walk remembers a number
// instead of a place, so nothing that a callback removes can leave it stranded.
using Serial = uint64_t;
constexpr Serial kNone = std::numeric_limits<Serial>::max();

struct Subscription {
    NotifyCallback callback = nullptr;
    void* userData = nullptr;
    uint32_t mask = 0;
};

struct Source {
    void* object = nullptr;
    int32_t kind = 0;
    std::map<Serial, Subscription> subscriptions;
};

template <typename Key>
bool Matches(Key a, Key b) {
    return a == b || a == Key{} || b == Key{};
}

bool Matches(const Subscription& subscription, NotifyCallback callback, void* userData) {
    return Matches(subscription.callback, callback) && Matches(subscription.userData, userData);
}

}  // namespace

struct NotNotify::Sources {
    std::map<Serial, Source> all;
    std::unordered_map<void*, std::set<Serial>> byObject;
    Serial lastSerial = 0;

    Source* Find(Serial serial) {
        const auto entry = all.find(serial);
        return entry == all.end() ? nullptr : &entry->second;
    }

    // The first source of exactly this object, from a number on, whose kind is accepted.
    Serial FirstOf(void* object, Serial from, const auto& acceptsKind) const {
        const auto entry = byObject.find(object);
        if (entry == byObject.end()) return kNone;
        const std::set<Serial>& serials = entry->second;
        const auto found = std::find_if(serials.lower_bound(from), serials.end(),
                                        [&](Serial s) { return acceptsKind(all.at(s).kind); });
        return found == serials.end() ? kNone : *found;
    }

    Serial Exactly(void* object, int32_t kind) const {
        return FirstOf(object, 0, [&](int32_t other) { return other == kind; });
    }

    Serial FirstMatching(void* object, int32_t kind, Serial from) const {
        const auto acceptsKind = [&](int32_t other) { return Matches(other, kind); };
        if (object) {
            return std::min(FirstOf(object, from, acceptsKind),
                            FirstOf(nullptr, from, acceptsKind));
        }
        const auto found = std::find_if(all.lower_bound(from), all.end(),
                                        [&](const auto& e) { return acceptsKind(e.second.kind); });
        return found == all.end() ? kNone : found->first;
    }

    Serial Add(void* object, int32_t kind) {
        all[++lastSerial] = {object, kind};
        byObject[object].insert(lastSerial);
        return lastSerial;
    }

    void RemoveIfUnused(Serial serial) {
        const Source& source = all.at(serial);
        if (!source.subscriptions.empty()) return;
        std::set<Serial>& siblings = byObject[source.object];
        siblings.erase(serial);
        if (siblings.empty()) byObject.erase(source.object);
        all.erase(serial);
    }

    // What is attached while the last subscription is being called waits for the next notification.
    void CallSubscribers(Serial serial, void* object, int32_t kind, uint32_t events, void* data) {
        for (Serial from = 0; from != kNone;) {
            Source* source = Find(serial);
            if (!source) return;
            auto entry = source->subscriptions.lower_bound(from);
            if (entry == source->subscriptions.end()) return;
            const auto [called, subscription] = *entry;
            from = ++entry == source->subscriptions.end() ? kNone : entry->first;

            const uint32_t wanted = subscription.mask & events;
            if (wanted == 0) continue;
            const bool stays = subscription.callback(source->object ? source->object : object,
                                                     source->kind ? source->kind : kind,
                                                     subscription.userData, wanted, data);
            if (stays) continue;
            source = Find(serial);  // The callback may have taken the source away.
            if (!source) return;
            source->subscriptions.erase(called);
            RemoveIfUnused(serial);
        }
    }
};

bool NOTINIT() { return true; }

void NOTEXIT() {}

NotNotify::NotNotify() : sources_(std::make_unique<Sources>()) {}

NotNotify::~NotNotify() = default;

bool NotNotify::NOTATTACH(void* object, int32_t kind, NotifyCallback callback, void* userData,
                          uint32_t mask) {
    if (mask == 0 || !callback) return false;
    Serial serial = sources_->Exactly(object, kind);
    if (serial == kNone) serial = sources_->Add(object, kind);

    auto& subscriptions = sources_->Find(serial)->subscriptions;
    for (auto& [number, subscription] : subscriptions) {
        if (subscription.callback == callback && subscription.userData == userData) {
            subscription.mask |= mask;
            return true;
        }
    }
    subscriptions[++sources_->lastSerial] = {callback, userData, mask};
    return true;
}

bool NotNotify::NOTEXISTS(void* object, int32_t kind, NotifyCallback callback, void* userData,
                          uint32_t mask) const {
    for (Serial s = 0; (s = sources_->FirstMatching(object, kind, s)) != kNone; ++s) {
        for (const auto& [number, subscription] : sources_->Find(s)->subscriptions) {
            if (Matches(subscription, callback, userData) && (subscription.mask & mask))
                return true;
        }
    }
    return false;
}

void NotNotify::NOTDETACH(void* object, int32_t kind, NotifyCallback callback, void* userData,
                          uint32_t mask) {
    const Serial serial = sources_->Exactly(object, kind);
    if (serial == kNone) return;
    auto& subscriptions = sources_->Find(serial)->subscriptions;
    for (auto& [number, subscription] : subscriptions) {
        if (Matches(subscription, callback, userData)) subscription.mask &= ~mask;
    }
    std::erase_if(subscriptions, [](const auto& entry) { return entry.second.mask == 0; });
    sources_->RemoveIfUnused(serial);
}

void NotNotify::NOTPERFORM(void* object, int32_t kind, uint32_t events, void* data) {
    for (Serial serial = sources_->FirstMatching(object, kind, 0); serial != kNone;) {
        const Serial next = sources_->FirstMatching(object, kind, serial + 1);
        sources_->CallSubscribers(serial, object, kind, events, data);
        serial = next;
    }
}
