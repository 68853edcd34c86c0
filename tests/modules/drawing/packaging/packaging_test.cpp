/*
 * Checks how gates get package names and units, with a small Packager module doing the
 * bookkeeping. The fixture gives the gate type three units and turns automatic packaging on, so
 * placing, renaming, deleting or repackaging a gate changes the package table, and the tests read
 * the outcome from the gate's attributes as text such as "U1a". The last test needs no packager:
 * it checks the sort keys that place a device in the zones of a page.
 */
#include "core/paths/file_path.h"
#include "modules/clients/drawing_interface.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/packaging/packaging_commands.h"
#include "modules/drawing/packaging/packaging_pass.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/design_fixture.h"
#include "tests/support/scratch_folder.h"

namespace drawing {
namespace {

class Packaging : public DesignTest {
protected:
    Packaging() {
        // The unit list has to be there before the first gate is placed. Three letters mean that a
        // fourth gate starts a second package.
        AttrListSetByName(GateType().attributes, "Unit.All", "abc");
        SetAutoPackaging(*design, true);
    }

    DeviceRec& Gate(int row) { return Place(GateType(), {row * 700, 0}); }

    // Joins package name and unit. Gates inside a sub-circuit are read through the instance name
    // field instead.
    static std::string Slot(const Record& gate, FieldNumber nameField = kFieldName) {
        return std::string(AttrGetObjValueByNum(gate, nameField)) +
               std::string(AttrGetObjValueByNum(gate, kFieldUnit));
    }

