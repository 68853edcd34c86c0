/*
 * Tests how pages, names and bus pins carry over when a design is extended, shifted or given a
 * replacement device. Each test places small gates through the fixture, makes one change and reads
 * the records back, mostly by pin number. In the gate type used here pins 1, 2 and 3 are A, B and
 * Y.
 */
#include "modules/clients/drawing_interface.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/naming/object_names.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/types/bus_pin_table.h"
#include "tests/modules/drawing/support/design_fixture.h"

namespace drawing {
namespace {

using PageTest = DesignTest;
using Names = DesignTest;

TEST_F(PageTest, ANewPageTakesTheSetUpAndDecorationOfTheLast) {
    design->Page(1)->zoneStep = {-700, 700};
    SxmAddMiscText(*design, 1, MiscFlag::BorderItem, {}, {}, "Title block", RedrawMode::None);
    SxmAddMiscText(*design, 1, {}, {}, {}, "Note", RedrawMode::None);
    ASSERT_TRUE(AddPageWithWindow(*design, true));
    EXPECT_EQ(design->Page(2)->zoneStep, (LPNT{-700, 700}));
    // Three texts are the two on page 1 and one copy: the border item is repeated on page 2, the
    // plain note is not. The copy heads the text list.
    EXPECT_EQ(TextsOf(*design).Count(), 3);
    EXPECT_EQ(design->firstText->text, "Title block");
    EXPECT_EQ(design->firstText->page, 2);

    while (CctAddPage(*design)) continue;
    EXPECT_EQ(design->PageCount(), 1000);
}

TEST_F(PageTest, OffsettingKeepsWiresOnTheirPins) {
    DeviceRec& gate = Place(GateType(), {0, 0});
    // The wire gives the shift something to tear: its end on pin 3 must move by the same {70,
    // -140} as the gate.
    Wire(gate, 3, Place(GateType(), {0, 1400}), 1);
    CctOffsetObjects(*design, kCurrentPage, {70, -140});
    EXPECT_EQ(gate.position, (LPNT{70, -140}));
    EXPECT_EQ(PinEnd(gate, 3), GetDevicePinGeometry(gate, 3).stubStart);
}

TEST_F(Names, UnnamedObjectsGoByWhatDrivesThem) {
    DeviceRec& driver = Place(GateType(), {0, 0});
    DeviceRec& load = Place(GateType(), {0, 1400});
    SignalRec& wire = Wire(load, 1, driver, 3);
    SxmSetDevName(driver, "U1", {});
    // The wire was drawn from the load, yet it takes its name from the output pin Y of U1. Names
    // put together from unnamed objects are marked with #.
    EXPECT_EQ(ObjectNameText(&wire), "U1_Y");
    EXPECT_EQ(ObjectNameText(load.Pin(2)), "#NAND-#B");
    EXPECT_EQ(ObjectNameText(SxmAddSignal(*design, 1)), "#unnamed");
    EXPECT_EQ(ObjectNameString(driver.Pin(1), true), "Design1.cct/U1-A");

    EXPECT_EQ(SxmLookDevByName(*design, kAllPages, nullptr, "U1"), &driver);
    EXPECT_EQ(SxmLookDevByName(*design, kAllPages, nullptr, "u1"), nullptr);
    // Given a device to start from, the search looks past it, so the only U1 is not found again.
    EXPECT_EQ(SxmLookDevByName(*design, kAllPages, &driver, "U1"), nullptr);
    EXPECT_EQ(SxmLookPinSigByName(driver, driver.Pin(1), "Y"), driver.Pin(3));
}

TEST_F(Names, BusMembersKeepTheirSignalNamesOnPinsOfTheSameNumber) {
    const auto busType = [this](std::string stem) -> DevTypeRec& {
        return MakeType(stem, Function::Symbol,
                        {{"BUS", PinType::Bus},
                         {stem + "0", PinType::Input, true},
                         {stem + "1", PinType::Input, true}});
    };
    DeviceRec& before = Place(busType("D"), {0, 0});
    // Only pin 3 gets a name of its own. It must reach pin 3 of the other device, whose pin there
    // is called Q1, while pin 2 goes by Q0 and not D0.
    AttrSetObjValueQuiet(*before.Pin(3)->signal, kFieldName, "READY");
    DeviceRec& after = Place(busType("Q"), {700, 0});
    EXPECT_TRUE(ApplyBusPinTable(after, MakeBusPinTable(before)));
    EXPECT_EQ(AttrGetName(after.Pin(2)->signal->attributes), "Q0");
    EXPECT_EQ(AttrGetName(after.Pin(3)->signal->attributes), "READY");
    EXPECT_EQ(after.Pin(3)->signal->bus, after.Pin(1)->signal);
}

}  // namespace
}  // namespace drawing
