/*
 * Copies, pastes, rotates, deletes and undoes parts of a small design, and checks that nets, names
 * and buses come through whole. The tests select objects first, because copying, rotating and
 * deleting work on the selection. Several take a snapshot with Nets() before a step and compare it
 * after undo, which covers the wiring without relying on record addresses. Undo puts back new
 * records, so pointers taken before a delete are not used after it; devices are reached again
 * through the design's list, and a bus is recognised by its token. Dialog numbers are taken from
 * the fixture to check what the user was told.
 */
#include "modules/drawing/editing/orientation.h"
#include "modules/drawing/editing/rotation.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "tests/modules/drawing/editing/edit_fixture.h"
#include "tests/modules/drawing/support/wired_design.h"

namespace drawing {
namespace {

using Copying = EditTest;

TEST_F(Copying, EachPasteGetsNewTokensAndTheSameWiring) {
    FillWithWiredGates(*design, GateType(), 3);
    SelectEverything(*design);
    ASSERT_TRUE(CopySelection());
    ASSERT_TRUE(PasteStep({1400, 0}));
    ASSERT_TRUE(PasteStep({2800, 0}));

    const std::vector<DeviceRec*> gates = Snapshot(DevicesOf(*design));
    // Three gates and two pastes of three make nine, and their tokens run from 1 to 9 in list
    // order.
    ASSERT_EQ(gates.size(), 9U);
    for (size_t i = 0; i < gates.size(); ++i) {
        EXPECT_EQ(gates[i]->token, static_cast<int>(i) + 1);
        // The second pins of a row share one net. It has 3 pins and not 9, so a paste is not
        // joined to the row it was copied from.
        EXPECT_EQ(PinsOfNet(*gates[i]->Pin(2)->signal).Count(), 3);
        // Gates 0, 3 and 6 start a row and have no gate before them to be wired to.
        if (i % 3 == 0) continue;
        EXPECT_EQ(gates[i]->Pin(1)->signal, gates[i - 1]->Pin(3)->signal);
        EXPECT_EQ(gates[i]->Pin(2)->signal, gates[i - 1]->Pin(2)->signal);
    }
    EXPECT_EQ(CheckReport(), "");
}

TEST_F(Copying, ManyPowerConnectorsStayOneNetThroughPasteDeleteAndUndo) {
    constexpr int kCount = 50;
    DevTypeRec& power = MakeType("VCC", Function::SignalConnector, {{"VCC"}});
    for (int i = 0; i < kCount; ++i) {
        DeviceRec& connector = Place(power, {i / 50 * 1400, i % 50 * 1400});
        SelectDevice(connector, true, RedrawMode::None);
    }
    ConnectAllByName(*design, Snapshot(SignalsOf(*design)));
    ASSERT_TRUE(CopySelection());
    ASSERT_TRUE(PasteStep({700, 0}));
    // The last device is looked up on each call, since paste, delete and undo all change the list.
    // Whichever connector is last must see the whole net.
    const auto pinsOnNet = [this] {
        return PinsOfNet(*design->lastDevice->Pin(1)->signal).Count();
    };
    EXPECT_EQ(pinsOnNet(), 2 * kCount);
    DeleteObjects(*design, 1, DeleteMode::Selected);
    // Half of the 100 connectors are selected after the paste, so the delete leaves 50, still on
    // one net.
    EXPECT_EQ(pinsOnNet(), kCount);
    CctUndo(*design);
    EXPECT_EQ(pinsOnNet(), 2 * kCount);
    EXPECT_EQ(CheckReport(), "");
}

TEST_F(Copying, UndoBringsBackTheNameOfPinsThatAbut) {
    DeviceRec& driver = PlaceStep(GateType(), {0, 0});
    // The driver stands at the origin, so the distance between its pins 3 and 1 is the position at
    // which the load's pin 1 meets the driver's pin 3. No wire is drawn; the net exists only
    // because the pins touch.
    DeviceRec& load = PlaceStep(*driver.type, driver.Pin(3)->WireEnd() - driver.Pin(1)->WireEnd());
    ASSERT_EQ(load.Pin(1)->signal, driver.Pin(3)->signal);
    NameStep(*load.Pin(1)->signal, "CARRY");
    const auto before = Nets();
    SelectDevice(driver, true, RedrawMode::None);
    SelectDevice(load, true, RedrawMode::None);
    // With both devices gone nothing in the design holds the name any more, so undo has to bring
    // it back from what the step saved.
    DeleteObjects(*design, 1, DeleteMode::Selected);
    CctUndo(*design);
    EXPECT_EQ(Nets(), before);
}

TEST_F(Copying, ANameOnMembersOfTwoBusesLeadsToTheOlderBusWhateverUndoReordered) {
    DevTypeRec& type = BreakoutType({"D0"});
    DeviceRec& older = PlaceStep(type, {0, 0});
    // The token is kept and not the pointer, because the delete and undo below replace the bus
    // record.
    const int32_t olderBus = older.Pin(1)->signal->token;
    NameStep(*older.Pin(2)->signal, "D0");
    NameStep(*PlaceStep(type, {1400, 0}).Pin(2)->signal, "D0");
    SelectDevice(older, true, RedrawMode::None);
    DeleteObjects(*design, 1, DeleteMode::Selected);
    CctUndo(*design);

    DeviceRec& gate = PlaceStep(GateType(), {2800, 0});
    NameStep(*gate.Pin(1)->signal, "D0");
    ASSERT_NE(gate.Pin(1)->signal->bus, nullptr);
    // Undo may have changed the order of the list, so the choice between the two buses must not
    // depend on which comes first there.
    EXPECT_EQ(gate.Pin(1)->signal->bus->token, olderBus);
    dialogs.Take();  // The refusals to connect the two buses' members.
}

// A device takes along the bus at its pins, and each member that it reaches, as far as its own
// pins: the saved copy keeps its member pins inside the copy of their bus.
TEST_F(Copying, ASavedStepKeepsTheMembersAtItsDevicesPinsInTheirBus) {
    DevTypeRec& type = BreakoutType({"D0", "D1"});
    DeviceRec& left = PlaceStep(type, {0, 0});
    DeviceRec& right = PlaceStep(type, {2800, 0});
    WireStep({left.Pin(1)->WireEnd(), right.Pin(1)->WireEnd()}, true);
    const auto before = Nets();
    // Only the right device may be in the saved step, so whatever the earlier steps left selected
    // is cleared on all pages.
    ClearSelection(*design, kAllPages, RedrawMode::None);
    SelectDevice(right, true, RedrawMode::None);
    DeleteObjects(*design, 1, DeleteMode::Selected);

    const DeviceRec* copy = design->undo->savedCopy->firstDevice;
    ASSERT_NE(copy, nullptr);
    const SignalRec* bus = copy->Pin(1)->signal;
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(bus->IsBus());
    // Pin 1 is the bus; pins 2 and 3 are the members D0 and D1.
    for (int member = 2; member <= 3; ++member) {
        const SignalRec* signal = copy->Pin(member)->signal;
        ASSERT_NE(signal, nullptr) << member;
        EXPECT_EQ(signal->bus, bus) << member;
    }
    CctUndo(*design);
    EXPECT_EQ(Nets(), before);
    EXPECT_EQ(CheckReport(), "");
}

TEST_F(Copying, ADeviceWhoseSubCircuitIsOpenIsRefused) {
    DeviceRec& block = Place(MakeSubCircuitType("BLOCK"), {0, 0});
    ASSERT_TRUE(PushIntoDevice(block));
    SelectDevice(block, true, RedrawMode::None);
    EXPECT_FALSE(CopySelection());
    EXPECT_EQ(dialogs.Take(), std::vector{2842});
}

TEST_F(Copying, RotatingKeepsStubsOnTheirPinsAndUndoBringsAllBack) {
    FillWithWiredGates(*design, GateType(), 3);
    const auto before = Nets();
    using enum Orientation;
    // Each turn starts from the result of the one before. North followed by EastFlip gives
    // SouthFlip, for instance, and WestFlip applied to WestFlip cancels out to East.
    const std::pair<Orientation, Orientation> turns[] = {
        {North, North}, {EastFlip, SouthFlip}, {South, WestFlip}, {WestFlip, East}};
    for (const auto& [transform, result] : turns) {
        SelectEverything(*design);
        ASSERT_TRUE(RotateSelection(*design->firstDevice, transform));
        for (const DeviceRec& gate : DevicesOf(*design)) {
            EXPECT_EQ(gate.orientation, result);
            for (const PinRec& pin : PinsOfDevice(gate)) {
                // The expected end is worked out afresh from the gate's new orientation, so a stub
                // left in its old place would show.
                EXPECT_EQ(pin.WireEnd(), GetDevicePinGeometry(gate, pin.index).stubStart);
            }
        }
    }
    while (design->undo) CctUndo(*design);
    // The loop undoes until no step is left, so all four turns are taken back and not just the
    // last.
    EXPECT_EQ(Nets(), before);
}

// A wire runs into the gate and out through its output's stub, and loops round from there to its
// first input. Turned, the gate leaves the stub behind as wire; the loop, drawn again, must not
// take up the stretch on which the output is tied again.
TEST_F(Copying, RotatingAPartWhoseStubAWireRunsOverKeepsTheNetInOnePiece) {
    DeviceRec& gate = PlaceStep(GateType(), {1400, 1400});
    const PinRec& input = *gate.Pin(1);
    const PinRec& output = *gate.Pin(3);
    // Two grid steps inside the gate from the output's body end. The wire goes in to this point
    // and then 6 steps back out, so it covers its own first leg and ends 4 steps beyond the body
    // end, over the stub.
    const LPNT inside = output.BodyEnd() - LPNT{0, 2 * kGridStep};
    WireStep({output.BodyEnd(), inside, inside + LPNT{6 * kGridStep, 0}});
    const LPNT beyond = output.WireEnd() + LPNT{0, 3 * kGridStep};
    const int32_t above = input.WireEnd().v - 5 * kGridStep;
    const int32_t left = input.WireEnd().h - 3 * kGridStep;
    WireStep({output.WireEnd(),
              beyond,
              {above, beyond.h},
              {above, left},
              {input.WireEnd().v, left},
              input.WireEnd()});
    // Input and output must be one net in one piece before any turn, or the same checks after a
    // turn would prove nothing.
    ASSERT_EQ(input.signal, output.signal);
    ASSERT_EQ(Look().pieces, "");

    for (const Orientation turn : {Orientation::South, Orientation::North, Orientation::EastFlip}) {
        DeviceRec& part = *design->firstDevice;  // Each turn and each undo puts back a new record.
        SelectDevice(part, true, RedrawMode::None);
        ASSERT_TRUE(RotateSelection(part, turn));
        const DeviceRec& turned = *design->firstDevice;
        EXPECT_EQ(turned.Pin(1)->signal, turned.Pin(3)->signal);
        EXPECT_EQ(Look().pieces, "");
        EXPECT_EQ(CheckReport(), "");
        // Taking the turn back lets each orientation start from the same layout.
        CctUndo(*design);
    }
}

TEST_F(Copying, TheHistoryKeepsOnlyAsManyStepsAsTheSettingsSay) {
    // With a limit of 2, four placements leave only the last two steps to undo. The other two undo
    // calls find nothing, so gates 1 and 2 stay; redo then brings back gate 3, and a new placement
    // drops what was left to redo.
    Settings().undoLimit = 2;
    for (int i = 0; i < 4; ++i) PlaceStep(GateType(), {i * 700, 0});
    for (int i = 0; i < 4; ++i) CctUndo(*design);
    EXPECT_EQ(DevicesOf(*design).Count(), 2);
    CctRedo(*design);
    EXPECT_EQ(design->lastDevice->token, 3);
    PlaceStep(GateType(), {0, 1400});
    EXPECT_EQ(design->redo, nullptr);
}

TEST_F(Copying, AStepThatCannotBeSavedIsLeftToTheUser) {
    DevTypeRec& type = BreakoutType({"D0"});
    DeviceRec& a = Place(type, {0, 0});
    DeviceRec& b = Place(type, {700, 0});
    WireStep({PinEnd(a, 1), PinEnd(b, 1)}, true);
    SelectDevice(a, true, RedrawMode::None);
    SelectDevice(b, true, RedrawMode::None);
    // The refusal comes first, since the accepted delete leaves no devices for another pass. Each
    // try asks once with dialog 2304; accepting deletes both devices without an undo step.
    for (const bool proceed : {false, true}) {
        dialogs.answerOk = proceed;
        EXPECT_EQ(DeleteObjects(*design, 1, DeleteMode::Selected), proceed);
        EXPECT_EQ(dialogs.Take(), std::vector{2304});
        EXPECT_EQ(design->undo, nullptr);
        EXPECT_EQ(DevicesOf(*design).Count(), proceed ? 0 : 2);
    }
}

}  // namespace
}  // namespace drawing
