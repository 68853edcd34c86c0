#include "modules/simulator/engine/queue_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace simulator {
namespace {

// Records with an index and without, most with one place and some with several, some taken and
// given new places: each record gives back exactly the places it was given since it was last
// taken, and nothing of another record's.
TEST(QueuePlaces, GiveBackEachRecordsOwnPlacesAndNoOthers) {
    constexpr int32_t kWired = 40;
    std::vector<double> records(60);
    const auto indexOf = [&](size_t record) {
        return record < static_cast<size_t>(kWired) ? static_cast<int32_t>(record) : -1;
    };
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        QueuePlaces places;
        places.Reset(kWired, 4);
        std::map<size_t, std::vector<uint32_t>> model;
        for (uint32_t place = 0; place < 2000; ++place) {
            // Records near the start of the list come again and again, the others seldom.
            const size_t record = random() % 4 == 0 ? random() % 5 : random() % records.size();
            if (random() % 3 == 0) {
                std::vector<uint32_t> given;
                places.TakeAll(&records[record], indexOf(record),
                               [&](uint32_t taken) { given.push_back(taken); });
                std::ranges::sort(given);
                ASSERT_EQ(given, model[record]) << "seed " << seed << " record " << record;
                model[record].clear();
                continue;
            }
            places.Add(&records[record], indexOf(record), place);
            model[record].push_back(place);
        }
    }
}

}  // namespace
}  // namespace simulator
