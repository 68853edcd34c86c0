// The arrays in which a wired circuit keeps what its steps change of its nets, devices and pins,
// one entry for each record, in the order of the wiring. A step reaches an entry by its index;
// everyone else reaches it through the record's LiveValues. Beside the values, each entry holds
// what a step reads of the record's wiring, so that one look at an entry serves both.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "modules/clients/device_records.h"
#include "modules/clients/signal_records.h"

namespace simulator {

// For an entry that holds no wiring.
struct NoWiring {};

template <typename Values, typename Wired>
class ValueStore {
public:
    using Held = LiveValues<Values>;

    ValueStore() = default;
    ValueStore(const ValueStore&) = delete;
    ValueStore& operator=(const ValueStore&) = delete;
    ~ValueStore() { HandBack(); }

    size_t Size() const { return cells_.size(); }
    Values& operator[](size_t index) { return cells_[index].values; }
    const Values& operator[](size_t index) const { return cells_[index].values; }
    Wired& WiredAt(size_t index) { return cells_[index].wired; }
    const Wired& WiredAt(size_t index) const { return cells_[index].wired; }

    // -1 for a record whose values are not here.
    int32_t IndexOf(const Held& held) const {
        if (!held.place_ || owners_.empty()) return -1;
        const std::less<const Held* const*> before;
        if (before(held.owner_, owners_.data()) || !before(held.owner_, owners_.data() + Size())) {
            return -1;
        }
        return static_cast<int32_t>(held.owner_ - owners_.data());
    }

    // Every record takes its values back, and the store is empty.
    void HandBack() {
        for (Held* owner : owners_) {
            if (!owner) continue;
            owner->own_ = *owner->place_;
            owner->place_ = nullptr;
            owner->owner_ = nullptr;
        }
        owners_.clear();
        cells_.clear();
    }

    // An empty store makes room for so many records, where it was before if it had the room, so
    // that the same records come to the same addresses again.
    void Open(size_t count) {
        cells_.reserve(count);
        owners_.reserve(count);
    }

    // The record's values move here, from wherever they were; -1 beyond the room made by Open,
    // which would move those already here.
    int32_t Take(Held& held) {
        if (!HasRoom()) return -1;
        if (held.place_) {
            held.own_ = *held.place_;
            *held.owner_ = nullptr;
        }
        cells_.push_back({held.own_, {}});
        owners_.push_back(&held);
        held.place_ = &cells_.back().values;
        held.owner_ = &owners_.back();
        return static_cast<int32_t>(Size() - 1);
    }
    // An entry that belongs to no record.
    void TakeNone() {
        if (!HasRoom()) return;
        cells_.emplace_back();
        owners_.push_back(nullptr);
    }
    bool HasRoom() const { return cells_.size() < cells_.capacity(); }

    // A whole power of two in size, so that finding one by its index takes a shift.
    struct alignas(std::bit_ceil(sizeof(Values) +
                                 (std::is_empty_v<Wired> ? 0 : sizeof(Wired)))) Entry {
        Values values;
        [[no_unique_address]] Wired wired;
    };
    // The entries, for a loop that keeps their address in a register: stores of single bytes, as
    // most of a step's are, would otherwise make it load the address anew after each. The address
    // holds as long as the records do.
    Entry* Entries() { return cells_.data(); }

private:
    std::vector<Entry> cells_;
    std::vector<Held*> owners_;  // Null where the record has gone.
};

// NetState::copies and DeviceState::copies: of the record's flags, where a step reads them.
inline constexpr uint8_t kShownCopy = AnySignal::kShownCopy;
inline constexpr uint8_t kStuckCopy = 0x2;
inline constexpr uint8_t kWatchedCopy = 0x4;
inline constexpr uint8_t kSetUpCopy = 0x8;

inline uint8_t CopiesOf(const AnySignal& net) {
    uint8_t copies = net.Display() ? kShownCopy : 0;
    if (net.flags.Has(SignalFlag::Stuck)) copies |= kStuckCopy;
    if (net.flags.Has(SignalFlag::Watched)) copies |= kWatchedCopy;
    if (net.flags.Has(SignalFlag::SetUp)) copies |= kSetUpCopy;
    return copies;
}
inline uint8_t CopiesOf(const AnyDevice& device) {
    return device.flags.Has(DeviceFlag::SetUp) ? kSetUpCopy : 0;
}

// Sets a flag of the record along with the simulator's copy of it.
template <typename Record, typename Flag>
void SetFlag(Record& record, Flag flag, bool on = true) {
    record.flags.Set(flag, on);
    record.state->copies = CopiesOf(record);
}

}  // namespace simulator
