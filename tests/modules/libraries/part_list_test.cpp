/*
 * Checks how an index of parts is sorted and rearranged, and how the list that shows a library
 * keeps its selection, top line and current part. The index tests work in memory and compare the
 * names joined in one string. The list tests give a PartList the address of a record made by
 * StoreTest, and call Refresh after parts are deleted from it.
 */
#include "modules/libraries/windows/part_list.h"

#include "tests/modules/libraries/store_fixture.h"

namespace libraries {
namespace {

using PartLists = StoreTest;
using Direction = PartIndex::Direction;

std::string Names(const PartIndex& index) {
    std::string names;
    for (const LibIndexEntry& entry : index.Entries()) names += entry.name + " ";
    return names;
}

PartIndex IndexOf(std::initializer_list<const char*> names) {
    PartIndex index;
    for (const char* name : names) index.Append({name});
    return index;
}

// R02 and R2 are equal as numbers, and the one with the leading zero comes first. The long run of
// digits must not overflow, and r1 comes last because case counts. Find(1) still gives R10, the
// first one appended, so sorting leaves the numbers of the parts alone.
TEST(PartIndex, SortingComparesRunsOfDigitsAsNumbers) {
    PartIndex index = IndexOf({"R10", "r1", "R2", "R", "R02", "R99999999999999999999", "R2A"});
    index.Sort(Direction::Up);
    EXPECT_EQ(Names(index), "R R02 R2 R2A R10 R99999999999999999999 r1 ");
    EXPECT_EQ(index.Find(1)->name, "R10");
}

// The numbers belong to the parts and not to their places. Moving up, a is at the top and stays
// while c and d pass b. Moving down, 1, 3 and 5 are a, c and e: a and c, now neighbours, pass d
// together, and e stays at the end.
TEST(PartIndex, EachSelectedRunMovesOnePlaceUnlessItIsAtTheEnd) {
    PartIndex index = IndexOf({"a", "b", "c", "d", "e"});
    index.Move({1, 3, 4}, Direction::Up);
    EXPECT_EQ(Names(index), "a c d b e ");
    index.Move({1, 3, 5}, Direction::Down);
    EXPECT_EQ(Names(index), "d a c b e ");
}

TEST_F(PartLists, ShiftExtendsTheSelectionToTheNearerSelectedRow) {
    LibRecord library = Created({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}});
    const struct {
        std::string_view before;
        int row;
        std::string_view after;
    } cases[] = {
        {".....", 2, "..x.."}, {"x....", 2, "xxx.."}, {"....x", 2, "..xxx"},
        {"x...x", 2, "x.xxx"}, {"x...x", 1, "xx..x"}, {"xx.xx", 1, "x...."},
    };
    for (const auto& c : cases) {
        PartList list;
        list.ShowLibrary(&library);
        for (int row = 0; row < 5; ++row) {
            if (c.before[row] == 'x') list.Toggle(row);
        }
        list.Extend(c.row);
        std::string after;
        for (int row = 0; row < 5; ++row) after += list.IsSelected(row) ? 'x' : '.';
        EXPECT_EQ(after, c.after) << c.before;
    }
}

TEST_F(PartLists, TheTopLineKeepsItsPartWhenOthersGo) {
    LibRecord library = Created({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}});
    PartList list;
    list.ShowLibrary(&library);
    const auto drop = [&](const char* name) { library.DeletePart(*library.Parts().Find(name)); };

    drop("a");
    int top = list.Refresh(2);
    EXPECT_EQ(list.EntryAt(top)->name, "c");
    drop("c");
    top = list.Refresh(top);
    EXPECT_EQ(list.EntryAt(top)->name, "d");
    drop("d");
    drop("e");
    // Only b is left, in row 0, and nothing remains at or below the old top, so Refresh returns
    // the row count, one past the last row.
    top = list.Refresh(top);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(list.RowCount(), 1);
}

TEST_F(PartLists, ANameTypedInFullIsThePartSpelledSoElseTheFirstInAnyCase) {
    LibRecord library = Created({{"AND-2", ""}, {"NAND-2", ""}, {"twin", ""}});
    // Keep lets TWIN in beside twin. "and-2" is also inside NAND-2, but as a full name it picks
    // AND-2; "nd" fits two parts and is neither's full name, so there is no current part.
    library.AddPart(*SamplePart("TWIN"), true, LibRecord::Namesakes::Keep);
    const struct {
        std::string_view typed;
        const char* current;
    } cases[] = {{"and-2", "AND-2"}, {"TWIN", "TWIN"}, {"twin", "twin"},
                 {"Twin", "twin"},   {"nd", nullptr},  {"nand-", "NAND-2"}};
    for (const auto& c : cases) {
        PartList list;
        list.ShowLibrary(&library);
        list.SetFilter(c.typed);
        const LibIndexEntry* current = list.Current();
        EXPECT_STREQ(current ? current->name.c_str() : nullptr, c.current) << c.typed;
    }
}

}  // namespace
}  // namespace libraries
