/*
 * Checks how a drawing design answers questions about its objects by key, takes new values the
 * same way, and reports objects through scans and notifications. Tests here build a small circuit
 * through the fixture, read it with SxmInfo and its pin and page variants or change it with
 * SxmSetInfo, and compare the answers with the records themselves. The fixture's design, its
 * captured dialogs and the pending error code are shared state, so an error provoked on purpose is
 * read and then cleared. Points are given vertical first: {2100, 1400} is 2100 down and 1400
 * across.
 */
#include <tuple>

#include "core/util/scope_guard.h"
#include "modules/clients/drawing_queries.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/design_numbering.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/queries/replace_type.h"
#include "modules/drawing/records/error_state.h"
#include "tests/modules/drawing/support/design_fixture.h"

namespace drawing {
namespace {

using Queries = DesignTest;

// A scan goes on for as long as its procedure answers true. The answer here is the running count,
// which is never zero once incremented, so the scan visits everything and EXPECT_TRUE confirms
// that it reached its end.
int Found(Record& object, ScanKind kind, const ScanOptions& options) {
    int found = 0;
    EXPECT_TRUE(SxmScanObjects(&object, kind, options, [&](Record&) { return ++found; }));
    return found;
}

// The step is 70 and two thirds of it is about 46.7, so 46 falls back to 0 and 47 goes up to 70.
// Negative values are measured from the grid line below them, not mirrored about zero: -23 lies 47
// above -70 and goes up to 0, while -24 lies 46 above it and goes down.
TEST(Grid, RoundsUpFromTwoThirdsOfAStep) {
    for (const auto& [from, to] : {std::pair{46, 0}, {47, 70}, {-23, 0}, {-24, -70}, {-70, -70}}) {
        EXPECT_EQ(SnapToGrid(from), to) << from;
    }
}

// A pin's ends can be had in two ways, worked out from the device and a pin index or asked of the
// placed pin record, and both must give the same points however the device is turned. The device's
// extent has to include the wire ends as well as the body.
TEST_F(Queries, PinGeometryAgreesWithTheStubsInEveryOrientation) {
    // The codes are cast straight to Orientation, and 4 to 7 are left out. The code also sets the
    // vertical position, so the devices lie at least 1400 apart.
    for (const int code : {0, 1, 2, 3, 8, 9, 10, 11}) {
        const LPNT position{code * 1400, 700};
        const DeviceRec* device =
            AddDevice(*design, GateType(), {1, position, static_cast<Orientation>(code)});
        ASSERT_TRUE(device);
        EXPECT_EQ(device->position, position);
        for (const PinRec& pin : PinsOfDevice(*device)) {
            const PinGeometry geometry = GetDevicePinGeometry(*device, pin.index);
            EXPECT_EQ(geometry.endPoint, pin.BodyEnd()) << code;
            EXPECT_EQ(geometry.stubStart, pin.WireEnd()) << code;
            EXPECT_TRUE(device->extent.Contains(pin.WireEnd())) << code;
        }
    }
}

// The name is anchored one grid step outside the symbol's frame, centred on a side that no pin
// leaves from. Turning the device moves the pins, so the free side has to be found from the placed
// device and not from its type.
TEST_F(Queries, ADeviceNameGoesToASideWithoutPins) {
    using enum EUTLANCHOR;
    const DeviceRec* level = AddDevice(*design, GateType(), {1, {1400, 1400}, Orientation::East});
    const DeviceRec* turned = AddDevice(*design, GateType(), {1, {1400, 4200}, Orientation::North});
    ASSERT_TRUE(level && turned);

    // Pins left and right: above the body, centred.
    const LRCT a = GetDeviceFrame(*level, FramePart::WholeSymbol);
    const TextAnchor above = GetObjectTextAnchor(*level);
    // Each edge is halved before the two are added, so each odd edge is cut on its own: 3 and 5
    // would give 1 + 2 = 3, not 4. The expected value has to be rounded this way too.
    EXPECT_EQ(above.point, (LPNT{a.top - kGridStep, a.left / 2 + a.right / 2}));
    EXPECT_EQ(above.alignment, BottomCentre);

    // Turned up, its pins lie above and below: to the right, written upwards.
    const LRCT b = GetDeviceFrame(*turned, FramePart::WholeSymbol);
    const TextAnchor right = GetObjectTextAnchor(*turned);
    EXPECT_EQ(right.point, (LPNT{b.top / 2 + b.bottom / 2, b.right + kGridStep}));
    EXPECT_EQ(right.alignment, TopCentre);
    EXPECT_EQ(right.rotation, Orientation::North);
}

// A zone is the number of whole steps from the origin, with A and 1 for the first. A device 2100
// down and 1400 across is in the third row and second column, B3. The letters go on after Z, so
// 26500 with index 26 is AA, and a position before the origin has no zone and gives an empty text.
TEST_F(Queries, ZonesAreLetteredAcrossAndNumberedDown) {
    PageRec& page = *design->Page(1);
    page.sheet = {0, 0, 30000, 30000};
    page.zoneOrigin = {};
    page.zoneStep = {1000, 1000};
    EXPECT_EQ(SxmInfo(&Place(GateType(), {2100, 1400}), info::kZone), "B3");
    EXPECT_EQ(PageHorizontalTick(*design, 1, 26500), "AA");
    EXPECT_EQ(PageVerticalTick(*design, 1, 9500), "10");
    EXPECT_EQ(PageVerticalTick(*design, 1, -1), "");
    // With a negative step the letters run from the right edge of the sheet: 29500 lies less than
    // one step inside 30000, so it is in A.
    page.zoneStep.h = -1000;
    EXPECT_EQ(PageHorizontalTick(*design, 1, 29500), "A");
}

// Wait and WaitOver go through the same call as the tools but leave the value of info::kTool
// alone, so a caller can show them without first saving the tool and setting it again afterwards.
TEST_F(Queries, TheBusyCursorsLeaveTheToolAsItWas) {
    SetCursorMode(CursorMode::Zap);
    SetCursorMode(CursorMode::Wait);
    EXPECT_EQ(SxmInfo(nullptr, info::kTool), CursorMode::Zap);
    SetCursorMode(CursorMode::WaitOver);
    EXPECT_EQ(SxmInfo(nullptr, info::kTool), CursorMode::Zap);
    SetCursorMode(CursorMode::Point);
    EXPECT_EQ(SxmInfo(nullptr, info::kTool), CursorMode::Point);
}

// The items are filled in list order. The pin count is written, the line width is refused for a
// device, and the function after it is never reached, so its variable keeps the None it started
// with. After a false result, only the items before the refused one hold answers.
TEST_F(Queries, AnInfoListStopsAtTheFirstItemThatTheObjectLacks) {
    DeviceRec& gate = Place(GateType(), {});
    int pins = 0;
    int width = 0;
    Function function = Function::None;
    EXPECT_FALSE(SxmGetObjInfo(&gate, {info::kPinCount.Into(pins), info::kLineWidth.Into(width),
                                       info::kFunction.Into(function)}));
    EXPECT_EQ(pins, 3);
    EXPECT_EQ(function, Function::None);
    // One refusal raises one dialog. Take hands over the collected dialogs and empties the list,
    // but the last text can still be read after it.
    EXPECT_EQ(dialogs.Take().size(), 1u);
    EXPECT_EQ(dialogs.lastText, "UnsupportedType:59:Unsupported GetInfo type");

    EXPECT_EQ(SxmInfo(&gate, info::kFunctionName), "NAND(2)");
    EXPECT_EQ(SxmPinInfo(&gate, 3, info::kName), "Y");
    // The gate has three pins and the design one page, so pin 4 and page 2 do not exist and the
    // answer is null.
    EXPECT_EQ(SxmPinInfo(&gate, 4, info::kSignal), nullptr);
    EXPECT_EQ(SxmPageInfo(design, 2, info::kCircuit), nullptr);
}

TEST_F(Queries, AFreeTextTakesTheNextTextTokenAndChangesTheDesign) {
    // The idle pass comes before the flag is cleared, so that work left over from the setup cannot
    // raise it again. What the later check sees is then due to the added text.
    Idle();
    design->flags.Clear(CircuitFlag::NeedsSave);
    const int32_t before = design->lastToken.texts;
    // Selected and Changed are passed in to show that they are dropped. A new text takes its frame
    // from the caller, but not a selection mark, which would disagree with the design's selected
    // count.
    const MiscFlags flags{MiscFlag::Framed, MiscFlag::Selected, MiscFlag::Changed};
    MiscTextRec* text =
        AddMiscText(*design, 1, "Clock tree", {7000, 7000}, WinFont{}, flags, RedrawMode::None);
    ASSERT_TRUE(text);
    EXPECT_EQ(design->firstText, text);
    EXPECT_EQ(text->token, before + 1);
    EXPECT_EQ(SxmInfo(text, info::kText), "Clock tree");
    EXPECT_EQ(SxmInfo(text, info::kAlignment), EUTLANCHOR::TopLeft);
    EXPECT_EQ(text->flags, MiscFlags{MiscFlag::Framed});
    Idle();
    EXPECT_TRUE(SxmInfo(design, info::kNeedsSave));

    // A refused text must leave no trace. Empty content gives 7187, and page 2 or page 0, which
    // this design lacks, gives 7232. Afterwards the first text and the page's used area must be
    // what they were before.
    const LRCT used = design->Page(1)->usedArea;
    for (const auto& [page, content, error] :
         {std::tuple{1, "", 7187}, {2, "Clock", 7232}, {0, "Clock", 7232}}) {
        EXPECT_FALSE(AddMiscText(*design, page, content, {}, WinFont{}, {}, RedrawMode::None));
        EXPECT_EQ(PendingErrorCode(), error) << page;
        ErrorClear();
    }
    EXPECT_EQ(design->firstText, text);
    EXPECT_EQ(design->Page(1)->usedArea, used);
}

// Setting one mode to true clears the one that was on. Setting the current mode to false has no
// effect, because it does not say which of the others should follow: pure mode stays on until
// physical mode is chosen.
TEST_F(Queries, TheHierarchySettingsAreOneChoiceOfThree) {
    SxmSetInfo(design, info::kPhysicalMode, true);
    EXPECT_FALSE(SxmInfo(design, info::kFlatMode));
    SxmSetInfo(design, info::kFlatMode, true);
    SxmSetInfo(design, info::kPureMode, true);
    EXPECT_FALSE(SxmInfo(design, info::kFlatMode));
    EXPECT_TRUE(SxmInfo(design, info::kPureMode));
    EXPECT_FALSE(SxmInfo(design, info::kPhysicalMode));
    SxmSetInfo(design, info::kPureMode, false);
    EXPECT_TRUE(SxmInfo(design, info::kPureMode));
    SxmSetInfo(design, info::kPhysicalMode, true);
    EXPECT_FALSE(SxmInfo(design, info::kPureMode));
    EXPECT_TRUE(SxmInfo(design, info::kPhysicalMode));
}

// The alias given as an answer is also held in the alias field, so later questions get the same
// text. It does not count as a name: kName stays empty, and a real name takes precedence over the
// alias once it is set.
TEST_F(Queries, AnUnnamedObjectKeepsTheAliasItWasGiven) {
    DeviceRec& gate = Place(GateType(), {});
    const std::string alias{SxmInfo(&gate, info::kNameOrAlias)};
    EXPECT_FALSE(alias.empty());
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldAlias), alias);
    EXPECT_EQ(SxmInfo(&gate, info::kDeviceNameOrAlias), alias);
    EXPECT_EQ(SxmInfo(&gate, info::kName), "");

