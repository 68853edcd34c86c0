/*
 * Compares TimeIndex with a std::map from each time to its last event, through random adds and
 * removals and through moves of the time base. IndexAndModel makes each change on both sides, and
 * Differences then compares the times listed and, at the probed times, Find and LastBefore. Probes
 * are kept to the end of a case, so times already removed are asked about again.
 */
#include "modules/simulator/engine/time_index.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "modules/simulator/engine/event_list.h"

namespace simulator {
namespace {

// The index beside a plain map of what it must hold.
class IndexAndModel {
public:
    // The time must have no event yet, or the new one becomes its last.
    void Add(SimTime time) {
        // A deque does not move its elements when it grows at the end, so the pointers held by the
        // index and the model stay valid.
        EvlEvent& event = events_.emplace_back();
        event.time = time;
        // Find returns a pointer to the index's own entry, so writing through it replaces the last
        // event of a time already present.
        if (EvlEvent** last = index_.Find(time)) {
            *last = &event;
        } else {
            index_.Add(event);
        }
        model_[time] = &event;
    }
    void Remove(SimTime time) {
        index_.Remove(time);
        model_.erase(time);
    }
    void RemoveUpTo(SimTime time) {
        index_.RemoveUpTo(time);
        // The time itself goes too: with events at 10 and 11, removing up to 10 leaves only 11.
        model_.erase(model_.begin(), model_.upper_bound(time));
    }
    // Moves every time by the amount, as a time base moved back does.
    void Shift(SimTime amount, SimTime now) {
        // The keys themselves change, so the moved times go into a new map. The loop also links
        // the events into a list in time order, one for each time, from which the index is
        // rebuilt; with no events the list's first is null.
        std::map<SimTime, EvlEvent*> shifted;
        EvlEvent* earlier = nullptr;
        EvlEvent* first = nullptr;
        for (const auto& [time, last] : model_) {
            last->time = TimeAfter(time, -amount);
            last->earlier = earlier;
            last->later = nullptr;
            (earlier ? earlier->later : first) = last;
            earlier = last;
            shifted[last->time] = last;
        }
        model_ = shifted;
        index_.Rebuild(first, now);
    }

    // Each difference, as text.
    std::string Differences(const std::string& when) {
        std::string found;
        const auto differ = [&](const std::string& what) { found += when + ": " + what + "\n"; };
        std::map<SimTime, EvlEvent*> listed;
        SimTime previous = INT32_MIN;
        // Without this flag, a first time of INT32_MIN would be reported as out of order.
        bool first = true;
        index_.ForEachTime([&](SimTime time, const EvlEvent* last) {
            if (!first && time <= previous) differ("times out of order at " + std::to_string(time));
            first = false;
            previous = time;
            listed[time] = const_cast<EvlEvent*>(last);
        });
        if (listed != model_) differ("the times listed");
        for (const SimTime time : probes_) {
            EvlEvent** last = index_.Find(time);
            const auto expected = model_.find(time);
            // A time that is absent on both sides compares null with null and is no difference.
            if ((last ? *last : nullptr) !=
                (expected == model_.end() ? nullptr : expected->second)) {
                differ("Find(" + std::to_string(time) + ")");
            }
            // The entry just before the first one not earlier than the probe is the answer
            // expected. With events at 100 and 300, a probe of 300 expects the one at 100, 301 the
            // one at 300, and 100 expects null.
            const auto notBefore = model_.lower_bound(time);
            EvlEvent* const before =
                notBefore == model_.begin() ? nullptr : std::prev(notBefore)->second;
            if (index_.LastBefore(time) != before) {
                differ("LastBefore(" + std::to_string(time) + ")");
            }
        }
        return found;
    }

