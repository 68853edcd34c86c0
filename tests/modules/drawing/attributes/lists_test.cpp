/*
 * Tests the tables that define fields and the lists that hold their values. A table maps field
 * names to numbers; a list entry carries a number or a name, a value and the frames in which it is
 * shown. The tests build both by hand and follow entries through adding, renaming, copying and
 * merging. Errors are left in a pending state that outlives the call, so tests that cause one
 * clear it.
 */
#include <gtest/gtest.h>

#include "modules/clients/circuit_record.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/placement.h"
#include "modules/drawing/records/error_state.h"
#include "tests/modules/drawing/support/design_fixture.h"

namespace drawing {
namespace {

using enum AttrFlag;

// The declarations are made without a design and reach the table when it is built. In
// "Second/1S2V&" the digits 1 and 2 join to the length 12 although a letter stands between them,
// while S, V and & set Signals, Visible and Primary. "First/F" names no length and no kind of
// object, so it gets 32000 and Devices.
TEST(FieldTable, ADesignHasTheStandardFieldsAndThenTheExtraOnesNewestFirst) {
    AttrAddFieldSpec("First/F");
    AttrAddFieldSpec("Second/1S2V&");
    CircuitRec design;
    AttrBuildDesignTable(design);
    const FieldTable* table = design.fieldTable.get();

    const struct {
        FieldNumber number;
        std::string_view name;
        int length;
        AttrFlags flags;
    } cases[] = {
        {kFieldPart, "Part", 32, {Devices, Fixed, RotateWithObject}},
        {kFieldDelayKzd, "Delay.Kzd", 32000, {Devices, Fixed, Primary}},
        {kFieldDateStampLast, "DateStamp.Last", 16, {Design, Fixed}},
        {100, "Second", 12, {Signals, Visible, Primary}},
        {101, "First", 32000, {Devices, Fixed}},
    };
    for (const auto& c : cases) {
        const FieldDef* def = AttrDefByNum(table, c.number);
        ASSERT_TRUE(def) << c.name;
        EXPECT_EQ(def->name, c.name);
        EXPECT_EQ(def->maxLength, c.length) << c.name;
        EXPECT_EQ(def->flags.Bits(), c.flags.Bits()) << c.name;
    }
    EXPECT_EQ(AttrLinkedField(table, kFieldPart, false), kFieldPartList);
    EXPECT_EQ(AttrPositionField(table, kFieldPart), kFieldPartPt);
    EXPECT_EQ(AttrListGetByNum(design.attributes, kFieldPageRefFormat), "P-XY");
}

// The refused declaration doesn't even create the table. Unknown letters, by contrast, leave an
// error pending but still define the field with the default length and flags.
TEST(FieldTable, ADeclarationWithoutANameDefinesNothingAndAnUnknownLetterIsReported) {
    CircuitRec design;
    EXPECT_FALSE(AttrParseFieldSpec(design, "/DS"));
    EXPECT_EQ(design.fieldTable, nullptr);

    EXPECT_TRUE(AttrParseFieldSpec(design, "Odd/xq"));
    EXPECT_EQ(PendingErrorCode(), 9072);
    ErrorClear();
    const FieldDef* odd = AttrFindDefByName(design.fieldTable.get(), "Odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->flags.Bits(), AttrFlags(Devices).Bits());
    EXPECT_EQ(odd->maxLength, 32000);
    // A name the table has already keeps its definition.
    EXPECT_TRUE(AttrParseFieldSpec(design, "Odd/8S&"));
    EXPECT_EQ(odd->maxLength, 32000);
}

TEST(FieldTable, FieldsComeByBucketAndNewestFirst) {
    // The table starts as null and is made by the first field added.
    std::unique_ptr<FieldTable> table;
    // One letter lands in bucket (1 + letter) % 20: 6, 5 and 6.
    for (const char* name : {"A", "T", "U"}) AttrAddFieldDef(table, name, {});
    std::string order;
    for (const FieldDef* def : AttrFieldDefs(table.get())) order += def->name;
    // Bucket 5 comes first with T. Bucket 6 follows with U before the older A.
    EXPECT_EQ(order, "TUA");
}

TEST(FieldTable, ANameWhoseHashIsTheLowestWordIsFoundAgain) {
    // 6 + 'Z' + 16 * 'Z' + 256 * 'z' is 32768, which wraps to -32768.
    std::unique_ptr<FieldTable> table;
    // Negating -32768 in sixteen bits gives -32768 again, so a hash like this can stay negative
    // where a bucket index must not.
    const FieldNumber number = AttrAddFieldDef(table, "ZZaaaz", {});
    ASSERT_GT(number, 0);
    const FieldDef* found = AttrFindDefByName(table.get(), "ZZaaaz");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->number, number);
    EXPECT_EQ(AttrFieldNameByNum(table.get(), number), "ZZaaaz");
}

TEST(FieldTable, NumbersLastThroughAddingAgainRenamingAndDeleting) {
    std::unique_ptr<FieldTable> table;
    const FieldNumber number = AttrAddFieldDef(table, "Cost", {Devices, 20});
    // Adding a known name returns its number and ignores the new flags and length, so the length
    // is still 20.
    EXPECT_EQ(AttrAddFieldDef(table, "Cost", {Pins, 5}), number);
    EXPECT_EQ(AttrDefByNum(table.get(), number)->maxLength, 20);
    // A name with a space isn't refused: the field is added under a substitute name.
    EXPECT_EQ(AttrFieldNameByNum(table.get(), AttrAddFieldDef(table, "a b", {})), "Bad_Field_Name");
    EXPECT_EQ(AttrAddFieldDef(table, "Far", {.wanted = 5000}), 5000);

    // Entries refer to fields by number, so a rename has to keep it; only the old name stops being
    // found.
    AttrRedefineField(*table, number, "Price", 8, Devices);
    EXPECT_EQ(AttrFieldNumByName(table.get(), "Price"), number);
    EXPECT_EQ(AttrFieldNumByName(table.get(), "Cost"), kNoField);

    AttrDeleteByFlagBit(*table, Devices);
    EXPECT_FALSE(AttrFindDefByName(AttrCopyTable(table.get()).get(), "Price"));
    AttrPurgeDeleted(*table);
    EXPECT_FALSE(AttrFindDefByNumEx(table.get(), number, true));
    // Even after the purge the old number isn't given out again. Numbering goes on from 5000, the
    // highest so far, so a leftover entry can't end up under a new field.
    EXPECT_EQ(AttrAddFieldDef(table, "Price", {}), 5001);
}

// Both tables have a Cost, but with different flags. The source's field therefore enters the
// destination as "Cost_", and the source's own entry is changed to the new number, so the source
// is not left as it was.
TEST(FieldTable, MergingRenumbersTheSourceAndRenamesFieldsThatDisagree) {
    CircuitRec source;
    CircuitRec destination;
    AttrAddFieldDef(destination.fieldTable, "Cost", {Devices});
    AttrListSetByNum(source.attributes, AttrAddFieldDef(source.fieldTable, "Cost", {Design}), "9");

    ASSERT_TRUE(AttrMergeTable(source, destination));
    const FieldNumber moved = AttrFieldNumByName(destination.fieldTable.get(), "Cost_");
    EXPECT_EQ(AttrListGetByNum(source.attributes, moved), "9");
}

// The new value may be a view of the very text being replaced, so that text must be read before it
// is overwritten. A hundred characters are too many for a string's inner buffer in the common
// libraries, which puts the text on the heap.
TEST(AttrLists, AValueMayBeSetFromItself) {
    const std::string text(100, 'x');
    AttrList list;
    AttrListSetByNum(list, 5, AttrListSetByNum(list, 5, text).value);
    const AttrEntry& named = AttrListSetByName(list, "Note", text);
    AttrListSetByName(list, named.name, named.value);
    EXPECT_EQ(std::distance(list.begin(), list.end()), 2);
    EXPECT_EQ(AttrListGetByNum(list, 5), text);
    EXPECT_EQ(AttrListGetValueByName(list, "Note"), text);
}

// A new number is one below the lowest in the list, and never above -1. Setting A again finds -2
// as the lowest and moves A from -1 to -3. In the list with 3 and 7 the result is -1, not 2.
TEST(AttrLists, AByNameEntryIsNumberedBelowEveryOtherEntry) {
    AttrList list;
    EXPECT_EQ(AttrListSetByName(list, "A", "1").number, -1);
    EXPECT_EQ(AttrListSetByName(list, "B", "2").number, -2);
    EXPECT_EQ(AttrListSetByName(list, "A", "3").number, -3);

    AttrList numbered;
    AttrListSetByNum(numbered, 3, "x");
    AttrListSetByNum(numbered, 7, "y");
    EXPECT_EQ(AttrListSetByName(numbered, "C", "z").number, -1);
}

// A refused count leaves the hundred frames as they were. Frames are numbered from 0, so 100 is
// already out of range for deleting, while -1 removes them all.
TEST(AttrLists, AnEntryHoldsAtMostAHundredFrames) {
    AttrList list;
    AttrEntry& entry = AttrListSetByNum(list, kFieldValue, "10k");
    EXPECT_TRUE(AttrSetFrameCount(entry, 100));
    EXPECT_FALSE(AttrSetFrameCount(entry, 101));
    EXPECT_EQ(PendingErrorCode(), 8712);
    ErrorClear();
    EXPECT_EQ(entry.frames.size(), 100u);
    EXPECT_EQ(entry.frames.back().rect, (LRCT{-1, -1, -1, -1}));
    EXPECT_EQ(entry.frames.back().alignment, EUTLANCHOR::TopLeft);
    EXPECT_FALSE(AttrDelFieldFrame(entry, 100));
    ErrorClear();
    EXPECT_TRUE(AttrDelFieldFrame(entry, -1));
    EXPECT_TRUE(entry.frames.empty());
}

TEST(AttrLists, EntriesGoToNamesAndBackAndCopiesLeaveOutTemporaryOnes) {
    CircuitRec design;
    AttrBuildDesignTable(design);
    AttrList list;
    AttrListSetByNum(list, kFieldPart, "7400");
    AttrListSetByNum(list, kFieldAlias, "gone", Temporary);
    AttrListSetByNum(list, 99, "unknown");

    list = AttrCopyList(list);
    AttrListToNames(design.fieldTable.get(), list);
    // Of the three entries one is left: the temporary alias isn't copied, and 99 has no definition
    // to take a name from.
    ASSERT_EQ(std::distance(list.begin(), list.end()), 1);
    EXPECT_EQ(AttrListGetValueByName(list, "Part"), "7400");
    AttrListResolveNames(design.fieldTable.get(), list);
    EXPECT_EQ(AttrListGetByNum(list, kFieldPart), "7400");
}

// Merging measures texts, which needs the fonts.
using AttrMerging = DesignTest;

// A hidden destination value gives way when it is empty or the source is shown, and a ProgramOnly
// source beats even a shown value. Two values of equal strength keep the destination's; the merge
// reports a disagreement when both are shown or both are ProgramOnly, but not when both are plain
// and hidden.
TEST_F(AttrMerging, TheStrongerValueWins) {
    struct Side {
        const char* value;
        bool shown = false;
        AttrFlags flags = {};
    };
    const struct {
        Side destination, source;
        const char* result;
        bool agreed;
    } cases[] = {
        {{"d"}, {"s"}, "d", true},
        {{""}, {"s"}, "s", true},
        {{"d"}, {"s", true}, "s", true},
        {{"d", true}, {"s", true}, "d", false},
        {{"d", true}, {"s", false, ProgramOnly}, "s", true},
        {{"d", false, ProgramOnly}, {"s", false, ProgramOnly}, "d", false},
    };
    // The flag turns into a frame count of 0 or 1, since an entry is shown by having a frame.
    const auto listOf = [](const Side& side) {
        AttrList list;
        AttrListSetByNum(list, 5, side.value, side.flags).frames.resize(side.shown);
        return list;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        AttrList destination = listOf(c.destination);
        AttrList source = listOf(c.source);
        EXPECT_EQ(
            AttrMergeLists(nullptr, destination, source, MergeRule::Stronger, FrameRule::Keep),
            c.agreed);
        EXPECT_EQ(AttrListGetByNum(destination, 5), c.result);
    }
}

// The first number is horizontal and the second vertical, but LPNT holds the vertical one first,
// so 35 and -14 become {-14, 35}. A letter on one number alone centres the other direction.
// Brackets are optional, and a comma or a space may separate the numbers.
TEST(TextPositions, SideLettersChooseTheAlignment) {
    const auto position = AttrParsePosition("(35R,-14)");
    ASSERT_TRUE(position);
    EXPECT_EQ(position->offset, (LPNT{-14, 35}));
    EXPECT_EQ(position->alignment, EUTLANCHOR::RightMiddle);
    EXPECT_EQ(AttrParsePosition("1L 2B")->alignment, EUTLANCHOR::BottomLeft);
    // A number of 33 digits gives -999 instead of overflowing.
    EXPECT_EQ(AttrParsePosition(std::string(33, '1') + " 0")->offset.h, -999);
    EXPECT_FALSE(AttrParsePosition("35"));
}

}  // namespace
}  // namespace drawing
