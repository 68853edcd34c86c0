/*
 * Tests how signals are parted, rebuilt, hit, joined, named and routed. The tests build small
 * drawings, some with the fixture's undoable steps and some with direct calls, and then look at
 * pins, group heads and the text of the nets. Points give down first and then across. Two signals
 * may be one net without being one record: they then share a group head, which is why some tests
 * compare signals and others compare heads.
 */
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editing/zap.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/line_routing.h"
#include "modules/drawing/signals/page_references.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/undo/undo.h"
#include "tests/modules/drawing/editing/edit_fixture.h"

namespace drawing {
namespace {

using Signals = EditTest;

TEST_F(Signals, ZappingTheMiddleOfAWirePartsItAndUndoRejoinsIt) {
    DeviceRec& a = Place(GateType(), {0, 0});
    DeviceRec& b = Place(GateType(), {700, 1400});
    Wire(a, 3, b, 1);
    const auto before = Nets();

    ZapAtPoint(*design, {350, 910});
    // The heads are compared, so the halves must not hold together by name either.
    ASSERT_NE(a.Pin(3)->signal->groupHead, b.Pin(1)->signal->groupHead);
    for (const SignalRec* half : {a.Pin(3)->signal, b.Pin(1)->signal}) {
        EXPECT_EQ(PinsOfSignal(*half).Count(), 1);
        EXPECT_EQ(SegmentsOf(*half).Count(), 2);  // the stub and one wire
    }

    CctUndo(*design);
    // Undo must bring back one shared signal record, not just two in one group.
    EXPECT_EQ(a.Pin(3)->signal, b.Pin(1)->signal);
    EXPECT_EQ(Nets(), before);

    ZapAtPoint(*design, {7000, 7000});
    EXPECT_NE(design->redo, nullptr) << "a click on nothing must not cost the history";
}

TEST_F(Signals, ARebuildLeavesSegmentsBetweenJunctionsOnly) {
    // A level line of 280. The T meets it at 140, which parts it in two and makes three segments
    // with the new leg; the overlapping line runs from 140 to 420, and the two become one from 0
    // to 420.
    const LRCT line = {0, 0, 0, 280};
    const struct {
        const char* shape;
        std::vector<LRCT> lines;
        int segments, dots, looseEnds;
    } cases[] = {
        {"T", {line, {0, 140, 140, 140}}, 3, 1, 3},
        {"L", {line, {0, 280, 140, 280}}, 2, 0, 2},
        {"cross", {line, {-70, 140, 70, 140}}, 4, 1, 4},
        {"end to end", {line, {0, 280, 0, 420}}, 1, 0, 2},
        {"overlapping", {line, {0, 140, 0, 420}}, 1, 0, 2},
        {"inside", {line, {0, 70, 0, 140}}, 1, 0, 2},
        {"no length", {line, {0, 70, 0, 70}}, 1, 0, 2},
    };
    for (const auto& c : cases) {
        SignalRec* signal = NewSignal(*design, 1, false);
        for (const LRCT& l : c.lines) AddSignalLine(*design, signal, l.TopLeft(), l.BottomRight());
        // The lines of the earlier cases lie in the same place but belong to other signals, so
        // they do not mix with this one.
        RebuildSignalSegments(*design, *signal);
        int dots = 0, loose = 0;
        for (const SegmentNode& entry : SegmentsOf(*signal)) {
            using enum SegmentFlag;
            // Three ends meet in the T and four in the cross, yet the count is 1: one end carries
            // the mark for the whole junction. Where two ends meet, as in the L, there is none.
            dots += entry.segFlags.Has(Junction1) + entry.segFlags.Has(Junction2);
            loose += entry.segFlags.Has(Loose1) + entry.segFlags.Has(Loose2);
        }
        EXPECT_EQ(SegmentsOf(*signal).Count(), c.segments) << c.shape;
        EXPECT_EQ(dots, c.dots) << c.shape;
        EXPECT_EQ(loose, c.looseEnds) << c.shape;
    }
}

// A saved copy holds a signal of its own for each pin of a pasted part, which nothing else meets.
TEST_F(Signals, ARebuildOfAPinsOwnStubLeavesNoEndMarksAndDropsAStubWithoutLength) {
    using enum SegmentFlag;
    DeviceRec& gate = Place(GateType(), {0, 0});
    PinRec& pin = *gate.Pin(3);
    SignalRec& signal = *pin.signal;
    ASSERT_EQ(SegmentsOf(signal).Count(), 1);
    const LRCT frame = signal.frame;
    // Set by hand, so that the rebuild has stale marks to clear. Though nothing meets the stub,
    // its tip must not be marked as loose.
    pin.segFlags.Set({Junction1, Junction2, Loose1, Loose2, WorkMark});
    RebuildSignalSegments(*design, signal);
    EXPECT_EQ(signal.segments, &pin);
    EXPECT_FALSE(pin.segFlags.HasAny({Junction1, Junction2, Loose1, Loose2, WorkMark}));
    EXPECT_TRUE(pin.segFlags.Has(PinStub));
    EXPECT_EQ(signal.frame, frame);

    // Without length the stub leaves the list of segments, but the pin still belongs to the
    // signal.
    pin.end2 = pin.end1;
    RebuildSignalSegments(*design, signal);
    EXPECT_EQ(signal.segments, nullptr);
    EXPECT_EQ(PinsOfSignal(signal).Count(), 1);
}

TEST_F(Signals, ANearMissCountsOnlyWhenOneSignalIsThatNear) {
    SignalRec& wire = WireStep({{0, 0}, {0, 700}});
    const HitSearch lenient = {{HitFlag::PlainSignals, HitFlag::NearMiss}};
    // At 27 from the wire the hit is direct, and the point found is moved onto the wire.
    EXPECT_EQ(HitTestSignals(*design, 1, {27, 100}).point, (LPNT{0, 100}));
    EXPECT_FALSE(HitTestSignals(*design, 1, {35, 100}));
    EXPECT_EQ(HitTestSignals(*design, 1, {35, 100}, lenient).signal, &wire);
    // The place 35 now lies halfway between the wires at 0 and 70, so a near miss could mean
    // either and must give neither.
    WireStep({{70, 0}, {70, 700}});
    EXPECT_FALSE(HitTestSignals(*design, 1, {35, 100}, lenient));
}

TEST_F(Signals, AShownNameBeatsAHiddenOneAndTwoShownNamesAsk) {
    SignalRec* hidden = &WireStep({{0, 0}, {0, 700}});
    SignalRec* clock = &WireStep({{140, 0}, {140, 700}});
    SignalRec* reset = &WireStep({{280, 0}, {280, 700}});
    // Set without the frame that NameStep gives, so the name stays hidden.
    AttrSetObjValueQuiet(*hidden, kFieldName, "N5");
    NameStep(*clock, "CLK");
    NameStep(*reset, "RESET");

    ASSERT_TRUE(JoinSignals(*design, hidden, clock));
    EXPECT_EQ(SignalName(*hidden), "CLK");
    EXPECT_EQ(dialogs.nameQuestions, 0);

    dialogs.nameChoice = SignalNameChoice::Cancel;
    EXPECT_FALSE(JoinSignals(*design, clock, reset));
    // The first join made one net of two signals; the cancelled one must leave that net and the
    // third signal apart.
    EXPECT_EQ(NetsOf(*design).Count(), 2);
    // The same join is asked for again, and now the name of the second signal has to win.
    dialogs.nameChoice = SignalNameChoice::KeepSecond;
    ASSERT_TRUE(JoinSignals(*design, clock, reset));
    EXPECT_EQ(SignalName(*clock), "RESET");
}

TEST_F(Signals, ABusJoinsItsMembersByNameButNoPlainSignal) {
    DevTypeRec& type = BreakoutType({"D0", "D1"});
    DeviceRec& a = Place(type, {0, 0});
    DeviceRec& b = Place(type, {700, 0});
    WireStep({PinEnd(a, 1), PinEnd(b, 1)}, true);
    // No wire runs between these two pins: they are one net because both are D0 on the same bus.
    EXPECT_EQ(a.Pin(2)->signal->groupHead, b.Pin(2)->signal->groupHead);
    // The four member pins make two members, one for each name.
    EXPECT_EQ(MembersOf(*a.Pin(1)->signal).Count(), 2);

    SignalRec *bus = a.Pin(1)->signal, *d0 = a.Pin(2)->signal, *d1 = a.Pin(3)->signal;
    EXPECT_FALSE(JoinSignals(*design, bus, d0));
    EXPECT_FALSE(JoinSignals(*design, d1, d0));
    // Both refusals must show a message, in the order of the calls.
    EXPECT_EQ(dialogs.Take(), (std::vector{2501, 2502}));

    // Parts the bus between the two devices, and with it the nets that held together through it.
    ZapAtPoint(*design, {420, -140});
    EXPECT_NE(a.Pin(2)->signal->groupHead, b.Pin(2)->signal->groupHead);
    EXPECT_EQ(CheckReport(), "");
}

// A part's member pin belongs to the nearest bus pin before it, however many members lie between.
TEST_F(Signals, EachMemberPinOfAPartFindsTheBusPinBeforeIt) {
    DevTypeRec& type = MakeType("REG", Function::Symbol,
                                {{"Q", PinType::Bus},
                                 {"Q0", PinType::Output, true},
                                 {"Q1", PinType::Output, true},
                                 {"Q2", PinType::Output, true}});
    DeviceRec& part = PlaceStep(type, {0, 0});
    for (int pin = 2; pin <= 4; ++pin) {
        // Pin 2 gets Q0, pin 3 gets Q1 and pin 4 gets Q2, the names of the pins themselves.
        NameStep(*part.Pin(pin)->signal, "Q" + std::to_string(pin - 2));
    }
    for (int pin = 2; pin <= 4; ++pin) {
        EXPECT_EQ(part.Pin(pin)->signal->bus, part.Pin(1)->signal) << pin;
    }
    EXPECT_EQ(MembersOf(*part.Pin(1)->signal).Count(), 3);
    EXPECT_EQ(CheckReport(), "");
}

// A wire that ends half way along a pin stub is joined there. Drawn before the wire to the stub's
// tip, it is met after the stub when the net is looked through for its pieces; drawn after it,
// before the stub.
TEST_F(Signals, AWireEndingOnAPinStubStaysOnTheNetWhenAnotherWireGoes) {
    for (const bool toStubFirst : {false, true}) {
        // The second round is set 4200 lower, clear of the parts and wires of the first.
        const LPNT at = {toStubFirst ? 4200 : 0, 0};
        DeviceRec& driver = PlaceStep(GateType(), at);
        DeviceRec& load = PlaceStep(GateType(), at + LPNT{0, 1400});
        // One grid step in from the tip, so the wire ends on the stub itself and not at its
        // connection point.
        const LPNT onStub = load.Pin(1)->WireEnd() + LPNT{0, kGridStep};
        DeviceRec& other = PlaceStep(GateType(), at + LPNT{-1400, 2800});
        const LPNT from = other.Pin(1)->WireEnd();
        const LPNT tip = driver.Pin(3)->WireEnd();
        if (toStubFirst) WireStep({tip, load.Pin(1)->WireEnd()});
        WireStep({from, {from.v, onStub.h}, onStub});
        if (!toStubFirst) WireStep({tip, load.Pin(1)->WireEnd()});
        // All the wires must be on one signal record before the zap, or the comparison below would
        // show nothing.
        ASSERT_EQ(other.Pin(1)->signal, driver.Pin(3)->signal);
        const auto joined = Nets();

        // Adds a branch of three steps downwards and zaps it two steps along, where nothing else
        // of the net lies. The net must be as it was before the branch.
        WireStep({tip, tip + LPNT{3 * kGridStep, 0}});
        ZapAtPoint(*design, tip + LPNT{2 * kGridStep, 0});
        EXPECT_EQ(Nets(), joined) << toStubFirst;
    }
}

// A line up and to the right, with a part below the corner of the L that goes across first and a
// part across the other L's first leg: each L runs along or through one part, and a third part
// between them blocks every Z. The corner that lies on the first part's top edge is on its outline,
// not inside it, so that neither L is worse and each way keeps its own.
TEST_F(Signals, ALineWhoseCornerLiesOnAPartsTopEdgeIsNoWorseThanOneThroughAPart) {
    const LPNT from = {2800, 2800};
    const LPNT to = from + LPNT{-700, 700};
    design->Page(1)->scrollArea = {0, 0, 7000, 7000};
    // Relative to the start of the line, as top, left, bottom, right. The corner of the L that
    // goes across first is at 0, 700, on the top edge of the first body. The other L starts
    // upwards at 0 across and passes through the second body between -210 and -490.
    const LRCT bodies[] = {{0, 350, 700, 1050}, {-490, -2030, -210, 140}, {-630, 210, -70, 490}};
    for (const LRCT& body : bodies) {
        DevTypeRec& type = MakeType("BOX" + std::to_string(&body - bodies), Function::Symbol, {});
        // The picture starts at its own origin because the part is placed at the body's corner.
        // The checksum is reset after the picture has changed.
        type.picture->PICRECTSET({0, 0, body.bottom - body.top, body.right - body.left});
        TypeChecksumReset(type);
        Place(type, from + body.TopLeft());
    }
    // A path has four points; an L needs three, so the last is given twice. The flag chooses the
    // leg that comes first: false goes across, true goes up.
    EXPECT_EQ(RouteLine(*design, 1, from, to, false, {}), (LinePath{from, {from.v, to.h}, to, to}));
    EXPECT_EQ(RouteLine(*design, 1, from, to, true, {}), (LinePath{from, {to.v, from.h}, to, to}));
}

TEST_F(Signals, PageConnectorsJoinPagesAndListEachOther) {
    design->designFlags.Set(DesignFlag::AutoPageRefs);
    AttrSetObjValue(*design, kFieldPageRefFormat, "p.P");
    AttrSetObjValue(*design, kFieldPageRefWidth, "2");
    DevTypeRec& type = MakeType("PAGE", Function::PageConnector, {{"P"}});
    std::vector<DeviceRec*> connectors;
    for (int page = 1; page <= 4; ++page) {
        // The design starts with one page, so pages are added from the second on. The current page
        // has to be set before the part is placed, as PlaceStep puts it there.
        if (page > 1) CctAddPage(*design);
        design->currentPage = page;
        connectors.push_back(&PlaceStep(type, {0, 0}));
        NameStep(*connectors.back()->Pin(1)->signal, "DATA");
    }
    EXPECT_EQ(NetsOf(*design).Count(), 1);
    EXPECT_EQ(AttrGetName(connectors[0]->attributes), "DATA");
    // The connector's own page is left out, and the width of 2 starts a new line after two
    // references.
    EXPECT_EQ(AttrListGetByNum(connectors[0]->attributes, kFieldPageRef), "p.2, p.3,\np.4");
}

TEST_F(Signals, ANameReachesItsOwnPageConnectorsAndPowerPinsButNoOtherPage) {
    DevTypeRec& page = MakeType("PAGE", Function::PageConnector, {{"P"}});
    DevTypeRec& power = MakeType("CLK", Function::SignalConnector, {{"CLK"}});
    CctAddPage(*design);
    CctAddPage(*design);
    const auto named = [this](int onPage, SignalRec& signal) -> SignalRec& {
        design->currentPage = onPage;
        NameStep(signal, "CLK");
        return signal;
    };
    const auto wire = [this](int onPage, LPNT at) -> SignalRec& {
        design->currentPage = onPage;
        return WireStep({at, at + LPNT{0, 280}});
    };
    const SignalRec& elsewhere = named(2, wire(2, {0, 0}));
    // The part is placed while the argument is worked out, before the lambda sets the page, so the
    // page must be set here.
    design->currentPage = 3;
    const SignalRec& connected = named(3, *PlaceStep(page, {0, 0}).Pin(1)->signal);
    const SignalRec& own = named(1, wire(1, {0, 0}));
    SignalRec& copied = named(1, wire(1, {0, 700}));
    ASSERT_EQ(copied.groupHead, own.groupHead);
    // Page 1 has no connector yet, so the same name on page 3 stays another net.
    ASSERT_NE(own.groupHead, connected.groupHead);

    SelectSignal(copied, true, RedrawMode::None);
    ASSERT_TRUE(CopySelection());
    ASSERT_TRUE(PasteStep({700, 0}));
    // The paste adds to the end of the list, so the new wire is the last signal.
    const SignalRec& pasted = *design->lastSignal;
    EXPECT_EQ(pasted.groupHead, own.groupHead);
    EXPECT_NE(pasted.groupHead, connected.groupHead);
    design->currentPage = 1;
    // A connector on page 1 now links its net with that of page 3. Page 2 has the name but no
    // connector and stays apart.
    named(1, *PlaceStep(page, {2100, 0}).Pin(1)->signal);
    EXPECT_EQ(own.groupHead, connected.groupHead);
    EXPECT_NE(own.groupHead, elsewhere.groupHead);
    design->currentPage = 3;
    // The pin of this part is called CLK and brings in the name on all pages, so even page 2
    // joins.
    PlaceStep(power, {2100, 0});
    EXPECT_EQ(own.groupHead, elsewhere.groupHead);
    EXPECT_EQ(CheckReport(), "");
}

TEST_F(Signals, ANameGoesAboveTheFirstLevelWireElseBesideTheLastUpright) {
    const struct {
        const char* shape;
        std::vector<LRCT> lines;
        LPNT point;
        EUTLANCHOR alignment;
    } cases[] = {
        {"upright wires",
         {{0, 0, 280, 0}, {700, 700, 1120, 700}},
         {910, 714},
         EUTLANCHOR::LeftMiddle},
        {"level after upright",
         {{0, 0, 280, 0}, {420, 140, 420, 560}},
         {420, 350},
         EUTLANCHOR::BottomCentre},
        {"nothing", {}, {0, 0}, EUTLANCHOR::TopLeft},
    };
    // In the first case the last upright wire runs from 700 to 1120, so the name sits at its
    // middle, 910, and 14 to the right. In the second the level wire runs from 140 to 560, and the
    // name stands above its middle, 350, though an upright one comes first. A signal without lines
    // gives the origin.
    for (const auto& c : cases) {
        SignalRec* signal = NewSignal(*design, 1, false);
        // New lines go to the head of the list, so the last drawn is walked first.
        for (auto l = c.lines.rbegin(); l != c.lines.rend(); ++l) {
            AddSignalLine(*design, signal, l->TopLeft(), l->BottomRight());
        }
        // No rebuild is run before this, so the order of the list is still the order in which the
        // lines were added.
        const SignalAnchor anchor = SignalTextAnchor(*signal);
        EXPECT_EQ(anchor.point, c.point) << c.shape;
        EXPECT_EQ(anchor.alignment, c.alignment) << c.shape;
    }
}

}  // namespace
}  // namespace drawing