    AttrSetObjValue(gate, kFieldName, "U7");
    EXPECT_EQ(SxmInfo(&gate, info::kNameOrAlias), "U7");
}

TEST_F(Queries, ASignalIsBareUntilItIsWiredAndLooseUntilTwoPartsShareIt) {
    DeviceRec& driver = Place(GateType(), {0, 0});
    DeviceRec& gate = Place(GateType(), {0, 1400});
    SignalRec& wire = Wire(driver, 3, gate, 1);
    // Pin 2 has no wire but still carries a signal record of its own. That is why an open pin can
    // be asked about its signal without a null check for the unwired case.
    AnySignal* open = gate.Pin(2)->signal;
    ASSERT_TRUE(open);
    EXPECT_FALSE(SxmInfo(&wire, info::kIsBare));
    EXPECT_FALSE(SxmInfo(&wire, info::kIsUnconnected));
    EXPECT_TRUE(SxmInfo(open, info::kIsBare));
    EXPECT_TRUE(SxmInfo(open, info::kIsUnconnected));
    EXPECT_TRUE(SxmPinInfo(&gate, 2, info::kIsUnconnected));
}

TEST_F(Queries, APinAnswersFromItselfItsDeviceAndItsTypePin) {
    DeviceRec& gate = Place(GateType(), {700, 700});
    AttrSetObjValue(gate, kFieldName, "U4");
    PinRec& output = *gate.Pin(3);
    EXPECT_EQ(SxmInfo(&output, info::kPinIndex), 3);
    EXPECT_EQ(SxmInfo(&output, info::kPinType), PinType::Output);
    EXPECT_EQ(SxmInfo(&output, info::kPinIsInput), 0);
    EXPECT_EQ(SxmPinInfo(&gate, 1, info::kPinIsInput), 1);
    EXPECT_EQ(SxmInfo(&output, info::kLength), 140);
    EXPECT_EQ(SxmInfo(&output, info::kFunction), Function::Nand);
    EXPECT_EQ(SxmInfo(&output, info::kDeviceName), "U4");
    EXPECT_EQ(SxmInfo(&output, info::kName), "Y");
    // The gate is an ordinary device, and the connector queries still answer for it, differently
    // by pin. Output 3 gives its own name with the device as the bus, while input 1 gives the
    // device's name and no bus.
    EXPECT_EQ(SxmInfo(&output, info::kConnectorPinName), "Y");
    EXPECT_EQ(SxmInfo(&output, info::kConnectorBusName), "U4");
    EXPECT_EQ(SxmPinInfo(&gate, 1, info::kConnectorPinName), "U4");
    EXPECT_EQ(SxmPinInfo(&gate, 1, info::kConnectorBusName), "");
    EXPECT_EQ(SxmInfo(&output, info::kParentDevice), &gate);
    EXPECT_EQ(SxmInfo(&output, info::kBodyEnd), output.BodyEnd());
    EXPECT_EQ(SxmInfo(&output, info::kWireEnd), output.WireEnd());
    EXPECT_TRUE(SxmInfo(&output, info::kIsPin));
    EXPECT_FALSE(SxmInfo(&output, info::kIsBus));

    // The pin number is a text of its own and independent of the index: this pin becomes "12" and
    // is still reached as pin 3.
    ASSERT_TRUE(SxmSetInfo(&output, info::kPinNumber, "12"));
    EXPECT_EQ(SxmInfo(&output, info::kPinNumber), "12");

    // The type's pin lies where the placed one would at the symbol's origin.
    const LPNT origin = gate.position;
    // Pins of a type are measured from the symbol's origin, so the device's position has to be
    // added before the two can be compared. Plain addition is enough only for a device that is not
    // turned.
    const LPNT typeEnd = SxmPinInfo(gate.type, 3, info::kWireEnd);
    EXPECT_EQ((LPNT{typeEnd.v + origin.v, typeEnd.h + origin.h}), output.WireEnd());
    EXPECT_EQ(SxmPinInfo(gate.type, 3, info::kLength), 140);
    EXPECT_EQ(SxmPinInfo(gate.type, 3, info::kPinType), PinType::Output);
}