    void Probe(SimTime time) { probes_.push_back(time); }

private:
    TimeIndex index_;
    std::map<SimTime, EvlEvent*> model_;
    std::deque<EvlEvent> events_;
    std::vector<SimTime> probes_;
};

// The probes lie on both sides of the time, of each word of slots past it, and of the span.
void ProbeAround(IndexAndModel& both, SimTime time) {
    for (const int64_t offset : {-1, 0, 1, 63, 64, 65, 255, 256, 257, 511, 512}) {
        // Computed in 64 bits, since a time near either end of the range would overflow; probes
        // outside the range are dropped.
        const int64_t probe = int64_t{time} + offset;
        if (probe >= INT32_MIN && probe <= INT32_MAX) both.Probe(static_cast<SimTime>(probe));
    }
}

TEST(TimeIndex, FindsTheLastEventOfEachTimeNearAndFarAsTheTimeMovesOn) {
    const struct {
        const char* name;
        SimTime start;
        int maxDelay;
    } cases[] = {
        {"near delays", 0, 40},
        {"delays across the span", 0, 3000},
        {"from a negative time", -5000, 600},
        {"up to the last time", INT32_MAX - 4000, 900},
    };
    for (const auto& c : cases) {
        // The fixed seed gives the same sequence on each run, so a failure can be repeated.
        std::mt19937 random(7);
        IndexAndModel both;
        SimTime now = c.start;
        ProbeAround(both, now);
        for (int round = 0; round < 400; ++round) {
            const int adds = static_cast<int>(random() % 6);
            for (int i = 0; i < adds; ++i) {
                const int64_t time = int64_t{now} + static_cast<int>(random() % (c.maxDelay + 1));
                const auto clamped = static_cast<SimTime>(std::min<int64_t>(time, INT32_MAX));
                both.Add(clamped);
                if (i == 0) ProbeAround(both, clamped);
            }
            // The time picked often has no event, so removing an absent time is tried as well.
            if (random() % 5 == 0) {
                both.Remove(static_cast<SimTime>(
                    std::min<int64_t>(int64_t{now} + random() % (c.maxDelay + 1), INT32_MAX)));
            }
            const std::string found =
                both.Differences(std::string(c.name) + " before " + std::to_string(now));
            ASSERT_EQ(found, "");
            const int64_t step = 1 + static_cast<int>(random() % (c.maxDelay / 4 + 1));
            // Once the time reaches INT32_MAX it stays there, and the remaining rounds add and
            // remove events at that last time.
            now = static_cast<SimTime>(std::min<int64_t>(int64_t{now} + step, INT32_MAX));
            both.RemoveUpTo(now);
        }
        EXPECT_EQ(both.Differences(std::string(c.name) + " at the end"), "");
    }
}

// A time base moved back or forward leaves times before and after the span it starts at now.
TEST(TimeIndex, KeepsItsTimesWhenTheTimeBaseMoves) {
    // INT32_MIN + 10 is close to the largest move back whose amount can still be negated in 32
    // bits; INT32_MIN itself cannot.
    const struct {
        SimTime amount;
        SimTime now;
    } shifts[] = {{1000, 0}, {-1000, 5000}, {INT32_MIN + 10, 0}};
    for (const auto& shift : shifts) {
        IndexAndModel both;
        for (const SimTime time : {100, 101, 300, 357, 2000, 2100, 9000}) {
            both.Add(time);
            ProbeAround(both, time);
            // The probes cover the times both before and after the move, so an entry left behind
            // at its old time is noticed.
            ProbeAround(both, TimeAfter(time, -shift.amount));
        }
        ProbeAround(both, shift.now);
        both.Shift(shift.amount, shift.now);
        ASSERT_EQ(both.Differences("after a shift of " + std::to_string(shift.amount)), "");
        // The walk goes past the latest moved event, at 8000 after the first shift and 10000 after
        // the second. An event added 3 ahead is removed in the next round, 97 later.
        for (SimTime now = shift.now; now < shift.now + 12000; now += 97) {
            both.RemoveUpTo(now);
            both.Add(now + 3);
            ASSERT_EQ(both.Differences("moving on at " + std::to_string(now)), "");
        }
    }
}

}  // namespace
}  // namespace simulator
