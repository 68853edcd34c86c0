// What the functions that other modules call add to the database operations behind them.
#include "modules/clients/drawing_interface.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/undo/undo.h"
#include "tests/modules/drawing/support/design_fixture.h"

namespace drawing {
namespace {

using Exports = DesignTest;

// Orientations arrive as plain numbers from other modules. 4 and 12 are refused before anything is
// added, which the count of zero confirms, while 9 is accepted and stored unchanged.
TEST_F(Exports, ADeviceNeedsAnOrientationThatADeviceCanHave) {
    const auto add = [this](int orientation) {
        return SxmAddDevice(*design, 1, GateType(), {0, 0}, static_cast<Orientation>(orientation),
                            false, RedrawMode::None);
    };
    EXPECT_EQ(add(4), nullptr);
    EXPECT_EQ(add(12), nullptr);
    EXPECT_EQ(DevicesOf(*design).Count(), 0);
    ASSERT_NE(add(9), nullptr);
    EXPECT_EQ(design->firstDevice->orientation, static_cast<Orientation>(9));
}

TEST_F(Exports, PinLookUpsGoOnAfterTheStart) {
    DeviceRec& gate = Place(GateType(), {0, 0});
    // Pins 1 and 3 share a number so that a search has something to continue to. The start pin
    // itself is not looked at again: starting from pin 1 finds pin 3, and starting from pin 3
    // finds nothing.
    SetPinNumberText(*gate.Pin(1), "7");
    SetPinNumberText(*gate.Pin(3), "7");
    EXPECT_EQ(SxmLookDevPinByNum(gate, nullptr, "7"), gate.Pin(1));
    EXPECT_EQ(SxmLookDevPinByNum(gate, gate.Pin(1), "7"), gate.Pin(3));
    EXPECT_EQ(SxmLookDevPinByNum(gate, gate.Pin(3), "7"), nullptr);
    // The number must match as a whole; "77" does not find a pin numbered "7".
    EXPECT_EQ(SxmLookDevPinByNum(gate, nullptr, "77"), nullptr);
    EXPECT_EQ(SxmLookPinSigByName(gate, nullptr, "B"), gate.Pin(2));
    EXPECT_EQ(SxmLookPinSigByName(gate, gate.Pin(2), "B"), nullptr);
}

TEST_F(Exports, APinStandsForItsSignalAndAMissingPinJoinsNothing) {
    DeviceRec& driver = Place(GateType(), {0, 0});
    DeviceRec& load = Place(GateType(), {0, 2800});
    const LPNT end = PinEnd(driver, 3);
    // Drawing from the pin's end gives the pin's signal a segment, so the pin serves as the handle
    // of its signal.
    ASSERT_NE(SxmAddLine(driver.Pin(3), end, {end.v, end.h + 700}, false), nullptr);
    EXPECT_NE(driver.Pin(3)->signal->segments, nullptr);

    // Leaves one committed change in the history, so that the refused joins below can be seen not
    // to discard it.
    UndoOpen(*design, 1, UndoOperation::Edit);
    MarkObjChanged(*design, load);
    ASSERT_TRUE(UndoCommit(*design));
    UndoClearOpen(*design);

    // Three ways of naming nothing: a pin index beyond the gate's pins, index 0 where counting
    // starts at 1, and a null partner.
    EXPECT_FALSE(SxmJoinSigToDevPin(driver.Pin(3), &load, 9, {}));
    EXPECT_FALSE(SxmJoinDevPinToDevPin(&driver, 0, &load, 1, {}));
    EXPECT_FALSE(SxmJoinSigToSig(driver.Pin(3), nullptr, {}));
    EXPECT_NE(design->undo, nullptr) << "a join of nothing kept the history";
    ASSERT_TRUE(SxmJoinSigToDevPin(driver.Pin(3), &load, 1, {}));
    // Joined signals are compared by their group head, which holds whether they were merged into
    // one or only grouped.
    EXPECT_EQ(load.Pin(1)->signal->groupHead, driver.Pin(3)->signal->groupHead);
}

TEST_F(Exports, RequestsThatCannotBeMetAreReportedByName) {
    EXPECT_EQ(SxmOpenNamedDesignSpecial(nullptr, static_cast<SxmOpenMode>(5)), nullptr);
    EXPECT_EQ(dialogs.Take(), std::vector{0});
    EXPECT_EQ(dialogs.lastText, "Warning: Vorn Message Error:SxmOpenNamedDesignSpecial:Op=5.");

    // A free text is not an object that this call can delete, so it is reported under the
    // function's name. A null object is refused as well, and a device is really removed, as the
    // final count shows.
    MiscTextRec* note = SxmAddMiscText(*design, 1, {}, {}, {}, "Note", RedrawMode::None);
    EXPECT_FALSE(SxmDeleteObj(note, RedrawMode::None));
    EXPECT_EQ(dialogs.Take(), std::vector{0});
    EXPECT_EQ(dialogs.lastText, "Warning: Vorn Message Error:SxmDeleteObj:Op=5.");
    EXPECT_FALSE(SxmDeleteObj(nullptr, RedrawMode::None));
    EXPECT_TRUE(SxmDeleteObj(&Place(GateType(), {0, 0}), RedrawMode::None));
    EXPECT_EQ(DevicesOf(*design).Count(), 0);
}

}  // namespace
}  // namespace drawing
