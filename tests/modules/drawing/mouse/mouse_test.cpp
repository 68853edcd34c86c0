/*
 * Drives the drawing editor with clicks, drags, keys and menu commands, and compares the resulting
 * wires, nets and screen with what is expected. Points are given as v then h. Wires are compared
 * as a set of rectangles, while separate helpers check that each net hangs together and that
 * different nets do not touch, since a drawing can look right and be connected wrongly. Undo and
 * turning can put new records in place of old ones, so tests find those objects again by token,
 * type or list position. The last tests on moves compare Undo and Redo with copies put back by
 * hand.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <tuple>

#include "framework/controls/cursors.h"
#include "framework/windows/win_window.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/mouse/mouse_editing.h"
#include "modules/drawing/mouse/wire_graph.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "platform/keys.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

using Wires = std::set<std::array<int32_t, 4>>;  // Top, left, bottom, right.

// The fixture below calls it, so it is declared ahead of its definition.
bool Meet(const SignalRec& a, const SignalRec& b);

// The helpers read the current circuit anew at each call and keep no record pointers, so they can
// be used on either side of an undo.
class Mouse : public EditorTest {
protected:
    // Gives positions relative to origin: after a move by {280, 0}, passing {280, 0} gives the
    // same set as before the move. Pin stubs are left out, as they belong to the symbol. Being a
    // set, it shows two wires in exactly the same place as one.
    static Wires AllWires(LPNT origin = {}) {
        Wires wires;
        for (const SignalRec& signal : SignalsOf(Circuit())) {
            for (const SegmentNode& segment : SegmentsOf(signal)) {
                const LRCT r = SegmentRect(segment).Moved(-origin);
                if (!IsPinStub(segment)) wires.insert({r.top, r.left, r.bottom, r.right});
            }
        }
        return wires;
    }
    static int NetCount() { return NetsOf(Circuit()).Count(); }
    // The token must belong to a device in the circuit, as the search has no end of its own. Use
    // it where an undo may have replaced the record that a reference was taken to.
    static DeviceRec& DeviceWithToken(int32_t token) {
        DeviceRec* device = Circuit().firstDevice;
        while (device->token != token) device = device->next;
        return *device;
    }
    // The modifiers go with the second click only, the one that fixes the shape of the line.
    static void DrawSignal(LPNT from, LPNT to, Modifiers modifiers = {}) {
        Frame().Menu("Edit/Draw Signal");
        Click(from);
        Click(to, modifiers);
        Press(platform::key::kEscape);
    }
    // The line break finishes the entry and the idle pass lets it take effect. With nothing typed,
    // the name that the click proposes is accepted.
    static void Name(LPNT at, std::string_view typed, Modifiers modifiers = {}) {
        Click(at, modifiers);
        Type(std::string(typed) + "\n");
        Idle();
    }
    static void Undo() { Press('z', kControl); }

    // Walks from the first piece to every piece that shares an end with one already reached. With
    // pieces from a to b, b to c and d to e it reaches two of three and answers false. The signal
    // needs at least one piece.
    static bool HangsTogether(SignalRec& signal) {
        const WireGraph graph(signal);
        std::vector<const WirePiece*> reached = {&graph.Pieces().front()};
        // The list grows while it is being walked, so the loop goes by index and asks for the size
        // each time. The count below keeps a piece from entering twice, which is what ends the
        // walk on a loop of wires.
        for (size_t i = 0; i < reached.size(); ++i) {
            for (const LPNT end : {reached[i]->from, reached[i]->to}) {
                for (const WirePiece* piece : graph.At(end)) {
                    if (std::count(reached.begin(), reached.end(), piece) == 0)
                        reached.push_back(piece);
                }
            }
        }
        return reached.size() == graph.Pieces().size();
    }

    // Every record is one piece, and no two nets meet: a gap that is drawn is a gap in the net.
    static testing::AssertionResult DrawingAgreesWithNets() {
        const std::vector<SignalRec*> signals = Snapshot(SignalsOf(Circuit()));
        for (SignalRec* signal : signals) {
            if (!HangsTogether(*signal)) {
                return testing::AssertionFailure()
                       << "a record of " << signal->token << " has a gap";
            }
            for (const SignalRec* other : signals) {
                // Records with the same group head are one net and may touch. This also skips the
                // comparison of a signal with itself.
                if (other->groupHead != signal->groupHead && Meet(*signal, *other)) {
                    return testing::AssertionFailure()
                           << "the nets of " << signal->token << " and " << other->token << " meet";
                }
            }
        }
        return testing::AssertionSuccess();
    }
};

TEST_F(Mouse, ALineTurnsOneCornerAndIsUndone) {
    // The same two clicks give three shapes. Without a modifier the line goes down 140 and then
    // across, with Control across 280 and then down, and with Shift it stays level and the 140
    // down are dropped.
    const std::pair<Modifiers, Wires> cases[] = {
        {{}, {{0, 0, 140, 0}, {140, 0, 140, 280}}},
        {kControl, {{0, 0, 0, 280}, {0, 280, 140, 280}}},
        {kShift, {{0, 0, 0, 280}}},
    };
    for (const auto& [modifiers, wires] : cases) {
        DrawSignal({0, 0}, {140, 280}, modifiers);
        EXPECT_EQ(AllWires(), wires);
        EXPECT_EQ(NetCount(), 1);
        EXPECT_TRUE(ShowsFullRepaint());
        // Leaves the circuit without nets, so that the next case sees only its own wires.
        Frame().Menu("Edit/Undo Line");
        EXPECT_EQ(NetCount(), 0);
        EXPECT_TRUE(ShowsFullRepaint());
    }
}

TEST_F(Mouse, TabMakesAZAndRepeatsTheLastPlacement) {
    Hold({.tab = true});
    DrawSignal({0, 0}, {280, 560});
    Hold({});
    // The line goes 280 down and 560 across, and the Z puts its level leg half way down, at 140.
    EXPECT_EQ(AllWires(), (Wires{{0, 0, 140, 0}, {140, 0, 140, 560}, {140, 560, 280, 560}}));

    ChoosePart("NOT");
    Click({1400, 0});
    Click({1540, 420});
    // With Tab held, the clicks only say when to place. Each new gate repeats the step between the
    // last two, {140, 420}, although the clicks are at quite different points.
    Hold({.tab = true});
    Click({0, 2800});
    Click({-700, -700});
    Hold({});
    Press(platform::key::kEscape);
    std::vector<LPNT> positions;
    for (const DeviceRec& device : DevicesOf(Circuit())) positions.push_back(device.position);
    ASSERT_EQ(positions.size(), 4u);
    // Ordered by v, so that the steps can be compared whatever order the list has; each gate lies
    // 140 below the one before.
    std::sort(positions.begin(), positions.end(), [](LPNT a, LPNT b) { return a.v < b.v; });
    for (size_t i = 1; i < positions.size(); ++i) {
        EXPECT_EQ(positions[i] - positions[i - 1], (LPNT{140, 420})) << i;
    }
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, ABusJoinsOnlyBuses) {
    Frame().Menu("Edit/Draw Bus");
    Click({0, 0});
    Click({0, 700});
    Press(platform::key::kEscape);
    ASSERT_EQ(SignalsOf(Circuit()).Count(), 1);
    EXPECT_TRUE(Circuit().firstSignal->IsBus());

    // The line ends in the middle of the bus and yet stays a signal of its own, so there are two
    // records.
    DrawSignal({280, 350}, {0, 350});
    EXPECT_EQ(SignalsOf(Circuit()).Count(), 2);

    // A bus drawn onto the end of another becomes part of it, and the line ends there.
    Frame().Menu("Edit/Draw Bus");
    Click({-420, 1050});
    Click({0, 700});
    // Landing on the bus ended the line without Escape. The two buses are now one, and with the
    // line that makes two signals as before.
    EXPECT_EQ(CurrentDragMode(), DragMode::dNONE);
    int buses = 0;
    for (const SignalRec& signal : SignalsOf(Circuit())) buses += signal.IsBus();
    EXPECT_EQ(buses, 1);
    EXPECT_EQ(SignalsOf(Circuit()).Count(), 2);
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, AWireThatALineStartsFromBlinksAtTheSetPace) {
    DrawSignal({0, 0}, {0, 700});
    const LRCT area = {-140, -140, 140, 840};
    // The area reaches 140 beyond the wire on each side. The picture is taken before the tool is
    // chosen and serves as the steady state to compare with.
    const Pixels before = Grab(area);
    Settings().pauseMilliseconds = 50;
    Frame().Menu("Edit/Draw Signal");
    Pane().MouseDown(Pixel({0, 350}));
    // Blinking shows only as a difference in the picture, so the test waits for one while the
    // button is down, and after the release for the picture to be as it was.
    EXPECT_TRUE(IdleUntil([&] { return Grab(area) != before; }, 1000));
    Pane().MouseUp(Pixel({0, 350}));
    EXPECT_TRUE(IdleUntil([&] { return Grab(area) == before; }, 2000));
    Press(platform::key::kEscape);
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, ThePointToolExtendsAndShortensAFreeEnd) {
    DrawSignal({0, 0}, {0, 700});
    // Dragged along its own direction the end moves, so the wire shrinks from 700 to 420. Dragged
    // across it, the end stays and a new wire grows from it.
    Drag({0, 700}, {0, 420});
    EXPECT_EQ(AllWires(), (Wires{{0, 0, 0, 420}}));
    Drag({0, 420}, {280, 420});
    EXPECT_EQ(AllWires(), (Wires{{0, 0, 0, 420}, {0, 420, 280, 420}}));
    EXPECT_TRUE(ShowsFullRepaint());

    // A click there only selects the signal.
    Click({280, 420});
    EXPECT_EQ(AllWires(), (Wires{{0, 0, 0, 420}, {0, 420, 280, 420}}));
    EXPECT_TRUE(Circuit().firstSignal->flags.Has(SignalFlag::Selected));

    // A signal's only wire is not shortened to nothing.
    DrawSignal({1400, 0}, {1400, 700});
    Frame().Menu("Edit/Point");
    // The end is dropped on the wire's other end, which would leave a length of 0. The wire keeps
    // its full 700.
    Drag({1400, 700}, {1400, 0});
    EXPECT_TRUE(AllWires().contains({1400, 0, 1400, 700}));
}

// Where a wire end of one signal lies on the other's drawing, or their wires run together: what
// the eye takes for a connection.
bool Meet(const SignalRec& a, const SignalRec& b) {
    // Looks one way only, from the ends of one signal to the wires of the other, so it is asked
    // both ways. In a T only the stem has an end on the other wire. Two wires that merely cross
    // have no end on each other and do not meet.
    const auto endOnWire = [](const SignalRec& ends, const SignalRec& wires) {
        for (const SegmentNode& end : SegmentsOf(ends)) {
            for (const SegmentNode& wire : SegmentsOf(wires)) {
                if (SegmentRect(wire).Touches(end.end1) || SegmentRect(wire).Touches(end.end2))
                    return true;
            }
        }
        return false;
    };
    return endOnWire(a, b) || endOnWire(b, a);
}

bool EntersABody(const CircuitRec& circuit, const SignalRec& signal) {
    for (const SegmentNode& wire : SegmentsOf(signal)) {
        if (IsPinStub(wire)) continue;
        for (const DeviceRec& device : DevicesOf(circuit)) {
            const LRCT body = GetDeviceFrame(device, FramePart::Body);
            // The inset makes up for the unit by which the wire is grown below. With the body's
            // top at 0, a wire along it covers -1 to 1 and the inner part begins at 1, so they
            // share only an edge.
            const LRCT inner = {body.top + 1, body.left + 1, body.bottom - 1, body.right - 1};
            if (RectsOverlap(SegmentRect(wire).Grown(1), inner)) return true;
        }
    }
    return false;
}

bool HasJunctions(const SignalRec& signal) {
    for (const SegmentNode& wire : SegmentsOf(signal)) {
        if (wire.segFlags.Has(SegmentFlag::Junction1) || wire.segFlags.Has(SegmentFlag::Junction2))
            return true;
    }
    return false;
}

TEST_F(Mouse, ALineBendsTheOtherWayRatherThanOntoAnotherWire) {
    DrawSignal({1400, -700}, {1400, 350});
    // Turning down first, it would bend onto that wire and run along it.
    DrawSignal({0, 0}, {1400, 700});
    EXPECT_EQ(NetCount(), 2);
    EXPECT_EQ(AllWires(), (Wires{{1400, -700, 1400, 350}, {0, 0, 0, 700}, {0, 700, 1400, 700}}));
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, WiresBetweenCrossCoupledGatesJoinOnlyThePinsDrawnBetween) {
    DeviceRec& upper = Place("NOR-2", {0, 0});
    DeviceRec& lower = Place("NOR-2", {1050, 0});
    const auto net = [](const DeviceRec& gate, int pin) { return gate.Pin(pin)->signal; };
    // The test depends on this order: the upper gate drives the nearer input of the lower one, and
    // the lower gate the nearer input of the upper one.
    ASSERT_LT(PinEnd(upper, 1).v, PinEnd(upper, 2).v);
    Drag(PinEnd(upper, 3), PinEnd(lower, 1));
    Drag(PinEnd(lower, 3), PinEnd(upper, 2));

    SignalRec& first = *net(upper, 3);
    SignalRec& second = *net(lower, 3);
    EXPECT_EQ(net(lower, 1), &first);
    EXPECT_EQ(net(upper, 2), &second);
    EXPECT_NE(first.groupHead, second.groupHead);
    // The inputs that were not wired must stay on nets of their own, even though wires pass close
    // to them.
    for (const auto* other : {net(upper, 1), net(lower, 2)}) {
        EXPECT_NE(other->groupHead, first.groupHead);
        EXPECT_NE(other->groupHead, second.groupHead);
    }
    // The two wires may cross, but neither may end on the other or show a dot, as either would
    // read as a connection.
    EXPECT_FALSE(Meet(first, second));
    EXPECT_FALSE(HasJunctions(first));
    EXPECT_FALSE(HasJunctions(second));
    // The first finds a way between the gates; the second cannot pass it without a fourth leg.
    EXPECT_FALSE(EntersABody(Circuit(), first));
    EXPECT_TRUE(ShowsFullRepaint());
}

// A wire inside a part, or along its outline, where it looks a part of the symbol.
bool RunsIntoABody(const CircuitRec& circuit, const SignalRec& signal) {
    for (const SegmentNode& wire : SegmentsOf(signal)) {
        if (IsPinStub(wire)) continue;
        for (const DeviceRec& device : DevicesOf(circuit)) {
            // The body is taken without an inset here, unlike in EntersABody, so a wire along the
            // outline counts: grown to -1 to 1 it overlaps a body that begins at 0.
            if (RectsOverlap(SegmentRect(wire).Grown(1), GetDeviceFrame(device, FramePart::Body)))
                return true;
        }
    }
    return false;
}

TEST_F(Mouse, AWireBetweenPinsKeepsClearOfPartsAndOfOtherNetsWhereAShapeDoes) {
    // A flip-flop's Q to the input of a gate beside another flip-flop, whose top lies on Q's row:
    // the straight L would run along its outline, but a Z over it keeps clear.
    DeviceRec& first = Place("D Flip-Flop", {0, 0});
    Place("D Flip-Flop", {PinEnd(first, 3).v, 1400});
    DeviceRec& gate = Place("XOR-2", {700, 2800});
    // Drawn as a drag from pin to pin, which leaves the choice of the shape to the editor; the
    // test asks only for the connection and the clearance.
    Drag(PinEnd(first, 3), PinEnd(gate, 1));
    const SignalRec& wire = *gate.Pin(1)->signal;
    EXPECT_EQ(first.Pin(3)->signal, &wire);
    EXPECT_FALSE(RunsIntoABody(Circuit(), wire));
    EXPECT_TRUE(DrawingAgreesWithNets());
    EXPECT_TRUE(ShowsFullRepaint());

    // Every L or Z from a flip-flop's QN to its own D crosses the part or passes the end of its Q
    // or of its clock; it keeps clear of the other nets and goes through the part.
    DeviceRec& loop = Place("D Flip-Flop", {2100, 0});
    Drag(PinEnd(loop, 4), PinEnd(loop, 1));
    EXPECT_EQ(loop.Pin(4)->signal, loop.Pin(1)->signal);
    EXPECT_TRUE(DrawingAgreesWithNets());
}

TEST_F(Mouse, NeighbouringPinsWiredToPinsAtAnotherHeightStayApart) {
    DeviceRec& keyboard = Place("Hex Keyboard", {0, 0});
    DeviceRec& display = Place("Hex Display", {1400, 2100});
    for (int pin = 1; pin <= 4; ++pin) Drag(PinEnd(keyboard, pin), PinEnd(display, pin));
    for (int pin = 1; pin <= 4; ++pin) {
        SCOPED_TRACE(pin);
        const SignalRec& signal = *keyboard.Pin(pin)->signal;
        EXPECT_EQ(display.Pin(pin)->signal, &signal);
        EXPECT_FALSE(HasJunctions(signal));
        EXPECT_FALSE(EntersABody(Circuit(), signal));
        // Starting after pin compares each of the six pairs once.
        for (int other = pin + 1; other <= 4; ++other) {
            EXPECT_FALSE(Meet(signal, *keyboard.Pin(other)->signal)) << other;
        }
    }
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, ADraggedSegmentKeepsItsAttachedEndsAndPullsOutAFreeOne) {
    // Without a modifier the line goes down first, so the last two cases have their corner at
    // {700, 0}. In the second the leg moves down 280, and its free end goes to the mouse at 1050,
    // not by the 700 that the mouse travelled. In the third the mouse stays at 350, short of the
    // end at 700, so the end stays there and only the row changes.
    const struct {
        LPNT to;  // The wire is drawn from the origin.
        LPNT grip, dropped;
        Wires after;
    } cases[] = {
        // Attached at neither end, it goes wherever the mouse goes.
        {{0, 700}, {0, 350}, {280, 490}, {{280, 140, 280, 840}}},
        // Attached at its corner, it slides across, and its free end follows the mouse out.
        {{700, 700}, {700, 350}, {980, 1050}, {{0, 0, 980, 0}, {980, 0, 980, 1050}}},
        // Never pushed in.
        {{700, 700}, {700, 350}, {420, 350}, {{0, 0, 420, 0}, {420, 0, 420, 700}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.dropped));
        DrawSignal({0, 0}, c.to);
        Frame().Menu("Edit/Point");
        Drag(c.grip, c.dropped);
        EXPECT_EQ(AllWires(), c.after);
        EXPECT_TRUE(ShowsFullRepaint());
        // Once for the drag and once for the line, so that the next case starts from nothing.
        Undo();
        Undo();
        ASSERT_EQ(NetCount(), 0);
    }
}

TEST_F(Mouse, ADraggedSegmentJoinsTheWireItsEndLandsOn) {
    DrawSignal({0, 0}, {0, 700});
    DrawSignal({700, 0}, {700, 700});
    Frame().Menu("Edit/Point");
    // The second wire moves by {-700, 700} and then runs from 700 to 1400 in the row of the first,
    // end to end with it. The two become one wire of 1400, not two that touch.
    Drag({700, 350}, {0, 1050});
    EXPECT_EQ(NetCount(), 1);
    EXPECT_EQ(AllWires(), (Wires{{0, 0, 0, 1400}}));
    Undo();
    EXPECT_EQ(NetCount(), 2);
}

TEST_F(Mouse, AMovedGateStretchesItsWireWhoseSegmentsThenSlide) {
    DeviceRec& left = Place("NOT", {0, -1400});
    DeviceRec& right = Place("NOT", {0, 0});
    const int32_t token = right.token;
    // Which pin is the output is told from its side: the one to the right of the centre faces the
    // other gate.
    const LPNT start =
        left.Pin(1)->WireEnd().h > Centre(left).h ? PinEnd(left, 1) : PinEnd(left, 2);
    const int input = PinEnd(right, 1).h < Centre(right).h ? 1 : 2;
    const LPNT grip = Centre(right) + LPNT{0, -70};
    // Brings the input to exactly 840 from the start, so that the figures below can be given as
    // numbers.
    const LPNT shift = {0, 840 - (PinEnd(right, input).h - start.h)};
    Drag(grip, grip + shift);
    Drag(start, PinEnd(right, input));
    const Wires straight = {{0, 0, 0, 840}};
    ASSERT_EQ(AllWires(start), straight);

    const LPNT body = grip + shift;
    Pane().MouseDown(Pixel(body));
    Pane().MouseMove(Pixel(body + LPNT{280, 0}));
    // Released outside the window, the drag is given up and nothing may have moved, the wires
    // shown on the way included.
    Pane().MouseUp({-20, -20});
    EXPECT_EQ(AllWires(start), straight);
    EXPECT_TRUE(ShowsFullRepaint());

    Drag(body, body + LPNT{280, 0});
    // The gate went down 280, so the straight wire becomes a Z with its upright leg half way along
    // the 840, at 420.
    EXPECT_EQ(AllWires(start), (Wires{{0, 0, 0, 420}, {0, 420, 280, 420}, {280, 420, 280, 840}}));
    // Two inverters have four pins, and the wire joins two of them: three nets, of which two are
    // bare stubs.
    EXPECT_EQ(NetCount(), 3);
    EXPECT_TRUE(ShowsFullRepaint());

    // Takes hold of the middle of the upright leg and moves it 210 across. The level wires on
    // either side get longer and shorter with it, and both gates stay.
    Drag(start + LPNT{140, 420}, start + LPNT{140, 630});
    EXPECT_EQ(AllWires(start), (Wires{{0, 0, 0, 630}, {0, 630, 280, 630}, {280, 630, 280, 840}}));
    EXPECT_TRUE(ShowsFullRepaint());

    Undo();
    Undo();
    EXPECT_EQ(AllWires(start), straight);
    // The gate is looked up by token, because undoing the move may have put another record in its
    // place.
    EXPECT_EQ(PinEnd(DeviceWithToken(token), input), (start + LPNT{0, 840}));
    EXPECT_EQ(NetCount(), 3);
}

TEST_F(Mouse, AWireThatFollowsAMovedGateKeepsClearOfOtherNets) {
    // Half way between the gates lies the column of the probe's pin, or of another net's wire.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a probe's pin", [] { ASSERT_EQ(PinEnd(Place("Probe", {0, 0}), 1), (LPNT{140, -140})); }},
        {"another net's wire", [] { DrawSignal({70, -140}, {1120, -140}); }},
    };
    for (const auto& [name, other] : cases) {
        SCOPED_TRACE(name);
        // The obstacle is placed first; the straight wire at v -140 does not touch it, and only
        // the leg that the move creates could.
        other();
        DeviceRec& source = Place("NOT", {-280, -1260});
        DeviceRec& sink = Place("NOT", {-280, 700});
        ASSERT_EQ(PinEnd(source, 2), (LPNT{-140, -840}));
        Drag(PinEnd(source, 2), PinEnd(sink, 1));
        const int32_t token = sink.token;
        ASSERT_EQ(AllWires().count({-140, -840, -140, 560}), 1u);

        const LPNT grip = Centre(sink);
        Drag(grip, grip + LPNT{700, 0});
        const DeviceRec& moved = DeviceWithToken(token);
        EXPECT_EQ(PinEnd(moved, 1), (LPNT{560, 560}));
        EXPECT_EQ(moved.Pin(1)->signal->groupHead, source.Pin(2)->signal->groupHead);
        EXPECT_TRUE(DrawingAgreesWithNets());
        EXPECT_TRUE(ShowsFullRepaint());

        // Empties the circuit for the next case. All references to its gates end here.
        Press('a', kControl);
        Press(platform::key::kDelete);
        ASSERT_EQ(Circuit().firstSignal, nullptr);
    }
}

TEST_F(Mouse, WhatIsSelectedWholeMovesUnchanged) {
    DeviceRec& left = Place("NOT", {0, -1400});
    DeviceRec& right = Place("NAND-2", {700, 0});
    Drag(PinEnd(left, PinEnd(left, 1).h > Centre(left).h ? 1 : 2), PinEnd(right, 1));
    const Wires before = AllWires();
    // A rectangle around everything selects the gates and the signals alike. With nothing attached
    // left behind, no wire has to change its shape.
    Drag({-1400, -2800}, {2100, 2100});
    for (const SignalRec& signal : SignalsOf(Circuit())) {
        ASSERT_TRUE(signal.flags.Has(SignalFlag::Selected));
    }
    const LPNT grip = Centre(right) + LPNT{0, 70};
    Drag(grip, grip + LPNT{-290, 430});  // Snapped to whole grid steps.
    // Seen from the point to which the origin has moved, each wire must be where it was.
    EXPECT_EQ(AllWires({-280, 420}), before);
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, AGateMovedPastTheCornerOfItsWireComesBackToItByAZ) {
    DeviceRec& source = Place("NOT", {-1400, -2100});
    DeviceRec& gate = Place("NAND-2", {0, 0});
    const int output = PinEnd(source, 1).h > Centre(source).h ? 1 : 2;
    const LPNT from = PinEnd(source, output);
    const LPNT pin = PinEnd(gate, 1);
    Drag(from, pin);
    ASSERT_EQ(AllWires(), (Wires{{from.v, from.h, from.v, pin.h}, {from.v, pin.h, pin.v, pin.h}}));

    // Pulled the other way, the upright wire slides along.
    const LPNT grip = Centre(gate) + LPNT{0, 70};
    // The wire goes across and then down to the pin. A pull to the right lengthens it by a level
    // leg in the row of the pin, and the corner stays where it was.
    Drag(grip, grip + LPNT{0, 420});
    EXPECT_EQ(AllWires(), (Wires{{from.v, from.h, from.v, pin.h},
                                 {from.v, pin.h, pin.v, pin.h},
                                 {pin.v, pin.h, pin.v, pin.h + 420}}));
    Undo();

    // The undo has put the gate back, so the same grip holds. This time the pin goes back over the
    // level wire, and a leg in the pin's row is no longer enough.
    Drag(grip, grip + LPNT{0, -420});
    // The Z crosses half way between the row of the output and that of the pin, on the grid. The
    // old corner stays and the wire turns back from there.
    const int32_t middle = SnapToGrid(LPNT{from.v / 2 + pin.v / 2, 0}).v;
    EXPECT_EQ(AllWires(), (Wires{{from.v, from.h, from.v, pin.h},
                                 {from.v, pin.h, middle, pin.h},
                                 {middle, pin.h - 420, middle, pin.h},
                                 {middle, pin.h - 420, pin.v, pin.h - 420}}));
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, WiresPulledTheSameWayGetMiddleLegsAGridStepEitherSideOfHalfWay) {
    DeviceRec& gate = Place("NAND-2", {0, 0});
    const int32_t token = gate.token;
    for (const int input : {1, 2}) {
        DeviceRec& source = Place("NOT", {-2800, -1400 * input});
        const int output = PinEnd(source, 1).h > Centre(source).h ? 1 : 2;
        const LPNT grip = SnapToGrid(Centre(source));
        // Each source is moved until its output lies exactly 1400 to the left of its input, which
        // gives two straight wires of equal length.
        const LPNT goal = PinEnd(gate, input) - LPNT{0, 1400};
        Drag(grip, grip + goal - PinEnd(source, output));
        ASSERT_EQ(PinEnd(source, output), goal);
        Drag(goal, PinEnd(gate, input));
    }
    const LPNT upper = PinEnd(gate, 1);
    const LPNT lower = PinEnd(gate, 2);
    ASSERT_LT(upper.v, lower.v);
    const Wires straight = AllWires();
    ASSERT_EQ(straight.size(), 2u);

    const LPNT grip = Centre(gate) + LPNT{0, 70};
    Drag(grip, grip + LPNT{280, 0});
    const auto z = [](LPNT end, int32_t middle) {
        const LPNT from = end - LPNT{0, 1400};
        return Wires{{from.v, from.h, from.v, middle},
                     {from.v, middle, end.v + 280, middle},
                     {end.v + 280, middle, end.v + 280, end.h}};
    };
    // Half way along 1400 is 700, and the two legs go 70 to either side of it. The upper wire
    // turns nearer to the gate: further out, its leg would cross the row of the lower wire while
    // that wire still runs there, if the inputs are less than 280 apart.
    Wires expected = z(upper, upper.h - 630);
    expected.merge(z(lower, lower.h - 770));
    EXPECT_EQ(AllWires(), expected);
    EXPECT_TRUE(ShowsFullRepaint());
    Undo();
    EXPECT_EQ(AllWires(), straight);
    EXPECT_EQ(PinEnd(DeviceWithToken(token), 1), upper);
}

TEST_F(Mouse, ATurnedOrFlippedGateTakesItsWiresAlong) {
    DeviceRec& source = Place("NOT", {-1400, -2100});
    const DevTypeRec* nand = Place("NAND-2", {0, 0}).type;
    DeviceRec& sink = Place("NOT", {1400, 2100});
    // Turning puts a new record in its place.
    const auto gate = [nand] {
        DeviceRec* device = Circuit().firstDevice;
        while (device->type != nand) device = device->next;
        return device;
    };
    const auto output = [](DeviceRec& inverter) {
        return PinEnd(inverter, 1).h > Centre(inverter).h ? 1 : 2;
    };
    // The gate is asked for anew in each statement, as a turn replaces its record. The two
    // inverters are not turned, so references to them last through the whole test. With pins 1 and
    // 2 only, 3 - output is the other pin.
    Drag(PinEnd(source, output(source)), PinEnd(*gate(), 1));
    Drag(PinEnd(*gate(), 3), PinEnd(sink, 3 - output(sink)));
    const Wires before = AllWires();
    const auto net = [](const DeviceRec& device, int pin) {
        return device.Pin(pin)->signal->groupHead;
    };

    for (const char* command :
         {"Rotate Right", "Flip Vertical", "Rotate Left", "Flip Horizontal"}) {
        SCOPED_TRACE(command);
        // Has to be set up before the click, since the menu opens and is answered within it.
        ExpectPopup(command);
        RightClick(Centre(*gate()));
        EXPECT_EQ(net(*gate(), 1), net(source, output(source)));
        EXPECT_EQ(net(*gate(), 3), net(sink, 3 - output(sink)));
        EXPECT_NE(net(*gate(), 1), net(*gate(), 3));
        EXPECT_NE(net(*gate(), 2), net(*gate(), 1));
        for (SignalRec& signal : SignalsOf(Circuit())) EXPECT_TRUE(HangsTogether(signal));
        EXPECT_TRUE(ShowsFullRepaint());
    }
    // One step for each command, taken back to the wires as they were drawn.
    for (int i = 0; i < 4; ++i) Undo();
    EXPECT_EQ(AllWires(), before);
    EXPECT_EQ(net(*gate(), 1), net(source, output(source)));
}

TEST_F(Mouse, ATurnedGateTakesAlongAWireThatRunsOverItsStub) {
    DeviceRec& upper = Place("NOR-2", {0, 0});
    DeviceRec& lower = Place("NOR-2", {1050, 0});
    Drag(PinEnd(upper, 3), PinEnd(lower, 1));
    Drag(PinEnd(lower, 3), PinEnd(upper, 2));  // Through the upper gate, along the stub.
    const DevTypeRec* nor = upper.type;
    const int32_t token = lower.token;
    ExpectPopup("Rotate Right");
    RightClick(Centre(upper));

    // The turned gate is a new record at the end of the list, so upper must not be used any more.
    // The other gate is found by its token.
    const DeviceRec& turned = *Circuit().lastDevice;
    ASSERT_EQ(turned.type, nor);
    const DeviceRec& still = DeviceWithToken(token);
    EXPECT_EQ(turned.Pin(3)->signal, still.Pin(1)->signal);
    EXPECT_EQ(turned.Pin(2)->signal, still.Pin(3)->signal);
    // The wire into pin 2 runs along the stub of pin 3, and taking up one must neither take the
    // other along nor join the two.
    EXPECT_NE(turned.Pin(2)->signal, turned.Pin(3)->signal);
    for (SignalRec& signal : SignalsOf(Circuit())) EXPECT_TRUE(HangsTogether(signal));
    EXPECT_TRUE(ShowsFullRepaint());
}

// A wire end that meets nothing, or a wire drawn over another of its own net: what is left behind
// when a branch is drawn again without taking up all of it.
bool HasLeftovers(const CircuitRec& circuit, const SignalRec* groupHead) {
    std::vector<const SegmentNode*> segments;
    for (const SignalRec& signal : SignalsOf(circuit)) {
        // A net can be spread over several signal records, and a wire may end on one of another
        // record, so the segments of the whole group are looked at together.
        if (signal.groupHead != groupHead) continue;
        for (const SegmentNode& segment : SegmentsOf(signal)) segments.push_back(&segment);
    }
    for (const SegmentNode* wire : segments) {
        if (IsPinStub(*wire)) continue;
        for (const LPNT end : {wire->end1, wire->end2}) {
            const auto meets = [&](const SegmentNode* other) {
                // Pin stubs count as something to end on, but the ends of stubs are not checked
                // themselves: a pin may well be open.
                return other != wire && SegmentRect(*other).Touches(end);
            };
            if (std::ranges::none_of(segments, meets)) return true;
        }
        for (const SegmentNode* other : segments) {
            const LRCT a = SegmentRect(*wire);
            const LRCT b = SegmentRect(*other);
            const bool level = a.top == a.bottom && b.top == b.bottom && a.top == b.top;
            const bool upright = a.left == a.right && b.left == b.right && a.left == b.left;
            // The comparison is strict, so wires that follow each other are no overlap: 0 to 420
            // and 420 to 840 share only the point 420. For two wires that are not in one line the
            // result means nothing, and the test below ignores it.
            const bool overlap = level ? std::min(a.right, b.right) > std::max(a.left, b.left)
                                       : std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
            if (other != wire && !IsPinStub(*other) && (level || upright) && overlap) return true;
        }
    }
    return false;
}

TEST_F(Mouse, ATurnedGateTakesItsBranchAlongAsFarAsTheJunction) {
    DeviceRec& source = Place("NOT", {0, -2800});
    DeviceRec& first = Place("NOT", {0, 0});
    const DevTypeRec* inverter = Place("NOT", {1400, 0}).type;
    // Turning puts a new record in its place, at the end of the list.
    const auto second = [] { return Circuit().lastDevice; };
    // For a part with two pins on opposite sides: gives the pin on the right side if right is
    // true, and otherwise the other one.
    const auto pinOnSide = [](const DeviceRec& device, bool right) {
        return (PinEnd(device, 1).h > Centre(device).h) == right ? 1 : 2;
    };
    const LPNT out = PinEnd(source, pinOnSide(source, true));
    const LPNT in = PinEnd(first, pinOnSide(first, false));
    // Equal rows make the wire straight, so the tap point below, half way between its ends, is
    // sure to lie on it.
    ASSERT_EQ(out.v, in.v);
    Drag(out, in);
    // The second gate's input is tapped off that wire half way, round one corner.
    const int input = pinOnSide(*second(), false);
    Drag(PinEnd(*second(), input), {out.v, SnapToGrid(out.h / 2 + in.h / 2)});
    // Joining may free a signal record; the first gate keeps its own.
    const auto net = [&] { return first.Pin(pinOnSide(first, false))->signal->groupHead; };
    ASSERT_EQ(second()->Pin(input)->signal->groupHead, net());
    const Wires before = AllWires();

    ExpectPopup("Rotate Right");
    RightClick(Centre(*second()));
    ASSERT_EQ(second()->type, inverter);
    ASSERT_NE(second()->Pin(input)->signal, nullptr);
    EXPECT_EQ(second()->Pin(input)->signal->groupHead, net());
    // The branch has to be taken up as far as the junction, no less and no further. A remainder
    // would show as an open end or as a wire drawn twice; the wires are printed on failure.
    EXPECT_FALSE(HasLeftovers(Circuit(), net())) << testing::PrintToString(AllWires());
    EXPECT_TRUE(ShowsFullRepaint());
    Undo();
    EXPECT_EQ(AllWires(), before);
}

// How many pixels a text stands from the nearest wire of its net.
int64_t PixelsFromItsNet(const CircuitRec& circuit, const LRCT& text, const SignalRec* groupHead) {
    // Stays at this value if the net has no wire other than stubs, which no limit in a test will
    // accept.
    int64_t nearest = INT64_MAX;
    for (const SignalRec& signal : SignalsOf(circuit)) {
        if (signal.groupHead != groupHead) continue;
        for (const SegmentNode& segment : SegmentsOf(signal)) {
            if (IsPinStub(segment)) continue;
            const LRCT wire = SegmentRect(segment);
            // A gap in one direction is 0 where the two overlap in it; otherwise one of the
            // differences is positive. The larger of the two gaps is the distance, so a text that
            // is 10 above and 30 beside a wire stands 30 away.
            const int64_t dv = std::max({0, wire.top - text.bottom, text.top - wire.bottom});
            const int64_t dh = std::max({0, wire.left - text.right, text.left - wire.right});
            nearest = std::min(nearest, std::max(dv, dh) / kUnitsPerPixel);
        }
    }
    return nearest;
}

TEST_F(Mouse, TheNameOfABranchThatIsDrawnAgainStaysOnItsWire) {
    DeviceRec& source = Place("NOT", {0, -2800});
    DeviceRec& first = Place("NOT", {0, 1400});
    Place("NOT", {1400, 0});
    const auto second = [] { return Circuit().lastDevice; };
    const auto pinOnSide = [](const DeviceRec& device, bool right) {
        return (PinEnd(device, 1).h > Centre(device).h) == right ? 1 : 2;
    };
    const LPNT out = PinEnd(source, pinOnSide(source, true));
    Drag(out, PinEnd(first, pinOnSide(first, false)));
    const int input = pinOnSide(*second(), false);
    // Between the output and pin 1 of the first gate, on the row of the output, where the straight
    // wire runs.
    const LPNT tap = {out.v, SnapToGrid(out.h / 2 + PinEnd(first, 1).h / 2)};
    Drag(PinEnd(*second(), input), tap);
    // Named where the branch runs up to the tap, as the counter's outputs are.
    const LPNT onBranch = {tap.v + 700, tap.h};
    Frame().Menu("Edit/Name");
    Name(onBranch, "TAP");
    Frame().Menu("Edit/Point");
    const auto net = [&] { return first.Pin(pinOnSide(first, false))->signal->groupHead; };
    // The name may hang on any record of the net, so the first one with a frame is taken. An empty
    // rectangle means that the name is not shown, and the loop below checks for that before it
    // measures.
    const auto label = [&] {
        for (const SignalRec& signal : GroupOf(*net())) {
            const AttrEntry* name = AttrFindEntryByNum(signal.attributes, kFieldName);
            if (name && !name->frames.empty()) return name->frames.front().rect;
        }
        return LRCT{};
    };
    ASSERT_EQ(AttrGetName(net()->attributes), "TAP");
    ASSERT_LE(PixelsFromItsNet(Circuit(), label(), net()), 2);
    const LRCT before = label();

    for (const char* command : {"Rotate Right", "Flip Vertical", "Rotate Left"}) {
        SCOPED_TRACE(command);
        ExpectPopup(command);
        RightClick(Centre(*second()));
        ASSERT_FALSE(label().IsEmpty());
        EXPECT_LE(PixelsFromItsNet(Circuit(), label(), net()), 2);
        EXPECT_FALSE(RectsOverlap(label(), GetDeviceFrame(*second(), FramePart::Body)));
        EXPECT_TRUE(ShowsFullRepaint());
    }
    for (int i = 0; i < 3; ++i) Undo();
    // Not only near the wire but in exactly the same place, after three commands and three undos.
    EXPECT_EQ(label(), before);
}

TEST_F(Mouse, ATurnedGateWithTiedInputsKeepsThemOnOneWire) {
    DeviceRec& source = Place("NOT", {0, -2800});
    const DevTypeRec* nand = Place("NAND-2", {0, 0}).type;
    const auto gate = [] { return Circuit().lastDevice; };
    const int output = PinEnd(source, 1).h > Centre(source).h ? 1 : 2;
    Drag(PinEnd(source, output), PinEnd(*gate(), 1));
    // Ties the second input to the first with a wire at the gate itself, so both ends of it move
    // when the gate turns.
    Drag(PinEnd(*gate(), 2), PinEnd(*gate(), 1));
    ASSERT_EQ(gate()->Pin(2)->signal->groupHead, gate()->Pin(1)->signal->groupHead);
    ASSERT_FALSE(HasLeftovers(Circuit(), gate()->Pin(1)->signal->groupHead));

    ExpectPopup("Rotate Left");
    RightClick(Centre(*gate()));
    ASSERT_EQ(gate()->type, nand);
    // Read after the turn, when both the gate and the signal records may be others than before.
    const SignalRec* tied = gate()->Pin(1)->signal->groupHead;
    EXPECT_EQ(gate()->Pin(2)->signal->groupHead, tied);
    EXPECT_EQ(source.Pin(output)->signal->groupHead, tied);
    EXPECT_FALSE(HasLeftovers(Circuit(), tied)) << testing::PrintToString(AllWires());
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, AMovedPageConnectorJoinsTheWireItLandsOnAndTakesItsName) {
    DrawSignal({0, 0}, {0, 700});
    Frame().Menu("Edit/Name");
    Name({0, 350}, "DATA");
    Frame().Menu("Edit/Point");
    DeviceRec& connector = Place("Page Connector", {1400, 1400});
    const int32_t token = connector.token;
    const LPNT grip = SnapToGrid(Centre(connector));
    // Moves the grip by the distance between the pin and the end of the wire, so the pin lands
    // exactly on {0, 700}.
    Drag(grip, grip + LPNT{0, 700} - PinEnd(connector, 1));
    ASSERT_EQ(PinEnd(connector, 1), (LPNT{0, 700}));
    EXPECT_EQ(connector.Pin(1)->signal->groupHead, Circuit().firstSignal->groupHead);
    EXPECT_EQ(AttrGetName(connector.attributes), "DATA");
    EXPECT_TRUE(ShowsFullRepaint());
    Undo();
    // After the undo the connector may be another record. Its pin must be off the wire and on a
    // net of its own again.
    const PinRec& pin = *DeviceWithToken(token).Pin(1);
    EXPECT_NE(pin.signal->groupHead, Circuit().firstSignal->groupHead);
    EXPECT_NE(pin.WireEnd(), (LPNT{0, 700}));
}

TEST_F(Mouse, AControlDoubleClickSelectsAllThatIsConnected) {
    DeviceRec& first = Place("NAND-2", {0, 0});
    DeviceRec& second = Place("NOT", {0, 1400});
    DeviceRec& apart = Place("NOT", {1400, 0});
    const int input = PinEnd(second, 1).h < Centre(second).h ? 1 : 2;
    Drag(PinEnd(first, 3), PinEnd(second, input));
    Pane().DoubleClick(Pixel(Centre(first) + LPNT{0, 70}), kControl);
    EXPECT_TRUE(first.flags.Has(DeviceFlag::Selected));
    EXPECT_TRUE(second.flags.Has(DeviceFlag::Selected));
    EXPECT_TRUE(first.Pin(3)->signal->flags.Has(SignalFlag::Selected));
    // Through every pin, including those whose signal is only their stub.
    for (const DeviceRec* device : {&first, &second}) {
        for (const PinRec& pin : PinsOfDevice(*device)) {
            EXPECT_TRUE(pin.signal->flags.Has(SignalFlag::Selected)) << pin.index;
        }
    }
    EXPECT_FALSE(apart.flags.Has(DeviceFlag::Selected));
    // Two gates and four signals: their 3 + 2 pins have five stubs, of which the wire joins two
    // into one signal.
    EXPECT_EQ(Circuit().selectedCount, 6);
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, APastedCopyIsPlacedWhereTheMouseIsPressed) {
    Place("NAND-2", {0, 0});
    Click(Centre(*Circuit().firstDevice) + LPNT{0, 70});
    Press('c', kControl);
    Press('v', kControl);
    // The paste adds nothing yet. The copy follows the mouse until a press places it, and then the
    // next one is ready, which is why Escape is needed at the end.
    ASSERT_EQ(CurrentDragMode(), DragMode::dPLACE);
    Click({1400, 1400});
    Pane().MouseUp({-20, -20});  // Outside, it ends nothing.
    // Shift keeps the copy in the column of the last one.
    Click({-1400, 1540}, kShift);
    Press(platform::key::kEscape);
    const std::vector<DeviceRec*> devices = Snapshot(DevicesOf(Circuit()));
    ASSERT_EQ(devices.size(), 3u);
    // The click was at h 1540, but with Shift the copy keeps to the column of the last one; only
    // the v of the click counts, from 1400 to -1400.
    EXPECT_EQ(devices[2]->position - devices[1]->position, (LPNT{-2800, 0}));
    EXPECT_TRUE(ShowsFullRepaint());
    // Each copy placed is a step of its own, so one undo leaves the source and the first copy.
    Undo();
    EXPECT_EQ(DevicesOf(Circuit()).Count(), 2);
}

// Two gates joined by a wire that turns one corner, and a copy of the first ready to be pasted.
class PinOnAWire : public Mouse {
protected:
    void SetUp() override {
        Mouse::SetUp();
        source_ = &Place("AND-2", {0, 0});
        sink_ = &Place("AND-2", {1400, 2800});
        const LPNT from = PinEnd(*source_, 3);
        const LPNT to = PinEnd(*sink_, 1);
        Drag(from, to);
        // Level along the row of the output, then down the column of the input. The tests come
        // back to this shape again and again.
        corner_ = {{from.v, from.h, from.v, to.h}, {from.v, to.h, to.v, to.h}};
        ASSERT_EQ(AllWires(), corner_);
        onLeg_ = {from.v, SnapToGrid(LPNT{0, from.h / 2 + to.h / 2}).h};

        // Where a copy's output pin lands for a click at a point.
        Click(Centre(*source_));
        Press('c', kControl);
        Press('v', kControl);
        Click(kSomewhere);
        Press(platform::key::kEscape);
        landed_ = PinEnd(*Circuit().lastDevice, 3);
        Undo();
    }

    // Pastes the copy so that its output pin lies on the level leg, which joins it to the wire.
    DeviceRec& PasteOntoLeg() {
        Press('v', kControl);
        // Moving the click by the distance from the pin's trial place to the leg moves the pin by
        // the same amount.
        Click(kSomewhere + (onLeg_ - landed_));
        Press(platform::key::kEscape);
        EXPECT_EQ(DevicesOf(Circuit()).Count(), 3);
        DeviceRec& pasted = *Circuit().lastDevice;
        EXPECT_EQ(PinEnd(pasted, 3), onLeg_);
        EXPECT_EQ(pasted.Pin(3)->signal->groupHead, source_->Pin(3)->signal->groupHead);
        return pasted;
    }

    bool GatesShareANet() const {
        return source_->Pin(3)->signal->groupHead == sink_->Pin(1)->signal->groupHead;
    }

    static constexpr LPNT kSomewhere = {2800, 0};
    DeviceRec* source_ = nullptr;
    DeviceRec* sink_ = nullptr;
    Wires corner_;
    LPNT onLeg_;
    LPNT landed_;
};

TEST_F(PinOnAWire, DeletingTheGateLeavesTheWireWhole) {
    // Builds the cases that select the gate by a click and then press a key. The action is
    // captured by value, because the returned function outlives the argument.
    const auto selectAnd = [](std::function<void()> then) {
        return [then](const DeviceRec& gate) {
            Click(Centre(gate));
            then();
        };
    };
    const struct {
        const char* name;
        LPNT moved;  // The pasted gate, before it goes.
        std::function<void(const DeviceRec&)> remove;
    } cases[] = {
        {"Delete", {}, selectAnd([] { Press(platform::key::kDelete); })},
        {"Delete after a move", {280, 0}, selectAnd([] { Press(platform::key::kDelete); })},
        {"Cut after a move", {-210, 0}, selectAnd([] { Press('x', kControl); })},
        {"Zap",
         {},
         [](const DeviceRec& gate) {
             Frame().Menu("Edit/Zap");
             Click(Centre(gate));
             Frame().Menu("Edit/Point");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DeviceRec* pasted = &PasteOntoLeg();
        if (c.moved != LPNT{}) {
            Drag(Centre(*pasted), Centre(*pasted) + c.moved);
            // The move may have given the gate another record, and the last device is the pasted
            // one.
            pasted = Circuit().lastDevice;
            ASSERT_EQ(PinEnd(*pasted, 3), onLeg_ + c.moved);
        }
        const Wires before = AllWires();

        c.remove(*pasted);
        ASSERT_EQ(DevicesOf(Circuit()).Count(), 2);
        EXPECT_TRUE(GatesShareANet());
        EXPECT_TRUE(DrawingAgreesWithNets());
        // Without a move the leg closes up again to the two wires as first drawn. After a move the
        // wire has been reshaped to follow the gate, so only the connection is checked, not the
        // shape.
        if (c.moved == LPNT{}) {
            EXPECT_EQ(AllWires(), corner_);
        }
        EXPECT_TRUE(ShowsFullRepaint());

        Undo();
        EXPECT_EQ(DevicesOf(Circuit()).Count(), 3);
        EXPECT_EQ(AllWires(), before);
        EXPECT_TRUE(DrawingAgreesWithNets());
        // Back to the wire as it was drawn.
        Undo();
        if (c.moved != LPNT{}) Undo();
        ASSERT_EQ(DevicesOf(Circuit()).Count(), 2);
        ASSERT_EQ(AllWires(), corner_);
        ASSERT_TRUE(GatesShareANet());
    }
}

TEST_F(PinOnAWire, ACopyOfTheWireWithoutTheGateIsWhole) {
    PasteOntoLeg();
    // A point on the leg 280 beyond the pin, away from the gate, so that the click takes the
    // signal without the device.
    Click(onLeg_ + LPNT{0, 280});  // The wire alone.
    Press('c', kControl);
    Press('v', kControl);
    Click(kSomewhere + LPNT{1400, 0});
    Press(platform::key::kEscape);
    SignalRec& copy = *Circuit().lastSignal;
    ASSERT_EQ(copy.firstPin, nullptr);
    EXPECT_TRUE(HangsTogether(copy));
    // The pin splits the leg only as long as it is there. The copy has no pins, and its leg must
    // be one segment again.
    EXPECT_EQ(SegmentsOf(copy).Count(), 2);  // The corner, as it was drawn.
    EXPECT_TRUE(DrawingAgreesWithNets());
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, RandomDragsKeepEveryNetInOnePieceAndCanBeUndone) {
    std::vector<DeviceRec*> gates;
    for (const LPNT at : {LPNT{-980, -1400}, {-980, 700}, {420, 700}, {420, -1400}}) {
        gates.push_back(&Place("NAND-2", at));
    }
    // Three inputs on one output make a net with branches, and the wire drawn next joins two of
    // those gates a second time, so most moves have several wires to stretch.
    for (size_t i = 1; i < gates.size(); ++i) Drag(PinEnd(*gates[i], 1), PinEnd(*gates[0], 3));
    Drag(PinEnd(*gates[1], 3), PinEnd(*gates[2], 2));

    // The seed is fixed and the generator is defined by the standard, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    const auto pick = [&](auto items) { return items[random() % items.size()]; };
    // From -4 to 4 grid steps, 0 included, so some drags go nowhere or along one axis only.
    const auto step = [&] { return (static_cast<int32_t>(random() % 9) - 4) * kGridStep; };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const Wires before = AllWires();
        const int nets = NetCount();
        LPNT grip = Centre(*pick(Snapshot(DevicesOf(Circuit()))));
        // The rounds take turns: one drags a gate, the next first adds a gate to the selection or
        // takes it out with Shift, and the third drags a wire by its middle.
        if (round % 3 == 1) Click(Centre(*pick(Snapshot(DevicesOf(Circuit())))), kShift);
        if (round % 3 == 2) {
            const auto [top, left, bottom, right] = pick(std::vector(before.begin(), before.end()));
            grip = {(top + bottom) / 2, (left + right) / 2};
        }
        // Values in braces are evaluated from left to right, so v is drawn before h and the
        // sequence does not depend on the compiler.
        Drag(grip, grip + LPNT{step(), step()});
        for (SignalRec& signal : SignalsOf(Circuit())) ASSERT_TRUE(HangsTogether(signal));
        RunStructureCheck(Circuit());
        // Only a drag that changed the wires is undone. One that changed nothing may have left no
        // step, and the undo would then take back an earlier round.
        if (round % 4 == 0 && AllWires() != before) {
            ASSERT_TRUE(ShowsFullRepaint());
            Undo();
            ASSERT_EQ(AllWires(), before);
            ASSERT_EQ(NetCount(), nets);
        }
    }
}

// What a user or a saved file sees of the objects, in the order of their lists.
std::string Layout(const CircuitRec& circuit) {
    std::string text;
    // Appends each value and a space, in the order given; the space keeps 1 and 12 apart from 11
    // and 2.
    const auto add = [&](auto... values) { ((text += std::to_string(values) + ' '), ...); };
    const auto rect = [&](const LRCT& r) { add(r.top, r.left, r.bottom, r.right); };
    for (const DeviceRec& device : DevicesOf(circuit)) {
        text += "\ndevice ";
        add(device.token, device.position.v, device.position.h);
        rect(device.body);
        rect(device.extent);
        for (const PinRec& pin : PinsOfDevice(device)) {
            // A pin without a signal is written as 0. Signals are named by token, not by address,
            // so that layouts can be compared after records have been replaced.
            add(pin.end1.v, pin.end1.h, pin.signal ? pin.signal->token : 0);
        }
    }
    for (const SignalRec& signal : SignalsOf(circuit)) {
        text += "\nsignal ";
        add(signal.token, signal.groupHead->token, PinsOfSignal(signal).Count());
        rect(signal.frame);
        for (const SegmentNode& segment : SegmentsOf(signal)) rect(SegmentRect(segment));
    }
    return text;
}

// A move keeps no copy of what it moved, yet Undo gives what putting back a copy saved beforehand
// gives, order and all.
TEST_F(Mouse, UndoOfAMoveGivesWhatASavedCopyGives) {
    DeviceRec& first = Place("NAND-2", {-980, -1400});
    DeviceRec& second = Place("NAND-2", {-980, 700});
    Place("NAND-2", {980, 980});
    Drag(PinEnd(first, 3), PinEnd(second, 1));
    const Wires before = AllWires();
    // The rectangle takes in the first two gates and the wire between them and leaves out the
    // third, so nothing has to stretch.
    Drag({-1820, -1820}, {-140, 1820});
    std::vector<int32_t> devices;
    std::vector<int32_t> signals;
    for (DeviceRec& device : DevicesOf(Circuit())) {
        if (device.flags.Has(DeviceFlag::Selected)) devices.push_back(device.token);
    }
    for (SignalRec& signal : SignalsOf(Circuit())) {
        if (signal.flags.Has(SignalFlag::Selected)) signals.push_back(signal.token);
    }
    ASSERT_EQ(devices.size(), 2u);
    ASSERT_FALSE(signals.empty());
    // Goes by the tokens noted above. The same objects are marked twice, first for the copy and
    // much later for the deletion, and by then they may be other records.
    const auto mark = [&] {
        for (DeviceRec& device : DevicesOf(Circuit())) {
            if (std::ranges::count(devices, device.token)) MarkObjChanged(Circuit(), device);
        }
        for (SignalRec& signal : SignalsOf(Circuit())) {
            if (std::ranges::count(signals, signal.token)) MarkObjChanged(Circuit(), signal);
        }
    };
    mark();
    CircuitRec* saved = CopyToNewCircuit(Circuit(), CopyMode::SaveForUndo, &Circuit());
    ASSERT_NE(saved, nullptr);
    saved->designFlags.Set(DesignFlag::Locked);

    const LPNT grip = Centre(first);
    Drag(grip, grip + LPNT{280, 560});
    ASSERT_NE(AllWires(), before);
    ASSERT_NE(Circuit().undo, nullptr);
    // What moved whole can be moved back, so the step needs no copy.
    EXPECT_EQ(Circuit().undo->savedCopy, nullptr);
    const Wires moved = AllWires();
    Undo();
    EXPECT_EQ(AllWires(), before);
    EXPECT_TRUE(ShowsFullRepaint());
    Press('r', kControl);
    EXPECT_EQ(AllWires(), moved);
    const std::string redone = Layout(Circuit());
    Undo();
    const std::string undone = Layout(Circuit());
    EXPECT_EQ(AllWires(), before);
    Press('r', kControl);
    // The second redo must give the same order and tokens as the first, not just the same wires.
    ASSERT_EQ(Layout(Circuit()), redone);

    mark();
    // Starts from the moved state, as an undo does: the marked objects are removed, the copy made
    // before the move is put back, and the result has to equal what Undo gave.
    DeleteObjects(Circuit(), kAllPages, DeleteMode::Marked);
    ASSERT_TRUE(CopyCircuit(*saved, Circuit(), CopyMode::Restore));
    DisposeCircuit(saved);
    UndoClear(Circuit());
    EXPECT_EQ(Layout(Circuit()), undone);
    EXPECT_TRUE(DrawingAgreesWithNets());
}

// Marks what a move of the selection marks: the devices that move, the signals that move or stretch
// with them, and the signal on which a loose end will land.
void MarkAsAMoveWould(CircuitRec& circuit, std::optional<LPNT> landing) {
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (device.flags.Has(DeviceFlag::Selected)) MarkObjChanged(circuit, device);
    }
    for (SignalRec& signal : SignalsOf(circuit)) {
        bool moves = signal.flags.Has(SignalFlag::Selected);
        for (const PinRec& pin : PinsOfSignal(signal)) {
            // A signal with a pin on a selected device has to stretch even if it is not selected
            // itself.
            moves |= pin.device->flags.Has(DeviceFlag::Selected);
        }
        for (const SegmentNode& segment : SegmentsOf(signal)) {
            // The point is read only if there is one, as && stops before it otherwise. Stubs are
            // passed over, because the loose end is meant to land on a drawn wire.
            moves |= landing && !IsPinStub(segment) && SegmentRect(segment).Touches(*landing);
        }
        if (moves) MarkObjChanged(circuit, signal);
    }
}

// Does by hand what a step does with its copies: takes away what the tokens name, and puts the copy
// back.
void ReplaceByHand(CircuitRec& circuit, const TokenLists& tokens, CircuitRec& copy) {
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (std::ranges::count(tokens.devices, device.token)) MarkObjChanged(circuit, device);
    }
    for (SignalRec& signal : SignalsOf(circuit)) {
        if (std::ranges::count(tokens.signals, signal.token)) MarkObjChanged(circuit, signal);
    }
    // The old objects go first. The copy brings back objects with the same tokens, and both must
    // not be in the circuit at once.
    DeleteObjects(circuit, kAllPages, DeleteMode::Marked);
    ASSERT_TRUE(CopyCircuit(copy, circuit, CopyMode::Restore));
}

// A move that stretches wires, or lands loose ends on signals that stay, saves only the signals it
// reshapes, yet Undo and Redo give what putting back a copy of all that it moved gives: the same
// objects, places, tokens and order, also several steps deep and after being undone and redone.
TEST_F(Mouse, UndoOfAMoveThatReshapesSignalsGivesWhatASavedCopyGives) {
    struct Move {
        // Functions and not values, because each case places its gates anew and the points are
        // known only then.
        std::function<LPNT()> select;  // gives the grip
        LPNT by;
        std::function<std::optional<LPNT>()> landing;  // where a loose end lands
    };
    DeviceRec* gates[4] = {};
    LPNT looseEnds[2];
    LPNT inputEnd;  // of the third gate, whose wire comes last in the list
    const auto band = [&](std::initializer_list<int> which) {
        // An inside-out rectangle, so that the first union gives just the rectangle added.
        LRCT area = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const int i : which) {
            area = UTLRECTUNION(area, gates[i]->extent);
            // Gates 2 and 3 have the loose ends 0 and 1. Including the ends makes the rectangle
            // select their wires whole, so these move and do not stretch.
            if (i >= 2)
                area = UTLRECTUNION(area, LRCT::Spanning(looseEnds[i - 2], looseEnds[i - 2]));
            if (i == 2) area = UTLRECTUNION(area, LRCT::Spanning(inputEnd, inputEnd));
        }
        Drag(area.TopLeft() - LPNT{140, 140}, area.BottomRight() + LPNT{140, 140});
        return Centre(*gates[*which.begin()]);
    };
    const auto alone = [&](int i) {
        // The index is captured by value, since the parameter is gone by the time the function is
        // called. The gates are captured by reference and read as they are then.
        return [&, i] {
            Click(Centre(*gates[i]));
            return Centre(*gates[i]);
        };
    };
    const auto landsAt = [&](int end) {
        return [&, end]() -> std::optional<LPNT> { return looseEnds[end] + LPNT{0, 1400}; };
    };
    const auto none = []() -> std::optional<LPNT> { return std::nullopt; };
    const Move stretch = {alone(0), {280, 560}, none};
    const Move join = {[&] { return band({2}); }, {0, 1400}, landsAt(0)};
    const Move twoJoin = {[&] { return band({2, 3}); }, {0, 1400}, landsAt(0)};
    // Gate 0 moves without gate 1, so the wire between them stretches. Gate 2 moves with its
    // output wire, picked at 140 before the loose end, and that end lands on the signal that
    // stays.
    const Move stretchAndJoin = {[&] {
                                     Click(Centre(*gates[0]));
                                     Click(Centre(*gates[2]), kShift);
                                     Click(looseEnds[0] - LPNT{0, 140}, kShift);
                                     return Centre(*gates[2]);
                                 },
                                 {0, 1400},
                                 landsAt(0)};
    const Move secondJoin = {[&] { return band({3}); }, {0, 1400}, landsAt(1)};
    const struct {
        const char* name;
        std::vector<Move> moves;
    } cases[] = {
        {"a stretched wire", {stretch}},
        {"a loose end on a signal that stays", {join}},
        {"two moved signals on one that stays", {twoJoin}},
        {"a stretch and a join", {stretchAndJoin}},
        {"three steps", {stretch, join, secondJoin}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gates[0] = &Place("NAND-2", {-980, -1400});
        gates[1] = &Place("NAND-2", {-980, 700});
        gates[2] = &Place("NAND-2", {700, -1400});
        gates[3] = &Place("NAND-2", {1400, -1400});
        Drag(PinEnd(*gates[0], 3), PinEnd(*gates[1], 1));
        for (int i = 0; i < 2; ++i) {
            looseEnds[i] = PinEnd(*gates[2 + i], 3) + LPNT{0, 420};
            Drag(PinEnd(*gates[2 + i], 3), looseEnds[i]);
        }
        // Exactly the 1400 of the joining moves to the right of the loose ends, so they land on
        // this upright wire. It reaches 700 above the one and 700 below the other.
        const int32_t stays = looseEnds[0].h + 1400;
        DrawSignal({looseEnds[0].v - 700, stays}, {looseEnds[1].v + 700, stays});
        inputEnd = PinEnd(*gates[2], 1) - LPNT{0, 420};
        Drag(PinEnd(*gates[2], 1), inputEnd);
        // A click on an empty spot, so that the drawing just done leaves nothing selected.
        Click({-2800, -2800});

        std::vector<CircuitRec*> saved;
        std::vector<UndoRecord*> steps;
        for (const Move& move : c.moves) {
            const LPNT grip = move.select();
            // The marks decide what goes into the copy, and the copy has to be made before the
            // drag. That gives one copy for each step, of the state just before it.
            MarkAsAMoveWould(Circuit(), move.landing());
            saved.push_back(CopyToNewCircuit(Circuit(), CopyMode::SaveForUndo, &Circuit()));
            ASSERT_NE(saved.back(), nullptr);
            saved.back()->designFlags.Set(DesignFlag::Locked);
            const Wires before = AllWires();
            const int nets = NetCount();
            Drag(grip, grip + move.by);
            ASSERT_NE(AllWires(), before);
            // The number of nets falls if, and only if, the move lands an end on another signal.
            EXPECT_EQ(NetCount() < nets, move.landing().has_value());
            steps.push_back(Circuit().undo);
            ASSERT_EQ(steps.back()->operation, UndoOperation::Move);
            // What moved whole is not saved again.
            ASSERT_NE(steps.back()->savedCopy, nullptr);
            // The devices are moved back, and only the signals whose shape changed are put back
            // from the copy.
            EXPECT_EQ(steps.back()->savedCopy->firstDevice, nullptr);
        }

        const size_t n = steps.size();
        const auto undoAll = [&] {
            std::vector<std::string> layouts(n);
            // Counts down with an unsigned index: the test comes before the decrement, so the last
            // round has i = 0. Entry i is the layout before step i, while redoAll gives the layout
            // after step i.
            for (size_t i = n; i-- > 0;) {
                Undo();
                layouts[i] = Layout(Circuit());
                EXPECT_TRUE(ShowsFullRepaint());
            }
            return layouts;
        };
        const auto redoAll = [&] {
            std::vector<std::string> layouts;
            for (size_t i = 0; i < n; ++i) {
                Press('r', kControl);
                layouts.push_back(Layout(Circuit()));
            }
            return layouts;
        };
        // A first round whose results are not kept. The layouts compared below come from steps
        // that have already been undone and redone once.
        undoAll();
        redoAll();
        const std::vector<std::string> undone = undoAll();
        const std::vector<std::string> redone = redoAll();
        // All steps are redone at this point, so the replacement by hand starts with the last one.
        // It removes what the step created and puts back the copy made before it; the second loop
        // goes forward again with the copies kept for Redo.
        for (size_t i = n; i-- > 0;) {
            SCOPED_TRACE(i);
            ReplaceByHand(Circuit(), steps[i]->created, *saved[i]);
            EXPECT_EQ(Layout(Circuit()), undone[i]);
            EXPECT_TRUE(DrawingAgreesWithNets());
        }
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            ReplaceByHand(Circuit(), steps[i]->restored, *steps[i]->redoCopy);
            EXPECT_EQ(Layout(Circuit()), redone[i]);
        }
        // Frees the copies and then empties the circuit and its undo steps, so that the next case
        // can place the same gates in the same places.
        for (CircuitRec* copy : saved) DisposeCircuit(copy);
        for (DeviceRec& device : DevicesOf(Circuit())) MarkObjChanged(Circuit(), device);
        for (SignalRec& signal : SignalsOf(Circuit())) MarkObjChanged(Circuit(), signal);
        DeleteObjects(Circuit(), kAllPages, DeleteMode::Marked);
        UndoClear(Circuit());
    }
}

// What the simulator has pending for the gates stays as it was when a move that stretched their
// wires is undone.
TEST_F(Mouse, UndoOfAMoveThatStretchesWiresLeavesWhatTheSimulatorHasPending) {
    DeviceRec& clock = Place("Clock", {-980, -2800});
    DeviceRec& gate = Place("NAND-2", {-980, -1400});
    DeviceRec& reader = Place("NAND-2", {-980, 700});
    Drag(PinEnd(clock, 1), PinEnd(gate, 1));
    Drag(PinEnd(gate, 3), PinEnd(reader, 1));
    // The output also goes back to the gate's own second input, so while the clock is high the
    // gate keeps inverting itself and there is something left to happen.
    Drag(PinEnd(gate, 3), PinEnd(gate, 2));
    CircuitRec& design = Circuit();
    // Stopped, so that events move on only in the loop below and not during the mouse actions that
    // are compared.
    EvlSetSpeed(&design, EvlSpeed::Stop);
    for (int step = 0; step < 37 && design.sim.next; ++step) {
        EvlRunStep(&design, EvlStepMode::Advance);
    }
    const auto pending = [&] {
        // A multiset, as two equal events must count as two. Devices are named by token, with 0
        // for none, because a pointer would not survive the replacement of a record.
        std::multiset<std::tuple<int32_t, int, SimTime, EvlValue, bool>> events;
        for (const EvlEvent* event = design.sim.next; event; event = event->later) {
            const DeviceRec* device = event->device ? event->device->as<DeviceRec>() : nullptr;
            events.insert({device ? device->token : 0, event->pin, event->time, event->value,
                           event->target != nullptr});
        }
        return events;
    };
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(pending().empty());
    Click(Centre(gate));
    Drag(Centre(gate), Centre(gate) + LPNT{280, 560});
    // Shows that this move is of the kind that has to put signals back from a copy, which is where
    // pending events could get lost.
    ASSERT_NE(Circuit().undo->savedCopy, nullptr);
    const auto moved = pending();
    Undo();
    EXPECT_EQ(pending(), moved);
    Press('r', kControl);
    EXPECT_EQ(pending(), moved);
}

TEST_F(Mouse, KeyBReachesTheDisplayInEveryOrientation) {
    using enum Orientation;
    for (const Orientation orientation :
         {East, North, South, West, NorthFlip, SouthFlip, WestFlip, EastFlip}) {
        SCOPED_TRACE(static_cast<int>(orientation));
        DeviceRec& keyboard = Place("Hex Keyboard", {-280, -280}, orientation);
        // All places are worked out from the pins, which turn with the part: one vector points out
        // of the body, the other from the first pin to the second.
        const LPNT outwards = PinEnd(keyboard, 1) - keyboard.Pin(1)->BodyEnd();
        const LPNT alongPins = PinEnd(keyboard, 2) - PinEnd(keyboard, 1);
        // Reduces each coordinate to its sign: {0, -280} becomes {0, -1}.
        const auto unit = [](LPNT p) { return LPNT{(p.v > 0) - (p.v < 0), (p.h > 0) - (p.h < 0)}; };
        // The last key of the third row lies at the edge, by the second pin.
        const LPNT out = unit(outwards);
        // From where pin 1 leaves the body, one pin further along and then 70 inwards, as out
        // points away from the body.
        const LPNT keyB = keyboard.Pin(1)->BodyEnd() + alongPins - LPNT{70 * out.v, 70 * out.h};

        DeviceRec& display = Place("Hex Display", {980, 980}, orientation);
        const LPNT facing = PinEnd(keyboard, 1) + LPNT{420 * out.v, 420 * out.h};
        const LPNT grip = SnapToGrid(Centre(display));
        // Sets the display's first pin 420 in front of the keyboard's, so the two rows of pins
        // face the wires in every orientation.
        Drag(grip, grip + facing - PinEnd(display, 1));
        for (int pin = 1; pin <= 4; ++pin) Drag(PinEnd(keyboard, pin), PinEnd(display, pin));
        Click(keyB);
        // The key's value needs simulated time to travel through the four wires, so the test waits
        // for it for up to two seconds.
        EXPECT_TRUE(IdleUntil([&] { return CallEvlGetSignalRange(display, 1, 4) == 0xB; }, 2000));
        EXPECT_TRUE(ShowsFullRepaint());
        Drag({-1820, -1820}, {1820, 1820});
        DeleteObjects(Circuit(), 1, DeleteMode::Selected);
        ASSERT_EQ(Circuit().firstDevice, nullptr);
    }
}

TEST_F(Mouse, NamesComeInSeriesAndAJoinAsksWhichToKeep) {
    DrawSignal({0, 0}, {0, 700});
    DrawSignal({560, 0}, {560, 700});
    Frame().Menu("Edit/Name");
    Name({0, 280}, "A1");
    // Nothing is typed. The Control click proposes the next name of the series, and the line break
    // accepts it.
    Name({560, 280}, "", kControl);
    EXPECT_EQ(SignalName(*Circuit().firstSignal), "A1");
    EXPECT_EQ(SignalName(*Circuit().lastSignal), "A2");
    EXPECT_TRUE(ShowsFullRepaint());

    ExpectAlert("Select name for combined signal", "Cancel");
    DrawSignal({0, 700}, {560, 700});
    // Cancelling drops the line that would have joined the nets, so both remain and no third wire
    // is left behind.
    EXPECT_EQ(NetCount(), 2);
    EXPECT_EQ(AllWires().size(), 2u);

    // The dialog must be announced before the line is drawn, since it opens during the drawing.
    // This choice keeps the name of the second wire.
    ExpectDialog("Select Signal Name", [](UiWindow dialog) { dialog.Control(3).Click(); });
    DrawSignal({0, 700}, {560, 700});
    ASSERT_EQ(NetCount(), 1);
    EXPECT_EQ(SignalName(*Circuit().firstSignal), "A2");
    EXPECT_TRUE(ShowsFullRepaint());
    Undo();
    EXPECT_EQ(NetCount(), 2);
}

TEST_F(Mouse, AnEmptyNameEndsTheSeriesADraggedOneHangsFromTheReleaseAndAnEmptiedTextStays) {
    for (const int32_t v : {0, 280, 560, 840}) DrawSignal({v, 0}, {v, 700});
    // Each wire has a row of its own, so the v of its first segment is enough to find it. A
    // reference has to be returned, so a row without a wire throws.
    const auto wireAt = [](int32_t v) -> SignalRec& {
        for (SignalRec& signal : SignalsOf(Circuit())) {
            if ((*SegmentsOf(signal).begin()).end1.v == v) return signal;
        }
        throw std::out_of_range("no wire");
    };
    const auto nameAt = [&](int32_t v) { return SignalName(wireAt(v)); };
    Frame().Menu("Edit/Name");
    Name({0, 350}, "A1");
    Name({280, 350}, "", kShiftControl);
    // With Shift as well, the series counts down, from A1 to A0.
    EXPECT_EQ(nameAt(280), "A0");
    // The backspace removes the proposed name, so the wire gets none. That ends the series, and
    // the next Control click has nothing to propose.
    Name({560, 350}, "\b", kControl);
    Name({840, 350}, "", kControl);
    EXPECT_EQ(nameAt(560), "");
    EXPECT_EQ(nameAt(840), "");

    // Dragged well away from the wire, a name hangs from the point of release.
    Drag({560, 350}, {280, 980});
    Type("B\n");
    Idle();
    // The top left corner is fixed at the column of the release, 980, so the text extends to the
    // right and down from there; a point 20 further right lies inside it.
    const TextFrame& frame = AttrFindEntryByNum(wireAt(560).attributes, kFieldName)->frames.at(0);
    EXPECT_EQ(frame.alignment, EUTLANCHOR::TopLeft);
    EXPECT_EQ(frame.anchor.h, 980);
    EXPECT_TRUE(frame.rect.Contains({280, 1000}));

    Click({1400, 0});
    Type("Hello");
    Click({2100, 2100});
    Idle();
    Click({1400, 0});
    for (const int key : {platform::key::kLineEnd, platform::key::kBackspace}) Press(key);
    // One backspace above and four here take away all five letters. A text left empty in this way
    // is not changed, and its old content returns.
    for (int i = 0; i < 4; ++i) Press(platform::key::kBackspace);
    Click({2100, 2100});
    Idle();
    ASSERT_EQ(TextsOf(Circuit()).Count(), 1);
    EXPECT_EQ(Circuit().firstText->text, "Hello");
}

TEST_F(Mouse, PinNumbersAreTypedAndCountedOnWithControl) {
    DeviceRec& gate = Place("NAND-2", {0, 0});
    for (const int pin : {1, 2}) DrawSignal(PinEnd(gate, pin), PinEnd(gate, pin) + LPNT{0, -280});
    Frame().Menu("Edit/Name");
    // Halfway along the stub.
    const auto onStub = [&](int pin) {
        const PinRec& stub = *gate.Pin(pin);
        return LPNT{(stub.end1.v + stub.end2.v) / 2, (stub.end1.h + stub.end2.h) / 2};
    };
    Name(onStub(1), "7");
    // Pin numbers have a series like names: after 7, an entry with nothing typed gives 8.
    Name(onStub(2), "", kControl);
    EXPECT_EQ(gate.Pin(1)->numberText, "7");
    EXPECT_EQ(gate.Pin(2)->numberText, "8");
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, ANameBesideAnUprightWireKeepsClearOfIt) {
    DrawSignal({0, 0}, {700, 0});
    Frame().Menu("Edit/Name");
    Name({280, 0}, "A1");
    const AttrEntry* name = AttrFindEntryByNum(Circuit().firstSignal->attributes, kFieldName);
    // The wire covers the pixels from 0 to 13.
    EXPECT_GT(name->frames.at(0).rect.left, kUnitsPerPixel);
}

// A hex display's pins lie closer together than a name is high: the names of stubs drawn from them
// go beyond the stubs' open ends, each level with its own wire and clear of the others.
TEST_F(Mouse, NamesOfStubsAtAHexDisplaysPitchStayWithTheirOwnWires) {
    DeviceRec& display = Place("Hex Display", {700, 1400});
    const auto openEnd = [&](int pin) { return PinEnd(display, pin) + LPNT{0, -420}; };
    for (int pin = 1; pin <= 4; ++pin) DrawSignal(PinEnd(display, pin), openEnd(pin));
    Frame().Menu("Edit/Name");
    for (int pin = 1; pin <= 4; ++pin) {
        // The click is at the middle of a wire of 420. The names count from Q0 while the pins
        // count from 1.
        Name(PinEnd(display, pin) + LPNT{0, -210}, "Q" + std::to_string(pin - 1));
    }
    for (int pin = 1; pin <= 4; ++pin) {
        const AttrEntry* name =
            AttrFindEntryByNum(display.Pin(pin)->signal->attributes, kFieldName);
        ASSERT_TRUE(name && !name->frames.empty()) << pin;
        EXPECT_EQ(name->value, "Q" + std::to_string(pin - 1));
        const LRCT frame = name->frames.at(0).rect;
        EXPECT_LT(frame.right, openEnd(pin).h) << pin;
        for (int other = 1; other <= 4; ++other) {
            const int32_t wire = openEnd(other).v;
            // The name stands beyond the open end, so nothing is really covered. The rows of the
            // four wires are extended in thought, and exactly the one of its own must pass between
            // top and bottom.
            const bool crosses = frame.top < wire && wire < frame.bottom;
            EXPECT_EQ(crosses, other == pin) << pin << " and the wire of " << other;
        }
    }
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, AFreeTextIsTypedMovedAndCountedOnce) {
    Frame().Menu("Edit/Name");
    Click({0, 0});
    Type("Hello");
    Click({700, 700});
    Frame().Menu("Edit/Point");
    ASSERT_EQ(TextsOf(Circuit()).Count(), 1);
    EXPECT_EQ(Circuit().firstText->text, "Hello");

    Click({70, 70});
    // A text is not held to the grid: it moves by just 98, whereas gates go in whole grid steps.
    Drag({70, 70}, {168, 70});
    // The text was selected by the click and then dragged, and it must still be counted once.
    EXPECT_EQ(Circuit().selectedCount, 1);
    EXPECT_EQ(Circuit().firstText->anchor, (LPNT{98, 0}));
    EXPECT_TRUE(ShowsFullRepaint());

    // The right button asks about the text alone, and leaves nothing selected.
    ExpectDialog("Text Object Info", [](UiWindow dialog) { dialog.Control(res::kCancel).Click(); });
    RightClick({168, 70});
    // Both are checked, the count and the flag of the text, because they are kept apart and could
    // disagree.
    EXPECT_EQ(Circuit().selectedCount, 0);
    EXPECT_FALSE(Circuit().firstText->flags.Has(MiscFlag::Selected));
}

TEST_F(Mouse, APlacedSwitchIsOperatedAndProbed) {
    ChoosePart("Switch");
    Click({0, 0});
    // Pressed while the next switch waits to be placed, so it turns that one; the first stays as
    // it was.
    Press(platform::key::kUp);
    Click({980, 0});
    Press(platform::key::kEscape);
    ASSERT_EQ(DevicesOf(Circuit()).Count(), 2);
    EXPECT_EQ(Circuit().lastDevice->orientation, Orientation::North);
    EXPECT_TRUE(ShowsFullRepaint());

    DeviceRec& device = *Circuit().firstDevice;
    const LPNT end = PinEnd(device, 1);
    Drag(end, end + LPNT{0, 700});
    Idle(5);
    // A click in point mode operates the switch, which sets the wire to high before the probe is
    // used.
    Click(Centre(device));
    SetToolMode(CursorMode::Probe);
    const auto cursorBecomes = [](int id) {
        return IdleUntil([id] { return Page().drawingWindow->WINCURSORGET() == id; }, 3000);
    };
    // The button stays down during both checks. The L typed meanwhile drives the wire low, and
    // only the release brings back the plain probe cursor.
    Pane().MouseDown(Pixel(end + LPNT{0, 350}));
    EXPECT_TRUE(cursorBecomes(kCursorProbeHigh));
    Type("L");
    EXPECT_TRUE(cursorBecomes(kCursorProbeLow));
    Pane().MouseUp(Pixel(end + LPNT{0, 350}));
    EXPECT_TRUE(cursorBecomes(kCursorProbe));
}

TEST_F(Mouse, ADeviceNameIsDraggedAndThenZapped) {
    DeviceRec& gate = Place("NAND-2", {0, 0});
    Frame().Menu("Edit/Name");
    Name(Centre(gate), "U7");
    const auto nameCentre = [&] {
        return UTLRECTANCHORTOPNT(AttrNameEntry(gate.attributes)->frames.at(0).rect,
                                  EUTLANCHOR::Centre);
    };
    ASSERT_EQ(AttrGetName(gate.attributes), "U7");
    const LPNT before = nameCentre();
    Frame().Menu("Edit/Point");
    // The name keeps its size, so comparing centres shows that it moved by just the distance of
    // the drag.
    Drag(before, before + LPNT{-280, 140});
    EXPECT_EQ(nameCentre(), (before + LPNT{-280, 140}));
    EXPECT_TRUE(ShowsFullRepaint());

    // Set up before the double click that opens the dialog. Typing replaces the whole of the old
    // name, so U8 is the result and not an addition to U7.
    ExpectDialog("Edit Attribute", [](UiWindow dialog) {
        Type("U8");
        dialog.Control(res::kOk).Click();
    });
    Pane().DoubleClick(Pixel(nameCentre()));
    EXPECT_EQ(AttrGetName(gate.attributes), "U8");
    EXPECT_TRUE(ShowsFullRepaint());

    Frame().Menu("Edit/Zap");
    // Zap takes what lies under the mouse. On the name it hides only that and leaves the gate,
    // which the next click on its body removes.
    Click(nameCentre());
    EXPECT_FALSE(AttrNameShown(gate.attributes));
    Click(Centre(gate));
    EXPECT_EQ(Circuit().firstDevice, nullptr);
    EXPECT_TRUE(ShowsFullRepaint());
}

TEST_F(Mouse, APushButtonComesUpWhereverItIsReleased) {
    DeviceRec& button = Place("Push Button", {0, 0});
    // Press and release are sent one by one, as the state in between is what is tested. The
    // release outside the window must still let the button up.
    Pane().MouseDown(Pixel(Centre(button)));
    EXPECT_TRUE(button.flags.Has(DeviceFlag::State));
    Pane().MouseUp({-20, -20});
    EXPECT_FALSE(button.flags.Has(DeviceFlag::State));
}

TEST_F(Mouse, RectanglesZoomAndScrollWhenTheyRestAtAnEdge) {
    const int scale = Page().scale;
    SetToolMode(CursorMode::Magnify);
    Drag({0, 0}, {1400, 1400});
    EXPECT_LT(Page().scale, scale);

    SetToolMode(CursorMode::Point);
    const LRCT seen = Page().visibleArea;
    // Worked out in pixels before the page scrolls. The mouse rests at this point of the window
    // while the drawing moves beneath it, so the release has to use the same pixel and not convert
    // the point anew.
    const platform::Point edge = Pixel({seen.bottom - 70, 700});
    Pane().MouseDown(Pixel({700, 0}));
    Pane().MouseMove(edge);
    // The mouse does not move here; resting close to the lower edge must be enough to keep the
    // page scrolling.
    EXPECT_TRUE(IdleUntil([&] { return Page().visibleArea.top > seen.top; }, 3000));
    Pane().MouseUp(edge);
    EXPECT_TRUE(ShowsFullRepaint());
}

}  // namespace
}  // namespace drawing
