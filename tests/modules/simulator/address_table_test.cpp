/*
 * Checks AddressTable against a std::map that is given the same writes, with the addresses of a
 * vector's elements as keys. The vector is never resized, so those addresses stay valid and
 * distinct.
 */
#include "modules/simulator/engine/address_table.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace simulator {
namespace {

// Through many growths, every address finds what was last written for it, and none other is found.
TEST(AddressTable, FindsWhatEachAddressWasGivenAsItGrows) {
    std::vector<double> records(5000);
    AddressTable table;
    std::map<const void*, int32_t> model;
    EXPECT_EQ(table.Find(&records[0]), nullptr);
    for (size_t n = 0; n < records.size(); n += 2) {
        const int32_t value = static_cast<int32_t>(n % 97) - 1;
        EXPECT_EQ(table.FindOrAdd(&records[n], value), value);
        model[&records[n]] = value;
        // The key is present by now, so the reference that comes back must reach its entry: for n
        // = 6 the stored 5 becomes 6.
        if (n % 6 == 0) {
            table.FindOrAdd(&records[n], 0) = static_cast<int32_t>(n);
            model[&records[n]] = static_cast<int32_t>(n);
        }
    }
    EXPECT_FALSE(table.Empty());
    // Odd elements were never added, so their lookups must give nullptr.
    for (size_t n = 0; n < records.size(); ++n) {
        const int32_t* found = table.Find(&records[n]);
        const auto expected = model.find(&records[n]);
        if (expected == model.end()) {
            EXPECT_EQ(found, nullptr) << n;
        } else {
            ASSERT_NE(found, nullptr) << n;
            EXPECT_EQ(*found, expected->second) << n;
        }
    }
}

}  // namespace
}  // namespace simulator
