/*
 * Tests field values on placed objects, where setting a value can do more than store it. A device
 * without its own value shows that of its type, signals joined by name share their values, and
 * some fields change other fields, pins or the type. Calls that take a permission compare it with
 * the class of the change and refuse before writing anything. Most tests work on one gate in the
 * fixture's design.
 */
#include "modules/clients/drawing_attributes.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/frame_edits.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/attributes/object_lists.h"
#include "modules/drawing/attributes/side_effects.h"
#include "modules/drawing/attributes/signal_texts.h"
#include "modules/drawing/records/error_state.h"
#include "tests/modules/drawing/support/design_fixture.h"

namespace drawing {
namespace {

// Values set on the type are what the gate inherits, so a test can tell inherited values from the
// gate's own.
class ObjectValues : public DesignTest {
protected:
    void SetTypeValue(std::string_view name, std::string_view value) {
        AttrListSetByName(gate.type->attributes, name, value);
    }

    DeviceRec& gate = Place(GateType(), {700, 700});
};

// A value that is only inherited has no entry on the device to hold a frame, so showing it has to
// create one. "Part.Pt" gives the offset as horizontal 0 and vertical -14; from the gate at {700,
// 700}, vertical first, the anchor becomes {686, 700}.
TEST_F(ObjectValues, ShowingAnInheritedValueMakesItTheDevicesOwnAtItsPosition) {
    SetTypeValue("Part", "7400");
    SetTypeValue("Part.Pt", "0 -14");
    EXPECT_EQ(SxmAttrGetObjValueByNum(gate, kFieldPart), "7400");
    EXPECT_EQ(SxmAttrGetObjVisByNum(gate, kFieldPart), false);

    SxmAttrSetObjVisByName(gate, "Part", true);
    const AttrEntry* own = AttrFindEntryByNum(gate.attributes, kFieldPart);
    ASSERT_TRUE(own && own->frames.size() == 1);
    EXPECT_EQ(own->frames[0].anchor, (LPNT{686, 700}));

    SxmAttrSetObjValueByNum(gate, kFieldPart, "");
    // The entry is read through the earlier pointer, so emptying the value has to hide the entry
    // and leave it in the list.
    EXPECT_FALSE(own->IsShown());
}

// Two signals with the same shown name form one group, seen by their common groupHead. Joining
// affects more than the signal being named, which is why the change counts as strongly restricted.
TEST_F(ObjectValues, ShownNamesJoinSignalsAndHidingOneSplitsThem) {
    SignalRec& a = *gate.Pin(1)->signal;
    SignalRec& b = *gate.Pin(2)->signal;
    AttrSetObjValue(a, kFieldName, "CLK", {.frame = 0});
    EXPECT_EQ(AttrValueChangeClass(b, kFieldName, "CLK"), ChangeClass::StronglyRestricted);
    AttrSetObjValue(b, kFieldName, "CLK", {.frame = 0});
    ASSERT_EQ(a.groupHead, b.groupHead);

    // Setting and removing a field through one signal reaches the whole group.
    SxmAttrSetObjValueByName(a, "Speed", "fast");
    EXPECT_EQ(AttrGetObjValueByName(b, "Speed"), "fast");
    AttrRemoveObjField(a, "Speed");
    EXPECT_FALSE(AttrObjFindEntry(b, "Speed"));

    // With group off the name leaves b alone. a keeps CLK, and without a common shown name the
    // group falls apart.
    AttrRemoveObjField(b, kFieldName, {.frame = kAllFrames, .group = false});
    EXPECT_NE(a.groupHead, b.groupHead);
}

// Lists are matched by position. 74LS00 is the second part, so the package becomes the second
// item, SO; unit b is also second, so pin 3 gets 6 from "3,6". Items may be separated by commas or
// spaces.
TEST_F(ObjectValues, PartAndUnitPickTheMatchingItemsOfOtherLists) {
    SetTypeValue("Part.List", "7400,74LS00");
    SetTypeValue("Package.List", "DIP SO");
    SetTypeValue("Unit.List", "a,b");
    AttrListSetByName(gate.type->Pin(3)->attributes, "VisPin.List", "3,6");

    SxmAttrSetObjValueByNum(gate, kFieldPart, "74LS00");
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldPackage), "SO");

    // The change reaches pin numbers, so it isn't free. The refusal has to come before any side
    // effect, and the pin still has no number.
    EXPECT_EQ(SxmAttrSetObjValueCheckByNum(gate, kFieldUnit, Permission::FreeOnly, "b"),
              ChangeClass::Refused);
    EXPECT_EQ(gate.Pin(3)->numberText, "");
    EXPECT_EQ(SxmAttrSetObjValueCheckByNum(gate, kFieldUnit, Permission::Restricted, "b"),
              ChangeClass::Restricted);
    EXPECT_EQ(gate.Pin(3)->numberText, "6");
}

