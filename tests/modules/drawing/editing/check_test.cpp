#include <cstdio>
#include <functional>
#include <span>
#include <vector>

#include "core/util/scope_guard.h"
#include "modules/drawing/check/findings.h"
#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/records/error_state.h"
#include "tests/modules/drawing/editing/edit_fixture.h"

namespace drawing {
namespace {

class ReportBox : public FakeDialogs {
public:
    bool DoBugSniffBox(const StructureReport& report) override {
        reports.push_back(report);
        return true;
    }
    std::vector<StructureReport> reports;
};

class Check : public EditTest {
protected:
    Check() { InstalledHooks().dialogs = &box; }
    ~Check() override { InstalledHooks().dialogs = &dialogs; }

    // A whole run at once, or pass by pass as the idle work takes it.
    std::vector<StructureReport> Run(bool byPasses = false) {
        if (byPasses) {
            StructureCheckRequest();
            for (int pass = 0; pass < 100 && StructureCheckRunning(); ++pass) {
                StructureCheck(design);
            }
            EXPECT_FALSE(StructureCheckRunning());
        } else {
            RunStructureCheck(*design);
        }
        return std::exchange(box.reports, {});
    }

    // A fault that a step finds, and the undoing of what the step does not mend itself.
    struct Damage {
        Problem problem;
        std::function<void()> damage, restore;
    };

    // Each fault alone is reported once, by a whole run and by a run pass by pass, and the next run
    // finds nothing. `afterRun` looks at the circuit after each run.
    void ExpectEachFoundOnce(
        std::span<const Damage> cases, const std::function<void()>& afterRun = [] {}) {
        for (const bool byPasses : {false, true}) {
            for (const Damage& c : cases) {
                c.damage();
                const auto reports = Run(byPasses);
                afterRun();
                c.restore();
                char code[8];
                std::snprintf(code, sizeof code, "%4X", static_cast<unsigned>(c.problem));
                ASSERT_EQ(reports.size(), 1U) << code << byPasses;
                EXPECT_EQ(reports[0].code.substr(0, 4), code);
                EXPECT_TRUE(Run(byPasses).empty()) << code;
                afterRun();
                box.Take();
            }
        }
    }

    ReportBox box;
};

TEST_F(Check, RepairMendsWhatItOffersTo) {
    const struct {
        int message;
        void (*damage)(DeviceRec&);
    } cases[] = {
        {2221, [](DeviceRec& d) { d.Pin(2)->signal->token = d.Pin(1)->signal->token; }},
        {2226, [](DeviceRec& d) { d.token = 0x10000000; }},
        {2220, [](DeviceRec& d) { d.Pin(1)->signal->page = 0; }},
        {2220, [](DeviceRec& d) { d.page = 9; }},
        {2206, [](DeviceRec& d) { NewSignal(*d.circuit, 1, false); }},
    };
    DeviceRec& gate = Place(GateType(), {0, 0});
    for (const auto& c : cases) {
        c.damage(gate);
        const auto reports = Run();
        ASSERT_EQ(reports.size(), 1U) << c.message;
        EXPECT_EQ(reports[0].message, GetResString(c.message));
        EXPECT_EQ(box.Take(), std::vector{2210});
        EXPECT_TRUE(Run().empty()) << c.message;
    }
}

TEST_F(Check, ARunReportsFaultsOfSeveralWalksInTheOrderOfItsSteps) {
    const struct {
        std::vector<int> messages;
        void (*damage)(DeviceRec&);
    } cases[] = {
        {{2220, 2221},
         [](DeviceRec& d) {
             d.page = 9;
             d.Pin(2)->signal->token = d.Pin(1)->signal->token;
         }},
        {{2220, 2226},
         [](DeviceRec& d) {
             d.token = -1;
             d.Pin(1)->signal->page = 0;
         }},
        {{2221, 2226},
         [](DeviceRec& d) {
             d.token = 0x10000000;
             d.Pin(2)->signal->token = d.Pin(1)->signal->token;
         }},
    };
    DeviceRec& gate = Place(GateType(), {0, 0});
    for (const bool byPasses : {false, true}) {
        for (const auto& c : cases) {
            c.damage(gate);
            const auto reports = Run(byPasses);
            ASSERT_EQ(reports.size(), c.messages.size()) << c.messages[1] << byPasses;
            for (size_t i = 0; i < reports.size(); ++i) {
                EXPECT_EQ(reports[i].message, GetResString(c.messages[i])) << c.messages[1];
            }
            box.Take();
            EXPECT_TRUE(Run(byPasses).empty()) << c.messages[1];
        }
    }
}

TEST_F(Check, TheTokenCheckNamesTheFirstFaultInListOrderAndAnInvalidTokenFirstOfAll) {
    const struct {
        std::vector<int32_t> tokens;  // of three devices, in list order
        Problem problem;
        int device;  // from 0; -1 for none
    } cases[] = {
        {{1, 2, 3}, Problem::None, -1},
        {{1, 50000, 3}, Problem::None, -1},  // beyond the counter, but unique
        {{7, 50000, 50000}, Problem::DuplicateDeviceToken, 2},
        {{2, 2, 2}, Problem::DuplicateDeviceToken, 1},
        {{2, 2, -1}, Problem::BadDeviceToken, 2},
        {{0x10000000, 1, 1}, Problem::BadDeviceToken, 0},
    };
    std::vector<DeviceRec*> gates;
    gates.reserve(3);
    for (int i = 0; i < 3; ++i) gates.push_back(&Place(GateType(), {0, 10 * i * kGridStep}));
    for (const auto& c : cases) {
        for (size_t i = 0; i < gates.size(); ++i) gates[i]->token = c.tokens[i];
        const Finding finding = DoTokenCheck(*design, Tokens::OfDevices, false);
        EXPECT_EQ(finding.problem, c.problem) << c.tokens[1];
        EXPECT_EQ(finding.object, c.device < 0 ? nullptr : gates[static_cast<size_t>(c.device)]);
    }
}

TEST_F(Check, AProblemWithoutRepairIsReportedOnceAndItsEndToo) {
    DeviceRec& gate = Place(GateType(), {0, 0});
    gate.position.h += 35;
    const auto reports = Run();
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].message, "A device or signal is off the grid.");
    EXPECT_FALSE(reports[0].repairable);
    EXPECT_EQ(design->lastSelected, &gate);
    EXPECT_TRUE(Run().empty());