// The tool is set without naming an object, so the call itself does not say whose selection to
// clear. It is that of the active circuit, which is why the design is made active first. The count
// has to drop together with the mark.
TEST_F(Queries, ChoosingAToolOtherThanThePointerClearsTheSelection) {
    DeviceRec& gate = Place(GateType(), {});
    // As when the design's window is the active one.
    const ScopedValue active(Designs().activeCircuit, design);
    SxmSetInfo(&gate, info::kSelected, true);
    SxmSetInfo(nullptr, info::kTool, CursorMode::Point);
    EXPECT_TRUE(SxmInfo(&gate, info::kSelected));
    SxmSetInfo(nullptr, info::kTool, CursorMode::Zap);
    EXPECT_FALSE(SxmInfo(&gate, info::kSelected));
    EXPECT_EQ(SxmInfo(design, info::kSelectedCount), 0);
}

// The mode decides which field holds the package name: the name field in flat mode, the instance
// name field in physical mode. Reading follows the same choice as writing. The fields are
// independent, so writing U9 in physical mode leaves the U3 from flat mode in place.
TEST_F(Queries, APackageNameGoesToTheFieldThatTheDesignShows) {
    DeviceRec& gate = Place(GateType(), {});
    SxmSetInfo(design, info::kFlatMode, true);
    ASSERT_TRUE(SxmSetInfo(&gate, info::kPackageName, "U3"));
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldName), "U3");
    SxmSetInfo(design, info::kPhysicalMode, true);
    ASSERT_TRUE(SxmSetInfo(&gate, info::kPackageName, "U9"));
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldInstName), "U9");
    EXPECT_EQ(SxmInfo(&gate, info::kPackageName), "U9");
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldName), "U3");

    // A device outside any circuit has no mode to choose a field by. The call still answers true,
    // and the failure shows only in the pending error code.
    DeviceRec loose;
    EXPECT_TRUE(SxmSetInfo(&loose, info::kPackageName, "U1"));
    EXPECT_EQ(PendingErrorCode(), 9236);
    ErrorClear();
}

