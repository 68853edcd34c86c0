#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/types/definitions.h"
#include "tests/modules/report/report_test.h"
#include "tests/support/folders.h"

namespace report {
namespace {

using Net = std::set<std::string>;

// An empty circuit for a sub-circuit type of the design to hold.
CircuitRec& NewInternalCircuit(DevTypeRec& type, CircuitRec& design) {
    DeviceRec model;
    model.type = &type;
    model.circuit = &design;
    return *drawing::NewDeviceInternalCircuit(model);
}

class HierarchyReports : public ReportTest {
protected:
    HierarchyReports() {
        SxmSetInfo(design, info::kPhysicalMode, true);
        block = &MakeSubCircuitType("Block");
        SxmSetInfo(block->subCircuit->lastDevice, info::kName, "G");
    }

    std::multiset<Net> ReportedNets() {
        std::istringstream lines(
            Report("$HIERARCHY $FLAT\n$LINEWIDTH(32000)\n$HIERNAMESEPARATOR(/)\n"
                   "$SIGPINFORMAT $DEVHIERNAME.$PINNAME\n$SIGNALS$PINS\n"));
        std::multiset<Net> nets;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            nets.insert(Net(std::istream_iterator<std::string>(words), {}));
        }
        return nets;
    }

    DevTypeRec* block = nullptr;
};

// Pins are joined by naming their signals alike, so the nets are known without the database.
TEST_F(HierarchyReports, AFlatReportFollowsEveryNetThroughThePorts) {
    std::mt19937 random(7);
    std::map<int, Net> joined;
    std::multiset<Net> expected;
    for (int i = 0; i < 40; ++i) {
        const bool inner = random() % 2 != 0;
        const std::string name = "U" + std::to_string(i);
        DeviceRec& device = Add(inner ? *block : GateType(), name, {i * 700, 0});
        const std::string path = inner ? name + "/G." : name + ".";
        for (PinRec& pin : PinsOfDevice(device)) {
            const int net = static_cast<int>(random() % 25);
            SxmSetSigName(pin.signal, "N" + std::to_string(net), {.show = true});
            joined[net].insert(path + pin.TypePin()->name);
        }
        if (inner) expected.insert(Net{path + "B"});
    }
    for (const auto& [number, net] : joined) expected.insert(net);
    Idle();
    EXPECT_EQ(ReportedNets(), expected);
}

// Flattening dissolves the ports of the sub-circuits; those of the top stay.
TEST_F(HierarchyReports, PortsAreListedOnlyWhenAskedForAndOnlyWhereTheyRemain) {
    Add(MakeType("Port In", Function::PortConnector, {{"PORT", PinType::Output}}), "P", {0, 0});
    Add(*block, "X1", {0, 1400});
    Idle();
    const struct {
        std::string_view settings;
        std::string_view devices;
    } cases[] = {
        {"", "X1\n"},
        {"$INCLUDEPORTSON\n", "P\nX1\n"},
        {"$HIERARCHY $FLAT\n", "X1/G\n"},
        {"$HIERARCHY $FLAT\n$INCLUDEPORTSON\n", "P\nX1/G\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            Report(std::string(c.settings) +
                   "$HIERNAMESEPARATOR(/)\n$SORT $DEVICES $DEVHIERNAME\n$DEVICES$DEVHIERNAME\n"),
            c.devices)
            << c.settings;
    }
}

// A part whose Restrict digit asks to be reported as one, as a programmed part's does, is listed
// itself in every mode, and its nets end at its pins.
TEST_F(HierarchyReports, APartReportedAsOneIsNotLookedInto) {
    Add(*block, "X1", {0, 0});
    DeviceRec& programmed = Add(*block, "X2", {0, 1400});
    ASSERT_TRUE(drawing::AttrSetObjValueQuiet(programmed, kFieldRestrict, "3"));
    Idle();
    for (const std::string_view mode : {"$FLAT", "$FLATDOWN", "$PURE", "$PUREDOWN"}) {
        EXPECT_EQ(
            Report("$HIERARCHY " + std::string(mode) +
                   "\n$HIERNAMESEPARATOR(/)\n$SORT $DEVICES $DEVHIERNAME\n"
                   "$DEVICES$DEVHIERNAME $TYPENAME\n"),
            mode.starts_with("$FLAT") ? "X1/G NAND\nX2 Block\n" : "G NAND\nX1 Block\nX2 Block\n")
            << mode;
    }
    const std::multiset<Net> nets = ReportedNets();
    for (const std::string pin : {"X2.A", "X2.Y", "X1/G.A"}) {
        EXPECT_TRUE(std::ranges::any_of(nets, [&](const Net& net) { return net.contains(pin); }))
            << pin;
    }
    EXPECT_TRUE(std::ranges::none_of(
        nets, [](const Net& net) { return net.contains("X2/G.A") || net.contains("X2/G.Y"); }));
}

