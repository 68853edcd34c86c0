/*
 * Checks that Owned destroys an object through its real type although the pointer it holds is to a
 * base without a virtual destructor.
 */
#include "modules/clients/owned.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Like the design records, the base has no virtual destructor.
struct Base {
    int kind = 0;
};

// Can't be copied, so each counted destruction belongs to an object the test made.
struct Derived : Base {
    explicit Derived(int& destroyed) : destroyed(destroyed) {}
    Derived(const Derived&) = delete;
    Derived& operator=(const Derived&) = delete;
    ~Derived() { ++destroyed; }
    int& destroyed;
};

TEST(Owned, DestroysAnObjectAsWhatItWasMadeAs) {
    int destroyed = 0;
    {
        const Owned<Base> owner(std::make_unique<Derived>(destroyed));
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);

    Owned<Base> owner(std::make_unique<Derived>(destroyed));
    // Assigning destroys the previous object, which takes the count from 1 to 2; the new one lives
    // until the reset.
    owner = std::make_unique<Derived>(destroyed);
    EXPECT_EQ(destroyed, 2);
    owner.reset();
    EXPECT_EQ(destroyed, 3);
}

}  // namespace
