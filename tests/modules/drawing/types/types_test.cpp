#include "modules/clients/drawing_queries.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/naming/name_series.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/text/text_list.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/types/type_names.h"
#include "modules/drawing/types/type_placing.h"
#include "modules/drawing/view/zoom.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/design_fixture.h"

namespace drawing {
namespace {

using Types = DesignTest;

TEST_F(Types, AnEqualTypeIsSharedAndACopyIsNot) {
    DevTypeRec& mux = MakeType("Mux_2", Function::Multiplexor, {{"A"}});
    const std::unique_ptr<DevTypeRec> again(NewType("Mux", Function::Multiplexor, {{"A"}}));
    again->stamp = mux.stamp;
    EXPECT_EQ(InstallUserType(design, *again), &mux);

    const DevTypeRec* copy = CopyType(mux, 0, design, true);
    EXPECT_NE(copy->stamp, mux.stamp);
    EXPECT_EQ(copy->serial, 2);
}

TEST_F(Types, UniqueNamesCountOnAndFitTheLimit) {
    Place(MakeType("Cpu_1", Function::Symbol, {}), {0, 0});
    EXPECT_EQ(TypeUniqueName(*design, "Cpu"), "Cpu_2");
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
    Place(copy, {0, 0});
    TypeListPurge();
    EXPECT_EQ(InstalledTypes(), (std::vector{&copy, &master, &pinned}));
    pinned.marks = {};
}

TEST_F(Types, AChosenPartIsCentredAndBringsItsValidFields) {
    std::unique_ptr<DevTypeRec> part(NewType("Odd", Function::Symbol, {{"A"}, {"B"}}));
    AttrListSetByName(part->attributes, "Vendor", "x");
    AttrListSetByName(part->attributes, "No good", "x");
    NotifyFromBkvType(std::move(part), {});

    EXPECT_EQ(dialogs.Take(), std::vector{res::kInvalidFieldNames});
    EXPECT_EQ(dialogs.lastText, "No good");
    EXPECT_EQ(PlacementDesign().firstDevice->position, (LPNT{-140, -210}));
    EXPECT_NE(AttrFieldNumByName(PlacementDesign().fieldTable.get(), "Vendor"), kNoField);
}

using ChangeQueue = DesignTest;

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
    EXPECT_EQ(codes, (std::vector{None, Structure, None, Disposed}));
    SxmDelCctNotify(nullptr, Kind::Circuit, RecordChange, &codes, mSxmNotCHANGE);
}

TEST(NameSeries, TheLastNumberCarriesAndBorrows) {
    const struct {
        const char* name;
        int step;
        const char* next;
    } cases[] = {
        {"", 1, "1"}, {"R", 1, "R1"}, {"A99x", 1, "A100x"}, {"A10", -1, "A9"}, {"1D08", 1, "1D9"},
    };
    for (const auto& c : cases) EXPECT_EQ(NextNumberedName(c.name, 16, c.step), c.next);
    EXPECT_EQ(FindNumericSuffix("N123456").number, 23456);
    EXPECT_EQ(FindNumericSuffix("N32768").number, 2768);
}

TEST(TextLists, AFullListEndsWithDotsOnce) {
    TextList list(20);
    for (const char* item : {"AAAA", "BBBB", "CCCC", "D"}) list.Add(item);
    EXPECT_EQ(list.Text(), "AAAA, BBBB, ...");
}

TEST(Zooming, ContentIsFittedInDrawingUnitsBesideCoveringWindows) {
    const LRCT client = {0, 0, 1400, 2800};
    EXPECT_EQ(FitScale({0, 0, 1400, 1400}, client, true), 14);
    EXPECT_EQ(FitScale({0, 0, 2800, 1400}, client, true), 29);
    const LRCT palette[] = {{0, 0, 700, 700}};
    EXPECT_EQ(LargestUncoveredRect(client, palette), (LRCT{0, 700, 1400, 2800}));
}

}  // namespace
}  // namespace drawing