    gate.position.h -= 35;
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(box.Take(), std::vector{2203});
}

TEST_F(Check, OnlyAMemberPinOfABusPinMustBeOnItsBus) {
    DevTypeRec& type = MakeType("Members", Function::Symbol,
                                {{"L0", PinType::Input, true},
                                 {"D", PinType::Bus},
                                 {"D0", PinType::Input, true},
                                 {"P"},
                                 {"L1", PinType::Input, true}});
    DeviceRec& device = Place(type, {0, 0});
    EXPECT_TRUE(Run().empty());

    // A member of the bus pin D that has lost its bus is still found.
    device.Pin(3)->signal->bus = nullptr;
    const auto reports = Run();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].code.substr(0, 4), "  57");
}

TEST_F(Check, ARunReportsWhatTheWalksOverTheSignalsFindFirstAndMendsItOnce) {
    DeviceRec& from = Place(GateType(), {0, 0});
    DeviceRec& to = Place(GateType(), {10 * kGridStep, 20 * kGridStep});
    SignalRec& wire = Wire(from, from.PinCount(), to, 1);
    SegmentNode* segment = wire.segments;
    while (segment->kind != Kind::Segment) segment = segment->next;
    PinRec& pin = *to.Pin(2);
    const Damage cases[] = {
        {Problem::BadNetValue, [&] { wire.state->values.historyStart = EvlValue{kEvlValueCount}; },
         [&] { wire.state->values.historyStart = EvlValue::HighZ; }},
        // Mended by the step that finds it.
        {Problem::BadSignalBackLink, [&] { wire.prev = &wire; }, [] {}},
        {Problem::SegmentOffGrid, [&] { segment->end1.h += 35, segment->end2.h += 35; },
         [&] { segment->end1.h -= 35, segment->end2.h -= 35; }},
        // Pin 2's slot holds another pin; the device's own walk does not look at the index.
        {Problem::PinNotInSlot, [&] { pin.index = 1; }, [&] { pin.index = 2; }},
        // The first signal's fault comes before the later step's.
        {Problem::BadNetValue,
         [&] {
             pin.index = 1;
             wire.state->values.historyStart = EvlValue{kEvlValueCount};
         },
         [&] {
             pin.index = 2;
             wire.state->values.historyStart = EvlValue::HighZ;
         }},
    };
    ExpectEachFoundOnce(cases);
}

TEST_F(Check, TheStepsAfterTheWalksThatLookAheadStillFindTheirFaults) {
    DeviceRec& from = Place(GateType(), {0, 0});
    DeviceRec& to = Place(GateType(), {10 * kGridStep, 20 * kGridStep});
    Wire(from, from.PinCount(), to, 1);
    DevTypeRec& spare = MakeType("Spare", Function::Symbol, {{"A", PinType::Input}});
    PageRec& page = *design->Page(1);
    const Damage cases[] = {
        {Problem::TypeWithoutSerial, [&] { spare.serial = 0; }, [&] { spare.serial = 1; }},
        {Problem::BadOwnerDesign, [&] { design->ownerDesign = nullptr; },
         [&] { design->ownerDesign = design; }},
        {Problem::PageOfOtherCircuit, [&] { page.circuit = nullptr; },
         [&] { page.circuit = design; }},
        // Mended by the step that finds it, and not by the look ahead before.
        {Problem::BadPortIndex, [&] { to.Pin(1)->portIndex = 5; }, [] {}},
        // Then the device tokens, which the walk over the pins foresaw.
        {Problem::DuplicateDeviceToken, [&] { to.token = from.token; },
         [&] { to.token = from.token + 1; }},
    };
    EXPECT_TRUE(Run(true).empty());
    ExpectEachFoundOnce(cases);
}

