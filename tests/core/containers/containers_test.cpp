/*
 * Exercises the containers one by one: a linked list with a built-in walk, a sorting tree that is
 * flattened into such a list, a dictionary keyed by number or name, a notification registry and a
 * byte array made of blocks. The list tests turn contents and walks into strings, so one
 * comparison covers order and gaps. The notification fixture does the same for callbacks: clients
 * append their letter to a shared string, which Perform clears before a walk and returns after it.
 */
#include <gmock/gmock.h>

#include <functional>

#include "core/containers/dictionary.h"
#include "core/containers/double_list.h"
#include "core/containers/notify.h"
#include "core/containers/ram_array.h"
#include "core/containers/sort_tree.h"
#include "core/errors/pending_error.h"

namespace {

struct Letter : DoubleListElement {
    explicit Letter(char c) : value(c) {}
    char value;
};

std::unique_ptr<Letter> Make(char c) { return std::make_unique<Letter>(c); }

std::string Spelled(const DoubleList<Letter>& list) {
    std::string text;
    for (const Letter& letter : list) text += letter.value;
    return text;
}

TEST(DoubleList, TheWalkPausesOnceAtEitherEnd) {
    DoubleList<Letter> list;
    for (const char c : {'A', 'B', 'C'}) list.ATTACHATTAIL(Make(c));
    std::string seen;
    // NEXT and PREV return null once on running off an end, then go on from the opposite end: n
    // past C gives '-', then A, and p before A gives '-', then C.
    for (const char step : std::string("nnnnnppp")) {
        const Letter* letter = step == 'n' ? list.NEXT() : list.PREV();
        seen += letter ? letter->value : '-';
    }
    EXPECT_EQ(seen, "ABC-A-CB");
    // Negative indexes count from the tail, so -3 in a list of three is the first element, while 3
    // is already past the end.
    EXPECT_EQ(list.GOTOINDEX(3), nullptr);
    EXPECT_EQ(list.GOTOINDEX(-3), list.FIRST());
}

TEST(DoubleList, AttachesAndDetachesAroundTheWalk) {
    DoubleList<Letter> list(Make('C'));
    // Nothing is current yet, so before-current means the head and after-current the tail, giving
    // B C E. The first NEXT then lands on B and the second on C, which puts A and D in their
    // places.
    list.ATTACHBEFORECURRENT(Make('B'));
    list.ATTACHAFTERCURRENT(Make('E'));
    list.NEXT();
    list.ATTACHBEFORECURRENT(Make('A'));
    list.NEXT();
    list.ATTACHAFTERCURRENT(Make('D'));
    EXPECT_EQ(Spelled(list), "ABCDE");

    // C is current here. Removing D and B leaves A C E, and detaching C itself ends the walk, so
    // NEXT starts again at A.
    EXPECT_EQ(list.DETACHNEXT()->value, 'D');
    EXPECT_EQ(list.DETACHPREV()->value, 'B');
    list.Detach(*list.CURRENT());
    EXPECT_EQ(list.NEXT()->value, 'A');

    DoubleList<Letter> other(Make('Z'));
    // Moves the elements over, so the source list is left empty.
    other.ATTACHLISTATTAIL(list);
    EXPECT_EQ(Spelled(other), "ZAE");
    EXPECT_EQ(other.NUMBEROFELEMENTS(), 3u);
    EXPECT_EQ(list.LAST(), nullptr);
}

struct CaseBlindSort : SortTree<Letter> {
    int COMPARE(const Letter& a, const Letter& b) override {
        ++comparisons;
        // Yields 1 if a belongs after b and 0 otherwise, so equal and smaller look the same to the
        // tree.
        return std::toupper(a.value) > std::toupper(b.value);
    }
    int comparisons = 0;
};

TEST(SortTree, EqualKeysComeOutReversedAndSortedInputStaysCheap) {
    CaseBlindSort sort;
    DoubleList<Letter> list(Make('Z'));
    for (const char c : {'B', 'A', 'C', 'a'}) sort.INSERT(Make(c));
    sort.FLATTEN(list);
    // Z was in the list before, so the sorted letters are appended behind it. The later 'a'
    // precedes its equal 'A'.
    EXPECT_EQ(Spelled(list), "ZaABC");

    for (int i = 0; i < 2600; ++i) sort.INSERT(Make(static_cast<char>('A' + i / 100)));
    sort.FLATTEN(list);
    // The letters A to Z arrive in order, 100 of each. A balanced tree needs about log2(2600), or
    // 11 to 12, comparisons per insert; one that grew long chains would break the bound of 16.
    EXPECT_LT(sort.comparisons, 2600 * 16);
}

TEST(Dictionary, KeepsNumbersAndNamesApart) {
    int a = 0, b = 0;
    Dictionary<int> dictionary;
    dictionary.INSERT(1, &a);
    dictionary.INSERT("x", &b);
    // Names are compared with case.
    EXPECT_EQ(dictionary.FIND("X"), nullptr);
    EXPECT_EQ(dictionary.Detach(1), &a);
    // Detach hands the pointer back once; after that the key is unknown.
    EXPECT_EQ(dictionary.Detach(1), nullptr);
    EXPECT_EQ(dictionary.FIND("x"), &b);
}

class Notifications : public testing::Test {
protected:
    // Passed as userData. The pointer back to the fixture lets the static callback reach calls,
    // while object and events keep what the latest call delivered.
    struct Client {
        Notifications* test;
        char name;
        std::function<bool()> action = [] { return true; };
        void* object = nullptr;
        uint32_t events = 0;
    };

