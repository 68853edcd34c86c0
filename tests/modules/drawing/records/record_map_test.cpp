/*
 * Checks a map from numbers or pointers to records held by address: TryEmplace keeps the first
 * record for a key, Set replaces it, and Find gives null for an unknown key.
 */
#include "modules/drawing/records/record_map.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace drawing {
namespace {

struct Item {
    int id = 0;
};

// Numbers mostly run 1, 2, 3, but some lie far off, some are negative, and some are entered far off
// before the count catches up with them.
TEST(RecordMap, NumbersInAnyOrderAndRangeFindTheirRecords) {
    // 90 is entered long before the run from 4 reaches it. The last value is written as a
    // subtraction because 2147483648 does not fit an int.
    const std::vector<int32_t> keys = {1, 2, 100000, -5, 90, 3, 0x0FFFFFFF, -2147483647 - 1};
    std::vector<int32_t> all = keys;
    // 90 is already in the list, and a duplicate would upset the size check.
    for (int32_t k = 4; k < 150; ++k) {
        if (k != 90) all.push_back(k);
    }
    std::vector<Item> items(all.size()), others(all.size());
    RecordMap<int32_t, Item> map;
    std::map<int32_t, Item*> expected;
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(map.TryEmplace(all[i], &items[i]), &items[i]) << all[i];
        expected[all[i]] = &items[i];
    }
    EXPECT_EQ(map.size(), all.size());
    // The range includes gaps such as 0 and 150 to 299, which must give null.
    for (int32_t k = -10; k < 300; ++k) {
        const auto found = expected.find(k);
        EXPECT_EQ(map.Find(k), found == expected.end() ? nullptr : found->second) << k;
    }
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(map.TryEmplace(all[i], &others[i]), &items[i]) << all[i];  // the first stays
        map.Set(all[i], &others[i]);
        EXPECT_EQ(map.Find(all[i]), &others[i]) << all[i];
    }
    EXPECT_EQ(map.size(), all.size());
}

TEST(RecordMap, ManyPointersKeepTheirValuesThroughGrowth) {
    std::vector<Item> keys(5000), values(5000);
    RecordMap<const Item*, Item> map;
    for (size_t i = 0; i < keys.size(); ++i) map.TryEmplace(&keys[i], &values[i]);
    EXPECT_EQ(map.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(map.Find(&keys[i]), &values[i]) << i;
    // This address was stored only as a value, never as a key.
    EXPECT_EQ(map.Find(&values[0]), nullptr);
}

}  // namespace
}  // namespace drawing