// Whether a sub-circuit is looked into follows its Restrict digit wherever the part keeps it, on
// the use or on its kind (a programmed part's kind carries it by name), and the same in every
// mode: a flat listing and a listing of what each sub-circuit holds agree on which are parts.
TEST_F(HierarchyReports, EveryModeReadsTheRestrictDigitAlike) {
    Add(*block, "X1", {0, 0});
    Idle();
    const struct {
        std::string_view value;
        bool onKind;
        bool byName;
        bool asOne;
    } cases[] = {
        {"1", false, false, true},  {"5", false, false, true},  {"9", false, false, true},
        {"2", false, false, false}, {"4", false, false, false}, {"13", false, false, false},
        {"3", true, false, true},   {"3", true, true, true},    {"2", true, true, false},
    };
    for (const auto& c : cases) {
        DeviceRec& device = *block->firstDevice;
        drawing::AttrRemoveEntryByNum(device.attributes, kFieldRestrict);
        drawing::AttrListRemoveByName(block->attributes, "Restrict");
        drawing::AttrRemoveEntryByNum(block->attributes, kFieldRestrict);
        if (!c.onKind) {
            ASSERT_TRUE(drawing::AttrSetObjValueQuiet(device, kFieldRestrict, c.value));
        } else if (c.byName) {
            drawing::AttrListSetByName(block->attributes, "Restrict", c.value, {});
        } else {
            drawing::AttrListSetByNum(block->attributes, kFieldRestrict, c.value, {});
        }
        const std::string flat = Report(
            "$HIERARCHY $FLAT\n$HIERNAMESEPARATOR(/)\n"
            "$DEVICES$DEVHIERNAME\n");
        const std::string inside =
            Report("$DEFINECIRCUIT\n$DEVICES  $DEVNAME\n$END\n$DEVICES$DEVNAME$NEWLINE$INTERNAL\n");
        const std::string trace =
            std::string(c.value) + (c.onKind ? " on the kind" : "") + (c.byName ? " by name" : "");
        EXPECT_EQ(flat, c.asOne ? "X1\n" : "X1/G\n") << trace;
        EXPECT_EQ(inside, c.asOne ? "X1\n\n" : "X1\n  G\n\n") << trace;
    }
}

// A part reported as one inside another sub-circuit is listed, with its nets ending at its pins, in
// every use of that sub-circuit.
TEST_F(HierarchyReports, APartReportedAsOneIsNotLookedIntoBelowTheTopEither) {
    DevTypeRec& outer = MakeType("Outer", Function::SubCircuit, {{"A"}, {"Y", PinType::Output}});
    CircuitRec& inside = NewInternalCircuit(outer, *design);
    DeviceRec& programmed = Place(inside, *block, {1400, 0});
    SxmSetInfo(&programmed, info::kName, "B1");
    ASSERT_TRUE(drawing::AttrSetObjValueQuiet(programmed, kFieldRestrict, "3"));
    SxmSetInfo(&Place(inside, *block, {1400, 1400}), info::kName, "B2");
    drawing::TypeSetSubCircuit(outer, &inside);
    Add(outer, "Y1", {0, 0});
    Add(outer, "Y2", {0, 1400});
    Idle();
    for (const std::string_view mode : {"$FLAT", "$PURE"}) {
        EXPECT_EQ(Report("$HIERARCHY " + std::string(mode) +
                         "\n$HIERNAMESEPARATOR(/)\n$SORT $DEVICES $DEVHIERNAME\n"
                         "$DEVICES$DEVHIERNAME\n"),
                  mode == "$FLAT" ? "Y1/B1\nY1/B2/G\nY2/B1\nY2/B2/G\n" : "B1\nB2\nG\nY1\nY2\n")
            << mode;
    }
    const std::multiset<Net> nets = ReportedNets();
    for (const std::string pin : {"Y1/B1.A", "Y2/B1.Y", "Y2/B2/G.A"}) {
        EXPECT_TRUE(std::ranges::any_of(nets, [&](const Net& net) { return net.contains(pin); }))
            << pin;
    }
    EXPECT_TRUE(std::ranges::none_of(nets, [](const Net& net) {
        return std::ranges::any_of(net, [](const std::string& pin) {
            return pin.starts_with("Y1/B1/") || pin.starts_with("Y2/B1/");
        });
    }));
}

TEST_F(HierarchyReports, APureDesignCannotBeFlattened) {
    SxmSetInfo(design, info::kPureMode, true);
    Report("$HIERARCHY $FLATDOWN\n");
    EXPECT_EQ(problems.fatal, Problem::FlatReportOfPureDesign);
}

// The kinds of a pure listing are numbered by their depth in the whole design, even when the
// report is run from inside one of its sub-circuits.
TEST_F(HierarchyReports, APureListingGivesTheDepthsOfTheWholeDesignFromInsideASubCircuit) {
    DevTypeRec& outer = MakeType("Outer", Function::SubCircuit, {{"A"}, {"Y", PinType::Output}});
    CircuitRec& inside = NewInternalCircuit(outer, *design);
    SxmSetInfo(&Place(inside, *block, {1400, 0}), info::kName, "B1");
    drawing::TypeSetSubCircuit(outer, &inside);
    Add(outer, "X1", {0, 0});
    Idle();
    const std::string form =
        "$HIERARCHY $PURE\n$COMBDEVSON\n$SORT $DEVICES $TYPENAME\n$DEVICES$TYPENAME=&Depth\n";
    const std::string expected = "Block=1\nNAND=\nOuter=2\n";
    EXPECT_EQ(Report(form, inside), expected);
    EXPECT_EQ(Report(form), expected);
}

