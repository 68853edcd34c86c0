#include "modules/drawing/undo/token_set.h"

#include <gtest/gtest.h>

#include <climits>

namespace drawing {
namespace {

// Each list is asked about its own tokens, their neighbours and the extremes of the type, so that
// both the bitmap of a close range and the search of a spread one are held to the list itself.
TEST(TokenSet, HoldsExactlyTheTokensOfItsList) {
    const std::vector<int32_t> lists[] = {
        {},
        {7},
        {5, 3, 4, 9, 3},                   // unsorted, with a repeat
        {0, -2, 1},                        // tokens read from a file may be negative
        {1, 0x0FFFFFFF},                   // far apart
        {INT32_MIN, -1, 0, 1, INT32_MAX},  // as far apart as they go
        {100000, 100063, 100001, 300000},
    };
    for (const std::vector<int32_t>& list : lists) {
        const TokenSet set(list);
        std::vector<int64_t> asked = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX};
        for (const int32_t token : list) {
            for (const int64_t near : {int64_t{token} - 1, int64_t{token}, int64_t{token} + 1}) {
                if (near >= INT32_MIN && near <= INT32_MAX) asked.push_back(near);
            }
        }
        for (const int64_t token : asked) {
            const bool listed = std::find(list.begin(), list.end(), token) != list.end();
            EXPECT_EQ(set.Contains(static_cast<int32_t>(token)), listed)
                << token << " of a list of " << list.size();
        }
    }
}

}  // namespace
}  // namespace drawing