    TestModule packager{"Packager", "test_packager.so"};
    void TearDown() override {
        // The table was made by the packager module, so it is deleted here, before the fixture's
        // members, the module among them, are destroyed.
        DeleteDesignPackageTable(*design);
        DesignTest::TearDown();
    }
};

// Deleting the second gate returns unit b to U1, and the next gate takes it instead of U2b because
// lower package numbers are tried first.
TEST_F(Packaging, PlacedGatesFillPackagesAndADeletedGateIsGivenOutAgain) {
    EXPECT_EQ(Slot(Gate(0)), "U1a");
    DeviceRec& second = Gate(1);
    EXPECT_EQ(Slot(Gate(2)), "U1c");
    EXPECT_EQ(Slot(Gate(3)), "U2a");
    SxmDeleteObj(&second, RedrawMode::None);
    EXPECT_EQ(Slot(Gate(4)), "U1b");
    EXPECT_TRUE(PackageTableValid(*design));
}

// The move to U7 frees U1a for the next gate. The NOT then asks for U7, which already belongs to a
// different part; that brings up the dialog, switches packaging off and leaves the table invalid.
TEST_F(Packaging, RenamingMovesAGateAndAClashSwitchesPackagingOff) {
    AttrSetObjValue(Gate(0), kFieldName, "U7");
    EXPECT_EQ(Slot(Gate(1)), "U1a");

    DeviceRec& other = Place(MakeType("NOT", Function::Not, {{"A"}}), {0, 1400});
    AttrSetObjValue(other, kFieldName, "U7");
    EXPECT_EQ(dialogs.Take(), std::vector{res::kDuplicatePackageName});
    EXPECT_FALSE(IsPackagingOn(*design));
    EXPECT_FALSE(PackageTableValid(*design));
}

// Placing order first gives low U1a, fixed U1b and high U1c. Renaming the fixed gate keeps its
// unit, hence X9b, and the other two are then numbered again from the top, so high and low change
// order.
TEST_F(Packaging, RepackagingGoesFromTheTopAndSparesFixedGates) {
    DeviceRec& low = Gate(2);
    DeviceRec& fixed = Gate(1);
    DeviceRec& high = Gate(0);
    AttrSetObjValue(fixed, kFieldName, "X9");
    SetPackageAttr(fixed, PackageLevel::Fixed);
    for (DeviceRec* gate : {&low, &high}) SetPackageAttr(*gate, PackageLevel::Unpackaged);
    EXPECT_TRUE(RepackageDesign(*design));
    EXPECT_EQ(Slot(high), "U1a");
    EXPECT_EQ(Slot(low), "U1b");
    EXPECT_EQ(Slot(fixed), "X9b");
}

TEST_F(Packaging, EachUseOfASubCircuitGetsGatesOfItsOwn) {
    design->designFlags = {};
    DevTypeRec& cell = MakeSubCircuitType("Cell");
    DeviceRec& upper = Place(cell, {0, 0});
    DeviceRec& lower = Place(cell, {700, 0});
    EXPECT_TRUE(RepackageDesign(*design));
    // The names are read from each instance's own device, where the two uses can differ.
    EXPECT_EQ(Slot(*upper.subCircuit->instanceDevices.back(), kFieldInstName), "U1a");
    EXPECT_EQ(Slot(*lower.subCircuit->instanceDevices.back(), kFieldInstName), "U1b");
}

TEST_F(Packaging, TheReportListsTheFreeUnitsOfEachPackage) {
    struct Chooser : FakeDialogs {
        bool ChooseSaveFile(FilePath& path, int, std::string_view) override {
            return path.FILESTRINGSET(folder / "free.txt");
        }
        ScratchFolder folder;
    } chooser;
    // The first gate holds U1a. The second is placed as U1b and keeps b when it moves to U5, so b
    // and c are left in U1, and a and c in U5.
    Gate(0);
    AttrSetObjValue(Gate(1), kFieldName, "U5");
    InstalledHooks().dialogs = &chooser;
    WriteUnusedGates(*design);
    // The hook points at a local object, so it is set back before that object goes out of scope.
    InstalledHooks().dialogs = &dialogs;
    EXPECT_EQ(chooser.folder.Read("free.txt"), "U1\tNAND\tb c\r\nU5\tNAND\ta c");
}

TEST_F(Packaging, PartsGoInZoneOrderAndTheLaterOfTwoInOnePlaceFirst) {
    DeviceRec& below = Gate(2);
    DeviceRec& earlier = Gate(0);
    DeviceRec& later = Gate(0);
    std::vector<AnyDevice*> order;
    PackagingPass::ForDesign(*design).PackagingWalkCircuit(*design, [&](AnyDevice& gate) {
        order.push_back(&gate);
        return true;
    });
    EXPECT_EQ(order, (std::vector<AnyDevice*>{&later, &earlier, &below}));
}

using ZoneKeys = DesignTest;

TEST_F(ZoneKeys, CountFromTheEdgeWhereTheZonesStart) {
    PageRec& page = *design->Page(1);
    page.sheet = {0, 1400, 7000, 9800};
    DeviceRec& device = Place(GateType(), {0, 0});
    // Each expected key is 20'000'000, plus the vertical distance from the starting edge, plus the
    // horizontal steps of 70 within the zone. In the first case 4200-1400 is 2800, 700 past one
    // zone of 2100, so 700+10. Left of the sheet the steps count down: 700-1400 gives -10, hence
    // 690. From the right, 9800-4270 is 5530, which leaves 1330 or 19 steps; from the bottom,
    // 7000-700 is 6300.
    const struct {
        LPNT step;
        LPNT position;
        int32_t key;
    } cases[] = {
        {{2100, 2100}, {700, 4200}, 20'000'710},   // 700 into the second zone
        {{2100, 2100}, {700, 4270}, 20'000'711},   // one grid step further
        {{2100, 2100}, {700, 700}, 20'000'690},    // left of the first zone
        {{2100, -2100}, {700, 4270}, 20'000'719},  // zones from the right
        {{-2100, 2100}, {700, 4200}, 20'006'310},  // and from the bottom
    };
    for (const auto& c : cases) {
        page.zoneStep = c.step;
        device.position = c.position;
        EXPECT_EQ(DeviceZoneKey(device), c.key) << c.step.v << " " << c.step.h;
    }
}

}  // namespace
}  // namespace drawing
