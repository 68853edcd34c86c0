/*
 * Runs up to four signal trackers side by side through random steps and compares them with a
 * simple model after nearly all of them. A step makes or drops a tracker, tracks a signal, or
 * frees or remakes a record. The model hands out handles as indexes into a list of slots and
 * follows a forward link when one signal has absorbed another. Tracker and model sit at the same
 * index in two lists and must be told of each event alike, before the record is destroyed.
 */
#include "modules/drawing/signals/signal_tracker.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "modules/clients/signal_records.h"

namespace drawing {
namespace {

// What a tracker must answer, kept by a plain search of everything it was given.
class PlainTracker {
public:
    // A signal that is already held keeps its handle; a new one gets the next index. Slots are not
    // reused, so old handles stay valid.
    SignalTracker::Handle Track(SignalRec& signal) {
        for (size_t handle = 0; handle < slots_.size(); ++handle) {
            if (slots_[handle].signal == &signal) return handle;
        }
        slots_.push_back({&signal, slots_.size()});
        return slots_.size() - 1;
    }
    void Gone(const SignalRec& signal, SignalRec* absorbedBy) {
        for (size_t handle = 0; handle < slots_.size(); ++handle) {
            if (slots_[handle].signal != &signal) continue;
            // Track may add a slot and move the list, so the slot is written by index afterwards.
            // The absorbing signal is taken in even if it was not tracked before. With none, the
            // slot leads to itself and answers null.
            const size_t forward = absorbedBy ? Track(*absorbedBy) : handle;
            slots_[handle] = {nullptr, forward};
        }
    }
    // A slot that leads to itself ends the search: if 0 was absorbed into 2 and 2 into 5, handle 0
    // gives the signal of 5.
    SignalRec* operator[](size_t handle) const {
        while (slots_[handle].forward != handle) handle = slots_[handle].forward;
        return slots_[handle].signal;
    }
    // In order of handles; absorbed and freed signals have no pointer left in their slot and drop
    // out.
    std::vector<SignalRec*> Survivors() const {
        std::vector<SignalRec*> survivors;
        for (const Slot& slot : slots_) {
            if (slot.signal) survivors.push_back(slot.signal);
        }
        return survivors;
    }
    size_t Size() const { return slots_.size(); }

private:
    struct Slot {
        SignalRec* signal;
        size_t forward;
    };
    std::vector<Slot> slots_;
};

// Several trackers live at once, not only in nested scopes, and share signals; records are freed,
// absorbed and made again at the addresses of freed ones. Each tracker answers as a plain search
// does, so a signal that the record's own slot leads to, or another tracker's hold on it, is never
// lost or mistaken.
TEST(SignalTracker, FollowsEverySignalAsAPlainSearchDoesWhileTrackersShareThem) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 random(seed);
        const auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
        // The storage stays in place, so a record made again has the address of the freed one, and
        // a tracker that went by address alone would mistake it.
        std::array<std::optional<SignalRec>, 12> records;
        for (auto& record : records) record.emplace();
        std::vector<std::unique_ptr<SignalTracker>> trackers;
        std::vector<PlainTracker> plain;
        // Takes the first live record from the start onwards and wraps round: from 10 it tries 10,
        // 11, 0 and so on. Null if none is left.
        const auto live = [&](size_t start) -> SignalRec* {
            for (size_t i = 0; i < records.size(); ++i) {
                if (auto& record = records[(start + i) % records.size()]) return &*record;
            }
            return nullptr;
        };

        for (int step = 0; step < 400; ++step) {
            const size_t what = below(10);
            if (trackers.empty() || (what == 0 && trackers.size() < 4)) {
                trackers.push_back(std::make_unique<SignalTracker>());
                plain.emplace_back();
            } else if (what == 1) {
                const size_t gone = below(trackers.size());
                // Any tracker may go, not just the newest, so lifetimes overlap freely.
                trackers.erase(trackers.begin() + static_cast<std::ptrdiff_t>(gone));
                plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(gone));
            } else if (what <= 3) {
                // Reached by 2 and 3, and also by 0 when there are four trackers already.
                const size_t i = below(records.size());
                if (!records[i]) {
                    records[i].emplace();
                    continue;
                }
                SignalRec* absorbedBy = below(2) ? live(i + 1 + below(records.size())) : nullptr;
                // The search may come round to the record that is about to go, and a signal cannot
                // absorb itself.
                if (absorbedBy == &*records[i]) absorbedBy = nullptr;
                // One call tells all trackers, while the model's are told one by one. The record
                // must still exist, so it is reset last.
                SignalTracker::SignalGone(*records[i], absorbedBy);
                for (PlainTracker& tracker : plain) tracker.Gone(*records[i], absorbedBy);
                records[i].reset();
            } else if (SignalRec* signal = live(below(records.size()))) {
                const size_t t = below(trackers.size());
                // The handles must be the same numbers, as the loop below uses one handle for
                // both.
                ASSERT_EQ(trackers[t]->Track(*signal), plain[t].Track(*signal))
                    << "seed " << seed << " step " << step;
            }
            // All trackers are compared, since an event in one may disturb another's hold on a
            // shared signal.
            for (size_t t = 0; t < trackers.size(); ++t) {
                for (size_t handle = 0; handle < plain[t].Size(); ++handle) {
                    ASSERT_EQ((*trackers[t])[handle], plain[t][handle])
                        << "seed " << seed << " step " << step << " handle " << handle;
                }
                ASSERT_EQ(trackers[t]->Survivors(), plain[t].Survivors()) << "seed " << seed;
            }
        }
    }
}

}  // namespace
}  // namespace drawing