// Three steps write to the design without counting as a change: the lock, the reference number,
// and the question for a name or alias, which can store an alias on the device. Giving a name is
// the counterexample that shows the flag still works. Each check follows an idle pass.
TEST_F(Queries, WhatAReportSetsIsNoChangeOfTheDesign) {
    DeviceRec& gate = Place(GateType(), {});
    Idle();
    design->flags.Clear(CircuitFlag::NeedsSave);
    SxmSetInfo(design, info::kRefConLock, true);
    SxmSetInfo(&gate, info::kRefCon, 7);
    SxmInfo(&gate, info::kNameOrAlias);
    Idle();
    EXPECT_FALSE(SxmInfo(design, info::kNeedsSave));

    SxmSetInfo(&gate, info::kName, "U1");
    Idle();
    EXPECT_TRUE(SxmInfo(design, info::kNeedsSave));
}

// The gate has three pins and the inverter two, so the pins cannot be matched one to one. Setting
// the type as a plain value is refused, and the change needs a rebuild asked for explicitly.
TEST_F(Queries, AnotherTypeWithOtherPinsNeedsARebuildThatKeepsNameAndWiring) {
    DeviceRec& driver = Place(GateType(), {0, 0});
    DeviceRec& gate = Place(GateType(), {0, 1400});
    Wire(driver, 3, gate, 1);
    AttrSetObjValue(gate, kFieldName, "U2");
    DevTypeRec& inverter = MakeType("NOT", Function::Not, {{"A"}, {"Y", PinType::Output}});

    EXPECT_FALSE(SxmSetInfo(&gate, info::kType, &inverter));
    // The rebuild answers with the device that now stands in the old one's place, so the checks go
    // through this pointer and no longer through gate.
    const DeviceRec* rebuilt = ReplaceDeviceType(gate, inverter, {.rebuild = true});
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->type, &inverter);
    EXPECT_EQ(AttrGetObjValueByNum(*rebuilt, kFieldName), "U2");
    // The signal is looked up again through the driver's pin instead of being remembered from
    // Wire, so the check holds whichever signal record the rebuild leaves on the net.
    EXPECT_EQ(rebuilt->Pin(1)->signal, driver.Pin(3)->signal);
}