// The library name is kept on the type, so a change asked for on one gate rewrites the type. The
// permission must be checked before that write.
TEST_F(ObjectValues, ARefusedLibraryReferenceLeavesTheTypeAlone) {
    SetTypeValue("LibName", "gates");
    SxmAttrSetObjValueCheckByNum(gate, kFieldLibName, Permission::FreeOnly, "other");
    EXPECT_EQ(AttrListGetValueByName(gate.type->attributes, "LibName"), "gates");
    SxmAttrSetObjValueCheckByNum(gate, kFieldLibName, Permission::StronglyRestricted, "other");
    EXPECT_EQ(AttrListGetValueByName(gate.type->attributes, "LibName"), "other");
}

// A dry run goes through the same side effects to find the class of the change, but must leave the
// type's value and what the gate reads from it as they were.
TEST_F(ObjectValues, AskingTheClassOfAReferenceChangeWritesNothing) {
    for (const FieldNumber field : {kFieldLibDate, kFieldLibName, kFieldLibPath, kFieldExtCctName,
                                    kFieldExtCctPath, kFieldExtCctDate}) {
        const std::string name(AttrGetObjFieldDef(gate, field)->name);
        SetTypeValue(name, "kept");
        EXPECT_EQ(AttrFieldSideEffects(gate, field, "other", SideEffectRun::DryRun, false),
                  ChangeClass::StronglyRestricted)
            << name;
        EXPECT_EQ(AttrListGetValueByName(gate.type->attributes, name), "kept") << name;
        EXPECT_EQ(AttrGetObjValueByNum(gate, field), "kept") << name;
    }
}

// An own copy of the type's value would hide later changes to the type, so putting a list back
// removes it. A value flagged Visible but without a frame is given one.
TEST_F(ObjectValues, AListPutBackDropsWhatRepeatsTheTypeAndShowsWhatIsVisible) {
    SetTypeValue("Part", "7400");
    AttrList list;
    SxmAttrSetValueByNum(list, kFieldPart, "7400");
    SxmAttrSetValueByNum(list, kFieldValue, "10k")->flags.Set(AttrFlag::Visible);
    SxmAttrSetObjList(gate, 0, std::move(list));
    // Puts the device's own list back onto itself, which must lose nothing. The 0 stands for the
    // device; higher numbers are its pins.
    SxmAttrSetObjList(gate, 0, *SxmAttrGetObjList(gate, 0));

    EXPECT_FALSE(AttrFindEntryByNum(gate.attributes, kFieldPart));
    EXPECT_EQ(SxmAttrGetObjVisByNum(gate, kFieldValue), true);
}

TEST_F(ObjectValues, MergingOneFieldIntoAnotherMovesItsValues) {
    SxmAttrSetObjValueByName(gate, "Old", "kept");
    FieldDef& old = *AttrFindDefByName(design->fieldTable.get(), "Old");
    // Taken before the links are applied, because the definition that old refers to does not
    // survive them.
    const FieldNumber number = old.number;
    // A deleted field with a replacement hands its values over; both the old entry and the old
    // definition then go.
    old.flags.Set({AttrFlag::Deleted, AttrFlag::Changed});
    old.replacement = kFieldDescription;

    AttrApplyTableLinks(*design);
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldDescription), "kept");
    EXPECT_FALSE(AttrFindEntryByNum(gate.attributes, number));
    EXPECT_FALSE(AttrFindDefByName(design->fieldTable.get(), "Old"));
}

TEST_F(ObjectValues, TheUnitStandsBesideTheNameAndMovesWithIt) {
    AttrSetObjValue(gate, kFieldName, "U1", {.frame = 0, .anchor = LPNT{0, 0}});
    AttrEntry& name = *AttrNameEntry(gate.attributes);
    // Set by hand, so the expected place doesn't depend on measured text. The order is top, left,
    // bottom, right, which makes the name 280 wide.
    name.frames[0].rect = {0, 0, 140, 280};
    AttrSetObjValue(gate, kFieldUnit, "a", {.frame = 0});
    AttrSetFramePos(gate, name, 0, {70, 70});
    // The unit begins at the name's right edge: 280 plus the move of 70 gives 350 across, and 70
    // down.
    EXPECT_EQ(AttrObjFindEntry(gate, kFieldUnit)->frames.at(0).anchor, (LPNT{70, 350}));
}

