#include "modules/simulator/engine/event_pool.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <set>
#include <vector>

namespace simulator {
namespace {

// A pool beside the set of the events that it has handed out and not had back.
class PoolAndModel {
public:
    EvlEvent& Take() {
        EvlEvent& event = pool_.Take();
        EXPECT_TRUE(inUse_.insert(&event).second) << "an event in use was handed out again";
        // As a list does with it, so that a slot still in use reads as such.
        event = {.earlier = &other_, .later = nullptr, .time = ++taken_};
        return event;
    }
    void GiveBack(EvlEvent& event) {
        ASSERT_EQ(inUse_.erase(&event), 1u);
        pool_.GiveBack(event);
    }
    // Every event still in use keeps what was written into it.
    void ExpectUntouched(const std::vector<EvlEvent*>& events) const {
        for (const EvlEvent* event : events) {
            EXPECT_FALSE(EventPool::IsGivenBack(*event));
            EXPECT_EQ(event->earlier, &other_);
        }
    }
    size_t InUse() const { return inUse_.size(); }
    const EventPool& Pool() const { return pool_; }

private:
    EventPool pool_;
    std::set<const EvlEvent*> inUse_;
    EvlEvent other_;
    SimTime taken_ = 0;
};

TEST(EventPool, AnEventInUseIsNeverHandedOutAgainAndOneGivenBackIsUsedAgain) {
    std::mt19937 random(7);
    PoolAndModel pool;
    std::vector<EvlEvent*> live;
    // A history that grows, then a load that comes and goes, then a pool nearly emptied.
    const struct {
        int operations;
        int takesInTen;
    } phases[] = {{20000, 9}, {60000, 5}, {20000, 1}, {30000, 5}};
    size_t mostInUse = 0;
    for (const auto& phase : phases) {
        for (int n = 0; n < phase.operations; ++n) {
            if (live.empty() || static_cast<int>(random() % 10) < phase.takesInTen) {
                live.push_back(&pool.Take());
            } else {
                const size_t place = random() % live.size();
                std::swap(live[place], live.back());
                pool.GiveBack(*live.back());
                live.pop_back();
            }
            mostInUse = std::max(mostInUse, pool.InUse());
        }
        pool.ExpectUntouched(live);
        EXPECT_EQ(pool.Pool().Held() - pool.Pool().Free(), live.size());
    }
    // The slots given back serve what comes after; the pool holds little beyond the most that was
    // ever in use.
    EXPECT_LE(pool.Pool().Held(), mostInUse + mostInUse / 2 + 4096);
}

TEST(EventPool, EventsTakenInTurnLieInTurnStepAfterStep) {
    // As a run does: each step schedules a batch, and the batch of two steps before is committed.
    PoolAndModel pool;
    std::deque<std::vector<EvlEvent*>> batches;
    int descents = 0;
    for (int step = 0; step < 200; ++step) {
        std::vector<EvlEvent*>& batch = batches.emplace_back();
        for (int n = 0; n < 3000; ++n) batch.push_back(&pool.Take());
        for (size_t n = 1; n < batch.size(); ++n) {
            descents += std::less<>()(batch[n], batch[n - 1]) ? 1 : 0;
        }
        if (batches.size() > 2) {
            for (EvlEvent* event : batches.front()) pool.GiveBack(*event);
            batches.pop_front();
        }
    }
    // Only where the pool goes on from one block of slots to another.
    EXPECT_LE(descents, 200 * 3);
    EXPECT_LE(pool.Pool().Held(), 4 * 3000 + 4096);
}

// The share of memory that the history may take is counted as the old pool held it: the most
// records in use at once, whatever slack the pool keeps beside them.
TEST(EventPool, ThePoolsTogetherCountTheMostEachHadInUse) {
    const size_t before = EventPool::PeakInUseByAll();
    {
        PoolAndModel pool;
        std::vector<EvlEvent*> live;
        for (int n = 0; n < 5000; ++n) live.push_back(&pool.Take());
        EXPECT_GT(pool.Pool().Held(), 5000u);
        EXPECT_EQ(EventPool::PeakInUseByAll(), before + 5000);
        for (int n = 0; n < 2000; ++n) {
            pool.GiveBack(*live.back());
            live.pop_back();
        }
        for (int n = 0; n < 1500; ++n) pool.Take();
        EXPECT_EQ(EventPool::PeakInUseByAll(), before + 5000);
        for (int n = 0; n < 700; ++n) pool.Take();
        EXPECT_EQ(EventPool::PeakInUseByAll(), before + 5200);
    }
    EXPECT_EQ(EventPool::PeakInUseByAll(), before);

    EventPool emptied;
    for (int n = 0; n < 100; ++n) emptied.Take();
    EXPECT_EQ(EventPool::PeakInUseByAll(), before + 100);
    emptied = {};
    EXPECT_EQ(emptied.Held(), 0u);
    EXPECT_EQ(EventPool::PeakInUseByAll(), before);
}

}  // namespace
}  // namespace simulator