TEST_F(Queries, AClientOfEveryObjectOfAKindHearsThemAllAndItsAnswerComesBack) {
    // What one registration has heard and what it should answer. It is handed over as the data
    // pointer when registering, so it must live as long as the registration does.
    struct Client {
        std::vector<Record*> heard;
        int answer = 0;
    };
    // The lambda captures nothing and finds its client through the data pointer alone. The answer
    // travels back in the message's result, not in the returned bool.
    const NotifyCallback hear = [](void*, int32_t, void* data, uint32_t, void* sent) {
        auto& client = *static_cast<Client*>(data);
        auto& message = *static_cast<SxmNotifyMsg*>(sent);
        client.heard.push_back(message.object);
        message.result = client.answer;
        return true;
    };
    DeviceRec& gate = Place(GateType(), {});
    SignalRec* a = gate.Pin(1)->signal;
    SignalRec* b = gate.Pin(2)->signal;
    Client all{.answer = 7};
    Client one{.answer = 7};
    Client circuit;
    // Null in place of an object registers for every signal, while the second call registers for b
    // alone. Signal a therefore reaches one client and b both.
    SxmAddCctNotify(nullptr, Kind::Signal, hear, &all, mSxmNotENVIR);
    SxmAddCctNotify(b, Kind::Signal, hear, &one, mSxmNotENVIR);
    SxmAddCctNotify(design, Kind::Circuit, hear, &circuit, mSxmNotENVIR);

    EXPECT_EQ(SxmNotify(mSxmNotENVIR, Kind::Signal, a, design), 7);
    SxmNotify(mSxmNotENVIR, Kind::Signal, b, design);
    // Both signal clients asked for ENVIR only, so this SELECT reaches neither, and the lists
    // below hold just the two ENVIR events in the order sent.
    SxmNotify(mSxmNotSELECT, Kind::Signal, a, design);
    EXPECT_EQ(all.heard, (std::vector<Record*>{a, b}));
    EXPECT_EQ(one.heard, (std::vector<Record*>{b}));

    // A DISPOSE ends every registration of its object, whatever events it asked for.
    EXPECT_EQ(SxmNotify(mSxmNotDISPOSE, Kind::Circuit, design, design), 0);
    SxmNotify(mSxmNotENVIR, Kind::Circuit, design, design);
    EXPECT_TRUE(circuit.heard.empty());
    // These two registrations point at local variables and have to be removed before the test
    // returns. The one on the circuit has already ended with its DISPOSE.
    SxmDelCctNotify(nullptr, Kind::Signal, hear, &all, mSxmNotENVIR);
    SxmDelCctNotify(b, Kind::Signal, hear, &one, mSxmNotENVIR);
}