// The frame request is checked before the value is stored, so a refused call doesn't leave a new
// value behind. This holds for a negative frame number that means nothing and for a new frame when
// the entry is full.
TEST_F(ObjectValues, ARequestForAFrameThatCannotBeChangesNothing) {
    ASSERT_TRUE(AttrSetObjValue(gate, kFieldValue, "10k", {.frame = 0}));
    AttrEntry& entry = *AttrFindEntryByNum(gate.attributes, kFieldValue);
    AttrSetObjValue(gate, kFieldValue, "22k", {.frame = -3});
    EXPECT_EQ(entry.value, "10k");

    ASSERT_TRUE(AttrSetFrameCount(entry, kMaxTextFrames));
    AttrSetObjValue(gate, kFieldValue, "47k", {.frame = kNewFrame});
    EXPECT_EQ(entry.value, "10k");
    EXPECT_EQ(entry.frames.size(), size_t{kMaxTextFrames});
    // A frame that exists may still be moved.
    ASSERT_TRUE(AttrSetObjValue(gate, kFieldValue, "47k", {.frame = 99, .anchor = LPNT{0, 0}}));
    EXPECT_EQ(entry.value, "47k");
}

// The digit is a set of three bits: 5 is 4 + 1 and sets two of the restrictions, 2 sets the third.
// 9 and x are no octal digits and restrict everything, while an empty value or one of two
// characters, such as 57, restricts nothing.
TEST_F(ObjectValues, ARestrictionIsOneOctalDigitAndAnythingElseOfOneCharacterRestrictsAll) {
    using enum Restriction;
    const struct {
        const char* value;
        bool asOne, packageAsOne, locked;
    } cases[] = {
        {"5", true, false, true}, {"2", false, true, false},   {"9", true, true, true},
        {"x", true, true, true},  {"57", false, false, false}, {"", false, false, false},
    };
    for (const auto& c : cases) {
        AttrSetObjValue(gate, kFieldRestrict, c.value);
        EXPECT_EQ(AttrObjRestrictBit(gate, ReportAsOne), c.asOne) << c.value;
        EXPECT_EQ(AttrObjRestrictBit(gate, PackageAsOne), c.packageAsOne) << c.value;
        EXPECT_EQ(AttrObjRestrictBit(gate, Locked), c.locked) << c.value;
    }
}

// The gate has three pins, so 3 is the last valid number and 4 gives null for the device and its
// type alike. Setting a list there fails instead of falling back to another list.
TEST_F(ObjectValues, APinNumberBeyondTheDeviceReachesNoList) {
    EXPECT_EQ(SxmAttrGetObjList(gate, 3), &gate.Pin(3)->attributes);
    EXPECT_EQ(SxmAttrGetObjList(*gate.type, 3), &gate.type->Pin(3)->attributes);
    EXPECT_EQ(SxmAttrGetObjList(gate, 4), nullptr);
    EXPECT_EQ(SxmAttrGetObjList(*gate.type, 4), nullptr);
    AttrList list;
    SxmAttrSetValueByNum(list, kFieldValue, "10k");
    EXPECT_FALSE(SxmAttrSetObjList(gate, 4, std::move(list)));
}

// Placing the cell creates an instance of its circuit. The devices inside take their names from
// the definition, so only fields such as kFieldInstName, which belong to the instance, can be
// written.
TEST_F(ObjectValues, InAnInstanceCircuitOnlyFieldsKeptWithTheInstanceMayChange) {
    DeviceRec& cell = Place(MakeSubCircuitType("Cell"), {2800, 0});
    ASSERT_TRUE(cell.subCircuit && cell.subCircuit->IsInstance());
    InstanceDeviceRec& inner = *cell.subCircuit->instanceDevices.front();

    EXPECT_TRUE(SxmAttrGetObjValueProtByNum(inner, kFieldName).isProtected);
    EXPECT_FALSE(SxmAttrGetObjValueProtByNum(inner, kFieldInstName).isProtected);
    EXPECT_FALSE(SxmAttrGetObjValueProtByNum(gate, kFieldName).isProtected);
    // Even the permission that lets a library reference change is not enough here: protection is
    // refused outright.
    EXPECT_EQ(SxmAttrSetObjValueCheckByNum(inner, kFieldName, Permission::StronglyRestricted, "X"),
              ChangeClass::Refused);
    EXPECT_NE(AttrGetObjValueByNum(inner, kFieldName), "X");
    EXPECT_NE(
        SxmAttrSetObjValueCheckByNum(inner, kFieldInstName, Permission::StronglyRestricted, "I7"),
        ChangeClass::Refused);
    EXPECT_EQ(AttrGetObjValueByNum(inner, kFieldInstName), "I7");

    // A lock on the design protects the gate too, although it lies in no instance.
    design->designFlags.Set(DesignFlag::Locked);
    EXPECT_TRUE(SxmAttrGetObjValueProtByNum(gate, kFieldDescription).isProtected);
    design->designFlags.Clear(DesignFlag::Locked);
}

