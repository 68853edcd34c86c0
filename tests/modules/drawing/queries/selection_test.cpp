/*
 * Checks that a design's selection stays consistent, and what depends on it: hit tests, page
 * frames, deletion and questions about open sub-circuits. A selection lives in three places, the
 * marks on the records, the design's selectedCount and its lastSelected pointer, and the tests
 * select or clear objects and then compare these. Later tests push into a sub-circuit, which makes
 * it the current circuit, and ask about it from the design above. Redrawing is switched off in the
 * calls that offer it, so only the records matter.
 */
#include "modules/drawing/selection/selection.h"

#include <functional>

#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/mouse/rectangles.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/hit_tests.h"
#include "modules/drawing/undo/delete_objects.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/design_fixture.h"

namespace drawing {
namespace {

using Selection = DesignTest;

// Returns the vertical middle first, as points are written in that order.
LPNT Centre(const LRCT& r) { return {(r.top + r.bottom) / 2, (r.left + r.right) / 2}; }

TEST_F(Selection, HitTestTriesTheSelectionThenWalksTheDevicesOnce) {
    DeviceRec& first = Place(GateType(), {0, 0});
    DeviceRec& second = Place(GateType(), {2800, 0});
    SelectDevice(second, true, RedrawMode::None);
    // The hit test begins with the current selection, so this has to be the second device. The
    // next call then hits at once, and the one after it has to go on past a miss.
    ASSERT_EQ(design->lastSelected, &second);

    EXPECT_EQ(FindDeviceAt(*design, 1, Centre(second.body), false).device, &second);
    // A miss on the selection goes on to the other devices, and a miss on all of them ends.
    EXPECT_EQ(FindDeviceAt(*design, 1, Centre(first.body), false).device, &first);
    EXPECT_FALSE(FindDeviceAt(*design, 1, {20000, 20000}, false));
    // The same point is a hit on page 1, so the page alone rules the device out.
    EXPECT_FALSE(FindDeviceAt(*design, 2, Centre(first.body), false));

    // A hidden device still has its body at this point but can no longer be hit.
    first.flags.Set(DeviceFlag::Hidden, true);
    EXPECT_FALSE(FindDeviceAt(*design, 1, Centre(first.body), false));
}

TEST_F(Selection, TheCountFollowsWhatIsSelectedOnEveryPage) {
    // The design starts with one page, and the device called there needs a second.
    ASSERT_TRUE(CctAddPage(*design));
    DeviceRec& here = Place(GateType(), {0, 0});
    DeviceRec* there = AddDevice(*design, GateType(), {2, {0, 0}, Orientation::East});
    ASSERT_TRUE(there);
    DeviceRec& other = Place(GateType(), {2800, 0});
    SignalRec& wire = Wire(here, 3, other, 1);

    SelectDevice(here, true, RedrawMode::None);
    SelectDevice(*there, true, RedrawMode::None);
    SelectSignal(wire, true, RedrawMode::None);
    SelectDevice(here, true, RedrawMode::None);  // already selected: counted once
    // The device here, the one on page 2 and the wire make three. The repeated call adds nothing,
    // because the mark is already set.
    EXPECT_EQ(design->selectedCount, 3);

    // Clearing page 1 keeps what page 2 has selected, and makes it the current selection.
    ClearSelection(*design, 1, RedrawMode::None);
    EXPECT_EQ(design->selectedCount, 1);
    EXPECT_EQ(design->lastSelected, there);
    EXPECT_FALSE(wire.flags.Has(SignalFlag::Selected));

    // A hidden device is marked but not counted.
    other.flags.Set(DeviceFlag::Hidden, true);
    SelectDevice(other, true, RedrawMode::None);
    EXPECT_EQ(design->selectedCount, 1);
    EXPECT_EQ(design->lastSelected, there);

    ClearSelection(*design, kAllPages, RedrawMode::None);
    EXPECT_EQ(design->selectedCount, 0);
    EXPECT_EQ(design->lastSelected, nullptr);
}

// Whether any record of the circuit still carries a selected mark.
bool AnyMarked(CircuitRec& circuit) {
    // Looks at the marks themselves and not at selectedCount or lastSelected, so a mark left
    // behind is found even when those two are already back to zero and null.
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (device.flags.Has(DeviceFlag::Selected)) return true;
        // A pin carries two marks, its own and one for its wire segment, and either may be left
        // over without the other.
        for (PinRec& pin : PinsOfDevice(device)) {
            if (pin.flags.Has(PinFlag::Selected) || pin.segFlags.Has(SegmentFlag::Selected))
                return true;
        }
    }
    // Segments are marked separately from their signal, so both levels have to be searched.
    for (SignalRec& signal : SignalsOf(circuit)) {
        if (signal.flags.Has(SignalFlag::Selected)) return true;
        for (SegmentNode& entry : SegmentsOf(signal)) {
            if (entry.segFlags.Has(SegmentFlag::Selected)) return true;
        }
    }
    for (MiscTextRec& text : TextsOf(circuit)) {
        if (text.flags.Has(MiscFlag::Selected)) return true;
    }
    return false;
}

TEST_F(Selection, ClearingEverythingUnmarksWhatEveryKindOfSelectingMarked) {
    ASSERT_TRUE(CctAddPage(*design));
    DeviceRec& gate = Place(GateType(), {0, 0});
    DeviceRec& other = Place(GateType(), {2800, 0});
    SignalRec& wire = Wire(gate, 3, other, 1);
    DeviceRec* elsewhere = AddDevice(*design, GateType(), {2, {0, 0}, Orientation::East});
    MiscTextRec* note =
        AddMiscText(*design, 1, "Note", {700, 700}, WinFont{}, {}, RedrawMode::None);
    ASSERT_TRUE(elsewhere && note);

    // The lambdas refer to the objects above and select nothing until the loop calls them, so each
    // way is tried on its own.
    const struct {
        const char* way;
        std::function<void()> select;
    } cases[] = {
        {"device", [&] { SelectDevice(gate, true, RedrawMode::None); }},
        {"pin", [&] { SelectPin(*gate.Pin(3), true, RedrawMode::None); }},
        {"signal", [&] { SelectSignal(wire, true, RedrawMode::None); }},
        {"text", [&] { SelectMiscItem(*design, *note, true); }},
        {"device on another page", [&] { SelectDevice(*elsewhere, true, RedrawMode::None); }},
    };
    // Each round ends with nothing selected, so a mark found after clearing comes from the way
    // named in the message.
    for (const auto& c : cases) {
        c.select();
        // Without this check a way that marks nothing would pass the checks that follow.
        ASSERT_TRUE(AnyMarked(*design)) << c.way;
        // A page of its own clears only that page; the rest is still cleared by the whole.
        ClearSelection(*design, 2, RedrawMode::None);
        // In the first four cases the selection is on page 1 and is still there after page 2 has
        // been cleared. In the last case it is already gone, and clearing the whole design must
        // cope with that too.
        ClearSelection(*design, kAllPages, RedrawMode::None);
        EXPECT_FALSE(AnyMarked(*design)) << c.way;
        EXPECT_EQ(design->selectedCount, 0) << c.way;
        EXPECT_EQ(design->lastSelected, nullptr) << c.way;
    }
}

TEST_F(Selection, DeselectingOneRecordOfANameGroupDeselectsAndUncountsThemAll) {
    DeviceRec& gate = Place(GateType(), {0, 0});
    SignalRec& a = *gate.Pin(1)->signal;
    SignalRec& b = *gate.Pin(2)->signal;
    for (SignalRec* signal : {&a, &b}) AttrSetObjValue(*signal, kFieldName, "CLK", {.frame = 0});
    // The rest depends on both signals having joined one group through their common name.
    ASSERT_EQ(a.groupHead, b.groupHead);

    SelectSignal(a, true, RedrawMode::None);
    SelectSignal(b, true, RedrawMode::None);
    // Selecting counts each record of the group, but deselecting b clears a as well. Both have to
    // be taken off the count, 2 - 2 = 0; taking off one would leave a count with nothing selected.
    EXPECT_EQ(design->selectedCount, 2);
    SelectSignal(b, false, RedrawMode::None);
    EXPECT_FALSE(a.flags.Has(SignalFlag::Selected));
    EXPECT_EQ(design->selectedCount, 0);
    EXPECT_EQ(design->lastSelected, nullptr);
}

TEST_F(Selection, APinIsSelectedOnceAndGivesUpTheCurrentSelection) {
    DeviceRec& from = Place(GateType(), {0, 0});
    DeviceRec& to = Place(GateType(), {2800, 0});
    // The pin is wired so that its segment mark can be followed together with its selection.
    Wire(from, 3, to, 1);
    PinRec& pin = *from.Pin(3);

    SelectPin(pin, false, RedrawMode::None);  // not selected: nothing changes
    EXPECT_EQ(design->selectedCount, 0);
    SelectDevice(to, true, RedrawMode::None);
    SelectPin(pin, true, RedrawMode::None);
    SelectPin(pin, true, RedrawMode::None);
    // The device and the pin make two, as the second call for the pin finds it already selected.
    // The pin is now the current selection.
    EXPECT_EQ(design->selectedCount, 2);
    EXPECT_EQ(design->lastSelected, &pin);
    EXPECT_TRUE(pin.segFlags.Has(SegmentFlag::Selected));

    // When the current selection is given up, the pointer moves to an object that is still
    // selected, here the device.
    SelectPin(pin, false, RedrawMode::None);
    EXPECT_EQ(design->selectedCount, 1);
    EXPECT_EQ(design->lastSelected, &to);
    EXPECT_FALSE(pin.segFlags.Has(SegmentFlag::Selected));
}

// A pin is not a kind of object that can be filtered by page. It passes when all pages are asked
// for, and a single page gives false and error 4688, even page 1, where its device stands.
TEST_F(Selection, AFilterPassesOtherKindsOfObjectOnEveryPageOnly) {
    const PinRec& pin = *Place(GateType(), {0, 0}).Pin(1);
    EXPECT_TRUE(ObjectInFilter(pin, ObjectFilter::All, kAllPages));
    EXPECT_EQ(PendingErrorCode(), 0);
    for (const int page : {1, 2}) {
        EXPECT_FALSE(ObjectInFilter(pin, ObjectFilter::All, page)) << page;
        EXPECT_EQ(PendingErrorCode(), 4688) << page;
        ErrorClear();
    }
}

// With nothing to enclose, the frame is the origin with a margin of 70 on each side. The same
// frame comes back when the page has a device but the filter asks for selected objects and there
// are none.
TEST_F(Selection, AnEmptyPageHasAFrameRoundTheOrigin) {
    EXPECT_EQ(GetPageFrame(*design, 1, ObjectFilter::All), (LRCT{-70, -70, 70, 70}));
    const DeviceRec& device = Place(GateType(), {1400, 1400});
    const LRCT frame = GetPageFrame(*design, 1, ObjectFilter::All);
    // A union equal to the frame means that the frame already contains the device's extent with
    // its margin.
    EXPECT_EQ(UTLRECTUNION(frame, device.extent.Grown(70)), frame);
    EXPECT_EQ(GetPageFrame(*design, 1, ObjectFilter::Selected), (LRCT{-70, -70, 70, 70}));
}

TEST_F(Selection, SelectingInAClosedCircuitAsksUntilCancelledThenUntilTheNextIdlePass) {
    DeviceRec& device = Place(GateType(), {0, 0});
    // Without a page window the circuit counts as closed, and selecting in it raises a question
    // that is here answered with Cancel.
    editor.DisposePageWindow(*design, 1);
    dialogs.answerOk = false;
    EXPECT_FALSE(SelectObject(device, RedrawMode::None));
    EXPECT_EQ(dialogs.Take(), std::vector{res::kCannotSelectClosed});
    // The Cancel is remembered, so the second attempt fails without asking. ResumeSelectQuestion,
    // which belongs to the idle pass, forgets it, and the question comes back.
    EXPECT_FALSE(SelectObject(device, RedrawMode::None));
    EXPECT_TRUE(dialogs.Take().empty());
    ResumeSelectQuestion();
    EXPECT_FALSE(SelectObject(device, RedrawMode::None));
    EXPECT_EQ(dialogs.Take(), std::vector{res::kCannotSelectClosed});
    EXPECT_FALSE(device.flags.Has(DeviceFlag::Selected));
    // The remembered answer would outlast this test and silence the question in a later one.
    ResumeSelectQuestion();
}

// Only an instance has records to look up by number. For an ordinary circuit both calls give null,
// each with an error code of its own.
TEST_F(Selection, InstanceLookUpsRefuseAnOrdinaryCircuit) {
    EXPECT_EQ(InstanceSignalByNumber(*design, 1), nullptr);
    EXPECT_EQ(PendingErrorCode(), 4776);
    ErrorClear();
    EXPECT_EQ(InstanceDeviceByNumber(*design, 1), nullptr);
    EXPECT_EQ(PendingErrorCode(), 4768);
    ErrorClear();
}

TEST_F(Selection, ALockedDesignLocksTheCircuitsBelowIt) {
    DeviceRec& device = Place(MakeSubCircuitType("Cell"), {0, 0});
    Idle();
    ASSERT_TRUE(PushIntoDevice(device));
    Idle();
    CircuitRec& inner = *CurrentCircuit();
    ASSERT_NE(&inner, design);
    EXPECT_FALSE(EditingLocked(inner, true));
    // The lock is set on the top design only. The inner circuit's own flag stays clear, so
    // EditingLocked has to look upwards to find it, and code that tests the flag directly would
    // miss the lock.
    design->designFlags.Set(DesignFlag::Locked, true);
    EXPECT_FALSE(inner.designFlags.Has(DesignFlag::Locked));
    EXPECT_TRUE(EditingLocked(inner, true));
    design->designFlags.Set(DesignFlag::Locked, false);
}

TEST_F(Selection, AnOpenSubCircuitIsSeenFromAboveAndADeviceMayNotEnterItsOwnDefinition) {
    DeviceRec& cell = Place(MakeSubCircuitType("Cell"), {0, 0});
    DeviceRec& gate = Place(GateType(), {0, 2800});
    Idle();
    EXPECT_FALSE(DeviceSubCircuitOpen(cell, true));
    ASSERT_TRUE(PushIntoDevice(cell));
    Idle();
    CircuitRec& inner = *CurrentCircuit();

    // The last argument asks for a dialog when the answer is yes. With false, as further down, the
    // same question is answered silently.
    EXPECT_TRUE(DeviceSubCircuitOpen(cell, true));
    EXPECT_EQ(dialogs.Take(), std::vector{res::kDeviceIsOpen});
    EXPECT_TRUE(SubCircuitHasOpenPages(*design, false, true));
    EXPECT_EQ(dialogs.Take(), std::vector{res::kDevicesAreOpen});
    // The second argument limits the question to selected devices. Nothing is selected yet, so the
    // open cell does not count until it is selected below.
    EXPECT_FALSE(SubCircuitHasOpenPages(*design, true, true));
    SelectDevice(gate, true, RedrawMode::None);
    EXPECT_EQ(FindSelectionToDelete(*design, 1).devices, std::vector{&gate});
    EXPECT_FALSE(FindSelectionToDelete(*design, 1).subCircuitOpen);
    SelectDevice(cell, true, RedrawMode::None);
    EXPECT_TRUE(SubCircuitHasOpenPages(*design, true, false));
    EXPECT_TRUE(dialogs.Take().empty());
    // Clear asks before it deletes an open sub-circuit, whatever page the device is on.
    for (const int page : {1, 2}) {
        // One open sub-circuit holds back the whole selection: the gate is selected too, but the
        // device list comes back empty together with the flag.
        const SelectionToDelete selection = FindSelectionToDelete(*design, page);
        EXPECT_TRUE(selection.subCircuitOpen) << page;
        EXPECT_TRUE(selection.devices.empty()) << page;
    }
    SelectDevice(gate, false, RedrawMode::None);

    // The type that owns the inner circuit is what the next questions ask about. The cell is of
    // that type and the design contains the cell, so both refer to it; placing either inside the
    // definition would make it contain itself.
    ASSERT_TRUE(inner.owningType);
    EXPECT_TRUE(DeviceRefersTo(inner.owningType, cell));
    EXPECT_FALSE(DeviceRefersTo(inner.owningType, gate));
    EXPECT_TRUE(CircuitRefersTo(inner.owningType, design));
    EXPECT_FALSE(CircuitRefersTo(inner.owningType, &inner));
    EXPECT_FALSE(DeviceRefersTo(nullptr, cell));
    EXPECT_EQ(ParentCircuit(inner), design);
    EXPECT_EQ(ParentCircuit(*design), nullptr);
}

}  // namespace
}  // namespace drawing