TEST_F(Queries, DeletingADeviceEndsTheRegistrationsOnItsTypeButNotOnItsFunction) {
    const NotifyCallback count = [](void*, int32_t, void* calls, uint32_t, void*) {
        return ++*static_cast<int*>(calls) > 0;
    };
    int calls = 0;
    DeviceRec& gate = Place(GateType(), {});
    DeviceRec& other = Place(GateType(), {0, 1400});
    DeviceRec& inverter = Place(MakeType("NOT", Function::Not, {{"A"}}), {1400, 0});
    SxmAddCctNotify(gate.type, Kind::Type, count, &calls, mSxmNotINFO);
    SxmAddCctNotify(FunctionKey(Function::Nand), Kind::FunctionCode, count, &calls, mSxmNotPUSH);
    // Two events are sent in one call. One matches the registration on the type and the other that
    // on the function, so the counter goes up twice.
    SxmNotifyDevice(mSxmNotINFO | mSxmNotPUSH, gate, design);
    EXPECT_EQ(calls, 2);

    // The other gate has the same type and remains, yet INFO is no longer wanted for it, because
    // the registration on the type ended with the deleted device. The one on the function is tied
    // to no record, so it still serves the other NAND and does not apply to the inverter.
    DeleteDevice(*design, gate, RedrawMode::None);
    EXPECT_FALSE(SxmNotifyWanted(mSxmNotINFO, other));
    EXPECT_TRUE(SxmNotifyWanted(mSxmNotPUSH, other));
    EXPECT_FALSE(SxmNotifyWanted(mSxmNotPUSH, inverter));
}

