/*
 * Tests the life of device types, from installing, copying and naming to purging and disposal, and
 * then zooming, change notices and some text helpers. The type tests lean on the stamp, which
 * marks two definitions as the same, and on the list of installed types, which has the newest
 * first. The change tests register a client, mark circuits and call Idle to let the queued notices
 * out. Such a client holds a pointer to a local of its test, so it has to be removed before the
 * test ends.
 */
#include <algorithm>
#include <set>

#include "core/util/scope_guard.h"
#include "modules/clients/drawing_queries.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/naming/name_series.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/text/text_list.h"
#include "modules/drawing/types/type_devices.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/types/type_names.h"
#include "modules/drawing/types/type_placing.h"
#include "modules/drawing/view/zoom.h"
#include "platform/clock.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/design_fixture.h"

namespace drawing {
namespace {

using Types = DesignTest;

TEST_F(Types, AnEqualTypeIsSharedAndACopyIsNot) {
    DevTypeRec& mux = MakeType("Mux_2", Function::Multiplexor, {{"A"}});
    const std::unique_ptr<DevTypeRec> again(NewType("Mux", Function::Multiplexor, {{"A"}}));
    // With the stamp made equal, the definition counts as the installed one even though the names
    // differ, Mux against Mux_2. The install hands back the old type, and the new one stays with
    // its unique_ptr.
    again->stamp = mux.stamp;
    EXPECT_EQ(InstallUserType(design, *again), &mux);

    const DevTypeRec* copy = CopyType(mux, 0, design, true);
    EXPECT_NE(copy->stamp, mux.stamp);
    EXPECT_EQ(copy->serial, 2);
}

TEST_F(Types, ADefinitionWhoseDevicesAreGoneIsNotSharedWithAnotherDesign) {
    DevTypeRec& adder = MakeSubCircuitType("Adder");
    DeleteDevice(*design, Place(adder, {0, 0}), RedrawMode::None);
    const auto equal = [&adder] {
        DevTypeRec* type = NewType("Adder", Function::SubCircuit, {{"A"}, {"Y", PinType::Output}});
        type->stamp = adder.stamp;
        return type;
    };
    const std::unique_ptr<DevTypeRec> same(equal());
    EXPECT_EQ(InstallUserType(design, *same), &adder);

    // Held by a plain pointer, because this time the install returns the definition it was given.
    // The one above was turned down and needs an owner.
    DevTypeRec* again = equal();
    EXPECT_EQ(InstallUserType(NewDesign(false), *again), again);
}

TEST_F(Types, UniqueNamesCountOnAndFitTheLimit) {
    Place(MakeType("Cpu_1", Function::Symbol, {}), {0, 0});
    EXPECT_EQ(TypeUniqueName(*design, "Cpu"), "Cpu_2");
    // Counting starts from the number in the name asked for, though no Cpu_9 exists. In the next
    // case 32 letters leave no room for a suffix, so two are cut to fit _1 within 32 characters.
    EXPECT_EQ(TypeUniqueName(*design, "Cpu_9"), "Cpu_10");
    EXPECT_EQ(TypeUniqueName(*design, std::string(32, 'x')), std::string(30, 'x') + "_1");
}

TEST_F(Types, ThePurgeKeepsWhatIsUsedPinnedOrAMaster) {
    MakeSubCircuitType("Unused");
    DevTypeRec& pinned = MakeType("Pinned", Function::Symbol, {});
    pinned.marks.Set(TypeMark::Pinned);
    DevTypeRec& master = MakeType("Master", Function::Symbol, {});
    DevTypeRec& copy = *CopyType(master, 0, design, true);
    TypeSetMaster(copy, &master);
    // Only the copy has a device. The master has none and stays because the copy refers to it; the
    // pinned type stays for its mark alone.
    Place(copy, {0, 0});
    TypeListPurge();
    EXPECT_EQ(InstalledTypes(), (std::vector{&copy, &master, &pinned}));
    // The mark would keep the type through later purges too.
    pinned.marks = {};
}

TEST_F(Types, DisposingOfAMasterFreesItsCopies) {
    DevTypeRec& master = MakeType("Master", Function::Symbol, {});
    DevTypeRec& older = *CopyType(master, 0, design, true);
    DevTypeRec& newer = *CopyType(master, 0, design, true);
    TypeSetMaster(older, &master);
    // The master named here is itself a copy. The link is taken through to the master at the root,
    // so no chain of copies of copies arises.
    TypeSetMaster(newer, &older);
    EXPECT_EQ(&TypeMaster(newer), &master);

    TypeDispose(&master);
    EXPECT_EQ(InstalledTypes(), (std::vector{&newer, &older}));
    for (const DevTypeRec* copy : {&older, &newer}) {
        // Both links must be cleared, as they would otherwise point into the disposed master or
        // tie the copies to each other.
        EXPECT_EQ(copy->master, nullptr);
        EXPECT_EQ(copy->masterChain, nullptr);
    }
}

TEST_F(Types, AChosenPartIsCentredAndBringsItsValidFields) {
    std::unique_ptr<DevTypeRec> part(NewType("Odd", Function::Symbol, {{"A"}, {"B"}}));
    AttrListSetByName(part->attributes, "Vendor", "x");
    AttrListSetByName(part->attributes, "No good", "x");
    NotifyFromBkvType(std::move(part), {});

    EXPECT_EQ(dialogs.Take(), std::vector{res::kInvalidFieldNames});
    // The field with the bad name is reported and the part is placed all the same. The good one is
    // added to the field table of the placement design.
    EXPECT_EQ(dialogs.lastText, "No good");
    EXPECT_EQ(PlacementDesign().firstDevice->position, (LPNT{-140, -210}));
    EXPECT_NE(AttrFieldNumByName(PlacementDesign().fieldTable.get(), "Vendor"), kNoField);
}

TEST_F(Types, CopiesMadeWithinOneSecondStillGetStampsOfTheirOwn) {
    // The clock is held still, so stamps taken from the time alone would all be equal. The guard
    // lets it run again even when an ASSERT leaves the test early.
    platform::SetCalendarTime(1'000'000'000);
    const ScopeExit release([] { platform::SetCalendarTime(std::nullopt); });
    DevTypeRec& gate = GateType();
    std::set<int32_t> stamps = {gate.stamp};
    for (int i = 0; i < 3; ++i) {
        const DevTypeRec* copy = CopyType(gate, 0, design, true);
        ASSERT_NE(copy, &gate);
        // The insert reports false for a stamp already in the set, so each copy is compared with
        // the gate and with the copies before it.
        EXPECT_TRUE(stamps.insert(copy->stamp).second);
    }

    // Two buses with the same members need two bus connectors, made in the same second.
    DevTypeRec& type = MakeType("Pair", Function::SubCircuit,
                                {{"D", PinType::Bus},
                                 {"X0", PinType::Input, true},
                                 {"E", PinType::Bus},
                                 {"X0", PinType::Input, true}});
    DeviceRec model;
    model.type = &type;
    model.circuit = design;
    CircuitRec* inside = NewDeviceInternalCircuit(model);
    ASSERT_NE(inside, nullptr);
    ASSERT_EQ(DevicesOf(*inside).Count(), 2);
    EXPECT_NE(inside->firstDevice->type, inside->lastDevice->type);
    // Pin 4 is the second X0, the member of bus E. It must sit on the second connector, although a
    // pin of the same name sits on the first.
    EXPECT_EQ(inside->Port(4)->device, inside->lastDevice);
    DisposeCircuit(inside);
}

TEST_F(Types, ATypeMadeFromADeviceTakesItsFieldsButNotItsName) {
    DeviceRec& gate = Place(GateType(), {0, 0});
    AttrSetObjValueQuiet(gate, kFieldName, "U1");
    AttrSetObjValueQuiet(gate, kFieldPart, "7400");
    SetPinNumberText(*gate.Pin(1), "1");
    DevTypeRec* type = MakeTypeFromDevice(gate, "Nand7400", {.copyAttributes = true});
    ASSERT_NE(type, nullptr);
    // Field numbers belong to the design's table, while a type keeps its attributes by name, so
    // the number is turned into a name first.
    const auto field = [this, type](FieldNumber number) {
        return AttrListGetValueByName(type->attributes,
                                      AttrFieldNameByNum(design->fieldTable.get(), number));
    };
    EXPECT_EQ(type->name, "Nand7400");
    EXPECT_EQ(field(kFieldPart), "7400");
    EXPECT_EQ(field(kFieldName), "");
    EXPECT_EQ(type->Pin(1)->numberText, "1");
    // The new type belongs to no design and is in no list, so the test has to dispose of it.
    EXPECT_EQ(type->design, nullptr);
    EXPECT_NE(type->stamp, GateType().stamp);
    const std::vector<DevTypeRec*> installed = InstalledTypes();
    EXPECT_EQ(std::find(installed.begin(), installed.end(), type), installed.end());
    TypeDispose(type);
}

class Zooming : public DesignTest {
protected:
    void SetUp() override {
        PageRec& page = *design->Page(1);
        page.sheet = page.visibleArea = {0, 0, 7000, 9800};
        // The scroll area is 15 times the sheet each way, which leaves room for even the smallest
        // scale until a test narrows it.
        page.scrollArea = {-35000, -49000, 70000, 98000};
    }

    int ZoomFrom(int scale, Zoom zoom, const LRCT& rect = {}) {
        design->Page(1)->scale = scale;
        EXPECT_TRUE(DoZoom(*design, 1, zoom, false, rect));
        return design->Page(1)->scale;
    }
};

TEST_F(Zooming, StepsFollowTheScaleTableWithinItsBounds) {
    // A larger scale number shows things smaller. From 14 a step leads to 10 or 18, while 4 and
    // 140 are the ends of the table and stay put. An empty rectangle acts like one step of
    // Enlarge, and with nothing selected GoToSelection changes nothing.
    const struct {
        int scale;
        Zoom zoom;
        int expected;
    } cases[] = {
        {14, Zoom::Enlarge, 10},  {14, Zoom::Reduce, 18},        {4, Zoom::Enlarge, 4},
        {140, Zoom::Reduce, 140}, {42, Zoom::NormalSize, 14},    {42, Zoom::ReduceToFit, 14},
        {14, Zoom::GoToRect, 10}, {14, Zoom::GoToSelection, 14},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomFrom(c.scale, c.zoom), c.expected) << static_cast<int>(c.zoom);
    }
    // A rectangle twice the window's size is shown at half size.
    EXPECT_EQ(ZoomFrom(14, Zoom::GoToRect, {0, 0, 14000, 19600}), 29);
}

TEST_F(Zooming, TheScrollExtentLimitsTheSmallestSizeAndAPageNeedsAWindow) {
    design->Page(1)->scrollArea = design->Page(1)->sheet;
    // At 14 the window already shows the whole scroll area, so Reduce stays there. The call still
    // reports success, which ZoomFrom checks.
    EXPECT_EQ(ZoomFrom(14, Zoom::Reduce), 14);

    EXPECT_FALSE(DoZoom(*design, 2, Zoom::Enlarge));
    EXPECT_EQ(PendingErrorCode(), 5400);
    // The failed call leaves its error pending, and it must not reach whatever runs next.
    ErrorClear();
    EXPECT_FALSE(DoZoom(*design, 1, Zoom::None));
}

using ChangeQueue = DesignTest;

// The client data is the vector of the test. Each notice adds its change code, so the vector shows
// both the number and the order of the notices.
bool RecordChange(void*, int32_t, void* codes, uint32_t, void* message) {
    static_cast<std::vector<ChangeCode>*>(codes)->push_back(
        static_cast<SxmNotifyMsg*>(message)->change);
    return true;
}

TEST_F(ChangeQueue, ChangesAreAnnouncedAtOnceAndSummedUpAtIdleTime) {
    std::vector<ChangeCode> codes;
    SxmAddCctNotify(nullptr, Kind::Circuit, RecordChange, &codes, mSxmNotCHANGE);
    EXPECT_FALSE(CircuitNeedsSave(*design));
    MarkDesignChanged(*design, ChangeLevel::Structure);
    MarkDesignChanged(*design, ChangeLevel::Graphics);
    Idle();
    EXPECT_TRUE(CircuitNeedsSave(*design));

    // One that is disposed of while it waits is not read again.
    CircuitRec* doomed = NewCircuit();
    MarkDesignChanged(*doomed, ChangeLevel::Structure);
    DisposeCircuit(doomed);
    Idle();
    using enum ChangeCode;
    // The first mark on the design sends None at once, the second sends nothing, and Idle sends
    // one Structure, the greater of the two levels. The doomed circuit sends None when marked and
    // Disposed when it goes, and no Structure follows at idle time.
    EXPECT_EQ(codes, (std::vector{None, Structure, None, Disposed}));
    SxmDelCctNotify(nullptr, Kind::Circuit, RecordChange, &codes, mSxmNotCHANGE);
}

bool DisposeOnIdleChange(void*, int32_t, void* doomed, uint32_t, void* message) {
    const auto& change = *static_cast<SxmNotifyMsg*>(message);
    auto*& circuit = *static_cast<CircuitRec**>(doomed);
    if (circuit && change.object == circuit && change.change == ChangeCode::Structure) {
        // The pointer is cleared before the disposal starts, so a notice sent in the course of it
        // finds null here and does not dispose of the circuit twice.
        DisposeCircuit(std::exchange(circuit, nullptr));
    }
    return true;
}

TEST_F(ChangeQueue, ACircuitDisposedOfByTheClientItNotifiesIsNotReadAgain) {
    CircuitRec* doomed = NewCircuit();
    SxmAddCctNotify(nullptr, Kind::Circuit, DisposeOnIdleChange, static_cast<void*>(&doomed),
                    mSxmNotCHANGE);
    MarkDesignChanged(*doomed, ChangeLevel::Structure);
    // A second circuit waits in the same queue, so the idle pass has more to handle than the
    // circuit that vanishes under it.
    MarkDesignChanged(*design, ChangeLevel::Structure);
    Idle();
    EXPECT_EQ(doomed, nullptr);
    SxmDelCctNotify(nullptr, Kind::Circuit, DisposeOnIdleChange, static_cast<void*>(&doomed),
                    mSxmNotCHANGE);
}

// The last run of digits counts, even with letters after it: A99x carries into a third digit.
// Leading zeros are lost, as 1D08 becomes 1D9, and a name without a number starts at 1.
TEST(NameSeries, TheLastNumberCarriesAndBorrows) {
    const struct {
        const char* name;
        int step;
        const char* next;
    } cases[] = {
        {"", 1, "1"}, {"R", 1, "R1"}, {"A99x", 1, "A100x"}, {"A10", -1, "A9"}, {"1D08", 1, "1D9"},
    };
    for (const auto& c : cases) EXPECT_EQ(NextNumberedName(c.name, 16, c.step), c.next);
    // A suffix holds as many end digits as make a number up to 32767. 123456 is too large and
    // gives up its first digit; 32768 is over by one and leaves 2768.
    EXPECT_EQ(FindNumericSuffix("N123456").number, 23456);
    EXPECT_EQ(FindNumericSuffix("N32768").number, 2768);
}

TEST(TextLists, AFullListEndsWithDotsOnce) {
    // CCCC alone would fit in 16 characters, but with the dots after it the text would take 21.
    // Once the dots are in, D is left out too, though it is short.
    TextList list(20);
    for (const char* item : {"AAAA", "BBBB", "CCCC", "D"}) list.Add(item);
    EXPECT_EQ(list.Text(), "AAAA, BBBB, ...");
}

TEST(FitScale, ContentIsFittedInDrawingUnitsBesideCoveringWindows) {
    const LRCT client = {0, 0, 1400, 2800};
    EXPECT_EQ(FitScale({0, 0, 1400, 1400}, client, true), 14);
    EXPECT_EQ(FitScale({0, 0, 2800, 1400}, client, true), 29);
    const LRCT palette[] = {{0, 0, 700, 700}};
    // The palette covers the top left corner. The strip to its right measures 1400 by 2100 and
    // beats the one below it, 700 by 2800.
    EXPECT_EQ(LargestUncoveredRect(client, palette), (LRCT{0, 700, 1400, 2800}));
}

}  // namespace
}  // namespace drawing