TEST_F(ObjectValues, MovingTheShownNameShowsTheOtherFieldInItsPlace) {
    AttrSetObjValue(gate, kFieldName, "U1", {.frame = 0});
    // A copy, because the move changes the entry's own frames and the old anchor is needed for
    // comparison.
    const std::vector<TextFrame> frames = AttrObjFindEntry(gate, kFieldName)->frames;
    ASSERT_EQ(frames.size(), 1u);

    ASSERT_TRUE(AttrMoveShownField(*design, kFieldName, kFieldInstName));
    const AttrEntry* moved = AttrObjFindEntry(gate, kFieldInstName);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->value, "U1");
    ASSERT_EQ(moved->frames.size(), 1u);
    EXPECT_EQ(moved->frames[0].anchor, frames[0].anchor);
    // The value is copied, not moved: the name keeps U1 and merely stops being shown.
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldName), "U1");
    EXPECT_FALSE(AttrObjFindEntry(gate, kFieldName)->IsShown());

    // No field has the number 5000, so nothing is moved and an error is left pending.
    EXPECT_FALSE(AttrMoveShownField(*design, 5000, kFieldName));
    EXPECT_EQ(PendingErrorCode(), 9000);
    ErrorClear();
}

TEST_F(ObjectValues, ASubCircuitsOwnTableKeepsOnlyTheFieldsItUses) {
    CircuitRec& inner = *MakeSubCircuitType("Cell").subCircuit;
    DeviceRec* innerGate = nullptr;
    for (DeviceRec& device : DevicesOf(inner)) {
        if (device.type == &GateType()) innerGate = &device;
    }
    ASSERT_TRUE(innerGate);
    SxmAttrSetObjValueByName(*innerGate, "Cost", "3");
    SxmAttrSetObjValueByName(gate, "Weight", "5");

    // Cost is used inside the cell and Name is a standard field, so both stay. Weight is used only
    // by the outer gate and drops out of the cell's table, but not out of the design's.
    ASSERT_TRUE(AttrMakeCircuitTable(inner));
    // A definition may still be found after it was deleted, so being found isn't enough.
    const auto live = [](const FieldTable* table, std::string_view name) {
        const FieldDef* def = AttrFindDefByName(table, name);
        return def && def->IsLive();
    };
    EXPECT_TRUE(live(inner.fieldTable.get(), "Cost"));
    EXPECT_TRUE(live(inner.fieldTable.get(), "Name"));
    EXPECT_FALSE(live(inner.fieldTable.get(), "Weight"));
    EXPECT_TRUE(live(design->fieldTable.get(), "Weight"));
    // Entries hold field numbers, so the cell's table must keep those of the design.
    EXPECT_EQ(AttrFieldNumByName(inner.fieldTable.get(), "Cost"),
              AttrFieldNumByName(design->fieldTable.get(), "Cost"));

    const FieldTable* own = design->fieldTable.get();
    // The design at the top already has its own table, and the call leaves that same object in
    // place.
    EXPECT_TRUE(AttrMakeCircuitTable(*design));
    EXPECT_EQ(design->fieldTable.get(), own);
}

TEST(SignalTexts, EachTextStaysWithTheHalfThatHasItsNearestSegment) {
    SegmentNode left;
    SegmentNode right;
    left.end2 = {0, 700};
    right.end1 = {0, 1400};
    right.end2 = {0, 2100};
    left.next = &right;
    SignalRec old;
    old.segments = &left;
    // The rectangles are top, left, bottom, right. The first text spans 1500 to 1700 along the
    // right segment, the second 100 to 300 along the left.
    AttrListSetByNum(old.attributes, kFieldName, "D").frames = {{.rect = {-140, 1500, 0, 1700}},
                                                                {.rect = {-140, 100, 0, 300}}};
    // Must come before the cut, while the signal still has both segments to compare each text
    // with.
    const FrameNeighbours neighbours = AttrCollectFrames(old);

    SignalRec split;
    // Cuts the chain after the left segment, so old keeps left and split gets right.
    split.segments = std::exchange(left.next, nullptr);
    AttrSplitSignalFrames(old, split, neighbours);
    ASSERT_EQ(old.attributes.front().frames.size(), 1u);
    ASSERT_EQ(split.attributes.front().frames.size(), 1u);
    EXPECT_EQ(split.attributes.front().frames[0].rect.left, 1500);
}

}  // namespace
}  // namespace drawing