TEST_F(Queries, AScanStopsWhenItsProcedureSaysSoAndReportsANameGroupOnce) {
    DeviceRec* gates[] = {&Place(GateType(), {}), &Place(GateType(), {0, 1400}),
                          &Place(GateType(), {0, 2800}), &Place(GateType(), {0, 4200})};
    int calls = 0;
    // The procedure answers false on its third call, so the fourth gate is never visited and the
    // scan itself returns false.
    EXPECT_FALSE(
        SxmScanObjects(design, ScanKind::Devices, {}, [&](Record&) { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);

    // Three signals on the same page get one name and form a group, which a Signals scan reports
    // once: three reports become one, hence two fewer. SignalPieces still reports each record.
    const int before = Found(*design, ScanKind::Signals, {});
    for (DeviceRec* gate : {gates[0], gates[1], gates[2]}) {
        AttrSetObjValue(*gate->Pin(1)->signal, kFieldName, "CLK", {.frame = 0});
    }
    EXPECT_EQ(Found(*design, ScanKind::Signals, {}), before - 2);
    EXPECT_EQ(Found(*design, ScanKind::SignalPieces, {}), before);

    // With ClearRefCons the scan does the work itself: it resets the reference numbers, never
    // calls the procedure, and still counts as complete.
    gates[3]->refCon = 5;
    calls = 0;
    EXPECT_TRUE(SxmScanObjects(design, ScanKind::Devices, {.flags = ScanFlag::ClearRefCons},
                               [&](Record&) { return ++calls > 0; }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(gates[3]->refCon, 0);
}

TEST_F(Queries, InstanceRecordsAreFoundBeyondSixteenBitNumbers) {
    std::vector<PinSpec> pins(100);
    for (size_t i = 0; i < pins.size(); ++i) pins[i].name = "P" + std::to_string(i + 1);
    DevTypeRec& wide = MakeType("WIDE", Function::Buffer, pins);
    DevTypeRec& cell = MakeSubCircuitType("Cell");
    CircuitRec& definition = *cell.subCircuit;
    // Each pin makes a signal of its own.
    for (int i = 0; i < 330; ++i) {
        // 330 devices with 100 pins each make 33000 signals, enough to pass 32767. They stand 30
        // to a row: device 31, with i = 30, starts the second row at {15400, 1400}.
        Place(definition, wide, {15400 * (i / 30), 1400 + 1400 * (i % 30)});
    }

    // The cell is placed only after its definition is filled, so the instance is made from the
    // full set of signals and devices.
    const DeviceRec& device = Place(cell, {0, 0});
    ASSERT_TRUE(device.subCircuit && device.subCircuit->IsInstance());
    const CircuitRec& instance = *device.subCircuit;
    ASSERT_GT(instance.instanceSignals.size(), 32768u);
    for (const SignalRec& signal : NetsOf(definition)) {
        // Only numbers from 32767 up are checked, which covers the last value of a signed 16-bit
        // number and everything beyond it. An instance record has the same number as its source.
        if (signal.number < 32767) continue;
        const InstanceSignalRec* copy = instance.InstanceSignal(signal.number);
        ASSERT_TRUE(copy) << signal.number;
        EXPECT_EQ(copy->source, &signal);
    }
    const DeviceRec& last = *definition.lastDevice;
    EXPECT_EQ(instance.InstanceDevice(last.number)->source, &last);
}

TEST_F(Queries, ASubCircuitPinKnowsItsPortInside) {
    DevTypeRec& cell = MakeSubCircuitType("Cell");
    DeviceRec& port = *LookupDeviceByName(*cell.subCircuit, "A");
    AttrSetObjValue(*port.Pin(1)->signal, kFieldName, "IN");
    DeviceRec& device = Place(cell, {0, 0});
    ASSERT_TRUE(device.subCircuit);

    // The port found is the instance's own record, not the definition's: it belongs to the
    // device's inner circuit, and Source leads back to the port that was named in the definition.
    AnyDevice* inside = SxmPinInfo(&device, 1, info::kPortDevice);
    ASSERT_TRUE(inside);
    EXPECT_EQ(ObjectCircuit(inside), device.subCircuit);
    EXPECT_EQ(&inside->Source(), &port);
    EXPECT_EQ(SxmPinInfo(&device, 1, info::kPortPin), 1);
    EXPECT_EQ(SxmPinInfo(&device, 1, info::kInnerSignalName), "IN");
    // Only the signal at port A was renamed, so pin 2 still gives the inner name Y.
    EXPECT_EQ(SxmPinInfo(&device, 2, info::kInnerSignalName), "Y");

    // A gate has no inner circuit, so the port questions get null and 0.
    DeviceRec& gate = Place(GateType(), {0, 2800});
    EXPECT_EQ(SxmPinInfo(&gate, 1, info::kPortDevice), nullptr);
    EXPECT_EQ(SxmPinInfo(&gate, 1, info::kPortPin), 0);
}

TEST_F(Queries, ScansDescendAndFollowNetsThroughPorts) {
    DevTypeRec& block = MakeSubCircuitType("Block");
    DeviceRec& first = Place(block, {0, 0});
    DeviceRec& second = Place(block, {0, 1400});
    SignalRec& link = Wire(first, 2, second, 1);

    // With this scope a scan goes down into the blocks. The placed blocks themselves are left out
    // unless Parents is set, which raises the device count from 2 to 4.
    const ScanOptions deep{.scope = ScanScope::Design, .flags = ScanFlag::EvenIfFlat};
    ScanOptions withParents = deep;
    withParents.flags.Set(ScanFlag::Parents);
    EXPECT_EQ(Found(*design, ScanKind::Circuits, {.scope = ScanScope::Design}), 1);
    EXPECT_EQ(Found(*design, ScanKind::Devices, deep), 2);
    EXPECT_EQ(Found(*design, ScanKind::Devices, withParents), 4);
    EXPECT_EQ(Found(*design, ScanKind::Types, deep), 2);
    EXPECT_EQ(Found(*design, ScanKind::Nets, deep), 5);
    // The link is followed through the port on each side to the gates within. Neither the blocks'
    // pins nor the ports are reported, so only two pins of NAND gates remain.
    SxmScanObjects(&link, ScanKind::Pins, deep, [](Record& pin) {
        EXPECT_EQ(FunctionCodeOf(&pin), Function::Nand);
        return true;
    });
    EXPECT_EQ(Found(link, ScanKind::Pins, deep), 2);

    // Counting adds to the variable and does not reset it: two blocks with two ports each take 10
    // to 14. A caller that wants a plain total has to start from zero.
    int32_t ports = 10;
    EXPECT_TRUE(SxmCountObjects(design, deep, {{CountCode::PortConnectors, &ports}}));
    EXPECT_EQ(ports, 14);
    EXPECT_TRUE(UpdateDepthAttributes(*design, kNoLimitField));
    EXPECT_EQ(AttrGetObjValueByNum(first, kFieldDepth), "1");
}

TEST_F(Queries, DevicesThatShareADateStampGetNewOnes) {
    DeviceRec* devices[] = {&Place(GateType(), {}), &Place(GateType(), {0, 1400})};
    for (DeviceRec* device : devices) AttrSetObjValue(*device, kFieldDateStampKzd, "5");
    // The last stamp is larger than 32 bits can hold, so the counter must be read and written in a
    // wider type. Both devices are renumbered, not just the second, and the new stamps follow in
    // device order.
    AttrSetObjValue(*design, kFieldDateStampLast, "9000000000");
    ASSERT_TRUE(ScanCctDateStamps(*design, {}));
    EXPECT_EQ(AttrGetObjValueByNum(*devices[0], kFieldDateStampKzd), "9000000001");
    EXPECT_EQ(AttrGetObjValueByNum(*devices[1], kFieldDateStampKzd), "9000000002");
}

}  // namespace
}  // namespace drawing