// A flat design packages each sub-circuit as one part, so no mode reaches inside it.
TEST_F(HierarchyReports, AFlatDesignIsReportedFromItsTopLevelInEveryMode) {
    SxmSetInfo(design, info::kFlatMode, true);
    Add(*block, "X1", {0, 0});
    Add(*block, "X2", {0, 1400});
    Idle();
    for (const std::string mode : {"", "$FLAT", "$FLATDOWN", "$PURE", "$PUREDOWN", "$CIRCUIT"}) {
        EXPECT_EQ(Report("$HIERARCHY " + mode + "\n$HIERNAMESEPARATOR(/)\n$SORT $DEVICES " +
                         "$DEVHIERNAME\n$DEVICES$DEVHIERNAME\n$SIGCOUNT\n"),
                  "X1\nX2\n4\n")
            << mode;
        EXPECT_EQ(problems.fatal, Problem::None) << mode;
    }
}

// The forms reach into a sub-circuit through its circuit block, in a flat design as in any other.
class ShippedForms : public HierarchyReports {
protected:
    ShippedForms() {
        SxmSetCctName(*design, "Top");
        // The netlist includes a part of itself for each level below the top.
        const std::string parts = "netlist_parts.rfi";
        const auto text = platform::ReadWholeFile(SourceFolder() + "/data/forms/" + parts);
        EXPECT_TRUE(platform::WriteWholeFile(host.folder / ("_" + parts), text.value()));
    }

    std::string Run(const std::string& name) {
        const std::string form =
            platform::ReadWholeFile(SourceFolder() + "/data/forms/" + name).value();
        EXPECT_TRUE(NotesOf(FormReader(form)));
        const std::string text = Report(form);
        EXPECT_EQ(problems.warning, Problem::None) << name;
        EXPECT_EQ(problems.fatal, Problem::None) << name;
        return text;
    }
};

TEST_F(ShippedForms, TheyListWhatOneOfEachSubCircuitHolds) {
    Wire(Add(*block, "X1", {0, 0}), 2, Add(*block, "X2", {0, 1400}), 1);
    Add(GateType(), "U1", {1400, 0});
    Idle();
    for (const auto mode : {info::kFlatMode, info::kPhysicalMode}) {
        SxmSetInfo(design, mode, true);
        EXPECT_EQ(Run("hierarchical_netlist.rfm"),
                  "Netlist of Top\n\nPart NAND: A B Y\nPart Block: A Y\n  A (Port In) PORT=A\n"
                  "  G (NAND) A=A B=N1 Y=Y\n  Y (Port Out) PORT=Y\nPart NAND: A B Y\n\n"
                  "Design Top\n  U1 (NAND) A=N3 B=N2 Y=N1\n  X1 (Block) A=N5 Y=N4\n"
                  "  X2 (Block) A=N4 Y=N6\n");
    }
    SxmSetInfo(design, info::kFlatMode, true);
    EXPECT_THAT(Run("bill_of_materials.rfm"),
                testing::ContainsRegex("\n2 +Block +X1, X2\n  1 +NAND +G\n1 +NAND +U1\n$"));
    // A physical design packages the parts inside its sub-circuits instead.
    SxmSetInfo(design, info::kPhysicalMode, true);
    EXPECT_THAT(Run("bill_of_materials.rfm"),
                testing::ContainsRegex("\n3 +NAND +U1, X1.G, X2.G\n$"));
}

// Every kind comes before the circuit that uses it, however deep.
TEST_F(ShippedForms, TheNetlistGivesTheKindsInsideASubCircuitBeforeIt) {
    SxmSetInfo(design, info::kFlatMode, true);
    DevTypeRec& outer = MakeType("Outer", Function::SubCircuit, {{"A"}, {"Y", PinType::Output}});
    CircuitRec& inside = NewInternalCircuit(outer, *design);
    DeviceRec& inner = Place(inside, *block, {1400, 0});
    SxmSetInfo(&inner, info::kName, "B1");
    Wire(*drawing::LookupDeviceByName(inside, "A"), 1, inner, 1);
    Wire(*drawing::LookupDeviceByName(inside, "Y"), 1, inner, 2);
    drawing::TypeSetSubCircuit(outer, &inside);
    Add(outer, "X1", {0, 0});
    Idle();
    EXPECT_EQ(Run("hierarchical_netlist.rfm"),
              "Netlist of Top\n\nPart NAND: A B Y\nPart Block: A Y\n  A (Port In) PORT=A\n"
              "  G (NAND) A=A B=N1 Y=Y\n  Y (Port Out) PORT=Y\n"
              "Part Outer: A Y\n  A (Port In) PORT=A\n  B1 (Block) A=A Y=Y\n"
              "  Y (Port Out) PORT=Y\n\n"
              "Design Top\n  X1 (Outer) A=N2 Y=N1\n");
}

}  // namespace
}  // namespace report