// The walk over the devices trusts what the walk over the signals saw of the pins they list, so
// each fault at a device's pin must still be found in its own step, and no count be left behind.
TEST_F(Check, EveryFaultAtADevicePinIsFoundThoughTheWalkOverTheDevicesFetchesNoPin) {
    DeviceRec& from = Place(GateType(), {0, 0});
    DeviceRec& to = Place(GateType(), {10 * kGridStep, 20 * kGridStep});
    SignalRec& wire = Wire(from, from.PinCount(), to, 1);
    PinRec& input = *to.Pin(1);
    PinRec& second = *to.Pin(2);
    SignalRec& other = *second.signal;
    const Damage cases[] = {
        {Problem::EmptyPinSlot, [&] { to.SetPin(2, nullptr); }, [&] { to.SetPin(2, &second); }},
        // The same pin in two slots: its signal lists it once.
        {Problem::PinNotListed, [&] { to.SetPin(2, &input); }, [&] { to.SetPin(2, &second); }},
        // Listed by the signal it named before, which no longer counts it.
        {Problem::PinNotListed, [&] { input.signal = &other; }, [&] { input.signal = &wire; }},
        {Problem::PinWithoutSignal, [&] { second.signal = nullptr; },
         [&] { second.signal = &other; }},
        {Problem::BadPinNetValue, [&] { wire.state->values.resolved = EvlValue{kEvlValueCount}; },
         [&] { wire.state->values.resolved = EvlValue::HighZ; }},
        {Problem::NetWithoutDriver, [&] { wire.flags.Set(SignalFlag::SetUp); },
         [&] { wire.flags.Clear(SignalFlag::SetUp); }},
        // A device cut short by a fault of its own leaves the later devices' pins unvisited.
        {Problem::DeviceOffGrid, [&] { from.position.h += 35; }, [&] { from.position.h -= 35; }},
        // And one after devices whose pins were counted.
        {Problem::DeviceOffGrid, [&] { to.position.h += 35; }, [&] { to.position.h -= 35; }},
    };
    EXPECT_TRUE(Run().empty());
    ExpectEachFoundOnce(cases, [&] {
        for (const DeviceRec& device : DevicesOf(*design)) EXPECT_EQ(device.listedPins, 0);
    });
}

// The walk over the devices keeps only a little ahead of the walk over the signals that counts
// their listed pins, so in a larger circuit a signal may come to a device that the walk over the
// devices has not reached yet: its pins must be counted all the same, and checked where they fail.
TEST_F(Check, ThePinsOfADeviceLateInTheListAreCountedAndChecked) {
    std::vector<DeviceRec*> gates;
    for (int n = 0; n < 150; ++n) {
        gates.push_back(&Place(GateType(), {n / 10 * 20 * kGridStep, n % 10 * 20 * kGridStep}));
    }
    for (size_t n = 0; n + 1 < gates.size(); ++n) {
        Wire(*gates[n], gates[n]->PinCount(), *gates[n + 1], 1);
    }
    // The first gate, whose signals come first, goes to the end of the devices.
    DeviceRec& late = *gates[0];
    design->firstDevice = late.next;
    late.next->prev = nullptr;
    late.prev = design->lastDevice;
    late.next = nullptr;
    late.listOrder = design->lastDevice->listOrder + 1;
    design->lastDevice->next = &late;
    design->lastDevice = &late;

    const auto foreseenSound = [&] {
        Foresight foresight;
        const ScopedValue seen(RunForesight(), &foresight);
        EXPECT_FALSE(CheckDevices(*design));
        return foresight.devicePinsSound;
    };
    EXPECT_TRUE(foreseenSound());
    EXPECT_TRUE(Run().empty());

    PinRec& input = *late.Pin(1);
    SignalRec& own = *input.signal;
    SignalRec& other = *late.Pin(2)->signal;
    input.signal = &other;
    EXPECT_FALSE(foreseenSound());
    input.signal = &own;

    const Damage cases[] = {
        {Problem::PinNotListed, [&] { input.signal = &other; }, [&] { input.signal = &own; }},
        {Problem::EmptyPinSlot, [&] { late.SetPin(1, nullptr); }, [&] { late.SetPin(1, &input); }},
    };
    ExpectEachFoundOnce(cases, [&] {
        for (const DeviceRec& device : DevicesOf(*design)) EXPECT_EQ(device.listedPins, 0);
    });
}

TEST_F(Check, APendingErrorCodeIsShownByTheNextStep) {
    ErrorSetCode(4907);
    StructureCheck(design);
    ASSERT_EQ(box.reports.size(), 1U);
    EXPECT_EQ(box.reports[0].message, "Undecoded program error.");
    EXPECT_EQ(box.reports[0].code, "132B");
    EXPECT_EQ(box.reports[0].objectName, "N.A.");
}

}  // namespace
}  // namespace drawing