    static bool Call(void* object, int32_t, void* userData, uint32_t events, void*) {
        Client& client = *static_cast<Client*>(userData);
        client.test->calls += client.name;
        client.object = object;
        client.events = events;
        // A false result drops the attachment; the default action returns true, so clients stay
        // attached.
        return client.action();
    }

    std::string Perform(void* object, int32_t kind, uint32_t events = 1) {
        calls.clear();
        registry.NOTPERFORM(object, kind, events, nullptr);
        return calls;
    }

    NotNotify registry;
    std::string calls;
    int x = 0, y = 0;
    Client a{this, 'a'}, b{this, 'b'}, c{this, 'c'};
};

TEST_F(Notifications, WildcardsWorkOnBothSidesInTheOrderOfAttaching) {
    registry.NOTATTACH(&x, 3, Call, &a, 1);
    registry.NOTATTACH(nullptr, 3, Call, &b, 1);
    registry.NOTATTACH(&y, 0, Call, &c, 1);
    // Same object, kind, callback and client as the first attachment, so the event bit is merged
    // into that one: 1 | 4 = 5. Client a keeps its first place and is called once per walk.
    registry.NOTATTACH(&x, 3, Call, &a, 4);
    // b matches through its null object, c through its kind 0.
    EXPECT_EQ(Perform(&y, 3), "bc");
    EXPECT_EQ(b.object, &y);
    // A null object in the call matches x and y alike, yet a is handed the object it was attached
    // to. Its events are the overlap 7 & 5 = 5.
    EXPECT_EQ(Perform(nullptr, 3, 7), "abc");
    EXPECT_EQ(a.object, &x);
    EXPECT_EQ(a.events, 5u);
    EXPECT_EQ(Perform(&x, 4), "");
    EXPECT_EQ(Perform(&x, 3, 2), "");

    // Here a null object selects just the attachment made with null, so b goes and a keeps its bit
    // 1. The null callback and client do act as wildcards.
    registry.NOTDETACH(nullptr, 3, nullptr, nullptr, 1);
    registry.NOTDETACH(&x, 3, Call, &a, 4);
    EXPECT_EQ(Perform(nullptr, 0), "ac");
    // Unlike NOTDETACH, the query takes a null object as a wildcard and finds a, which is attached
    // to x.
    EXPECT_TRUE(registry.NOTEXISTS(nullptr, 3, nullptr, &a, 1));
    EXPECT_FALSE(registry.NOTEXISTS(nullptr, 3, nullptr, &a, 4));
}

TEST_F(Notifications, CallbacksMayDetachAnythingEvenInANestedWalk) {
    registry.NOTATTACH(&x, 1, Call, &a, 1);
    registry.NOTATTACH(&x, 1, Call, &b, 3);
    registry.NOTATTACH(&y, 1, Call, &b, 1);
    registry.NOTATTACH(&y, 2, Call, &c, 1);
    // Event 2 reaches b alone, since a listens to 1 and 4 is not involved. The inner b then
    // detaches a, whose callback is still running, and both attachments of b itself. The outer
    // walk must skip those and go on to c, hence abc.
    a.action = [&] {
        registry.NOTPERFORM(&x, 1, 2, nullptr);
        return false;
    };
    b.action = [&] {
        registry.NOTDETACH(&x, 1, nullptr, nullptr, ~0u);
        registry.NOTDETACH(&y, 1, nullptr, nullptr, ~0u);
        return false;
    };
    c.action = [] { return false; };
    EXPECT_EQ(Perform(nullptr, 0), "abc");
    EXPECT_EQ(Perform(nullptr, 0), "");
}

TEST(RamArray, BlocksCoverTheDataWithLittleSlack) {
    // Pairs of size and expected block count. 100 bytes in blocks of 16 need 7, 1000 in blocks of
    // 128 need 8, and 65536 splits evenly into two of 32768.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 0}, {16, 1}, {17, 2}, {100, 7}, {1000, 8}, {40000, 157}, {65536, 2}, {100000, 98}};
    for (const auto& [total, blocks] : cases) {
        RamArray array;
        array.RAMINIT(nullptr, total);
        ASSERT_TRUE(array.RAMALLOCATE());
        EXPECT_EQ(array.RAMGETNUMBLOCKS(), blocks) << total;
        size_t covered = 0;
        // Runs one index past the last block, which must give an empty buffer. The sizes count
        // data, not the unused end of the last block.
        for (uint32_t i = 0; i <= blocks; ++i) covered += array.RAMGETBUFFER(i).size();
        EXPECT_EQ(covered, total);
    }
}

TEST(RamArray, ABadIndexIsRecordedAndHarmless) {
    RamArray array;
    // Nothing is allocated, but the operator still returns a reference that can be written.
    array[5] = 1;
    EXPECT_EQ(ERRGET().number, 5);
    ErrDiscard();

    array.RAMINIT(nullptr, 20);
    ASSERT_TRUE(array.RAMALLOCATE());
    // 20 bytes take two blocks of 16, so 31 falls into the spare room and is no error, while 65
    // lies outside.
    array[31] = 2;
    EXPECT_FALSE(ERRGET().pending);
    array[65] = 3;
    EXPECT_TRUE(ERRGET().pending);
    // The stray write landed inside the storage, at 17, which is offset 65 % 16 = 1 of the second
    // block.
    EXPECT_EQ((*array.RAMDUPLICATE())[17], 3);
    ErrDiscard();

    // A size this large is refused through the return value.
    array.RAMINIT(nullptr, UINT32_MAX);
    EXPECT_FALSE(array.RAMALLOCATE());
}

}  // namespace
