#include <map>
#include <random>
#include <set>
#include <sstream>

#include "tests/modules/report/report_test.h"
#include "tests/support/folders.h"

namespace report {
namespace {

using Net = std::set<std::string>;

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

TEST_F(HierarchyReports, APureDesignCannotBeFlattened) {
    SxmSetInfo(design, info::kPureMode, true);
    Report("$HIERARCHY $FLATDOWN\n");
    EXPECT_EQ(problems.fatal, Problem::FlatReportOfPureDesign);
}

// A flat design, as every new one is, differs only in how its devices are named and packaged.
TEST_F(HierarchyReports, TheShippedFormsListSubCircuitsInFlatAndPhysicalDesigns) {
    SxmSetCctName(*design, "Top");
    Wire(Add(*block, "X1", {0, 0}), 2, Add(*block, "X2", {0, 1400}), 1);
    Idle();
    const auto run = [&](const std::string& name) {
        const std::string form =
            platform::ReadWholeFile(SourceFolder() + "/data/forms/" + name).value();
        EXPECT_TRUE(NotesOf(FormReader(form)));
        const std::string text = Report(form);
        EXPECT_EQ(problems.warning, Problem::None) << name;
        return text;
    };
    for (const auto mode : {info::kFlatMode, info::kPhysicalMode}) {
        SxmSetInfo(design, mode, true);
        EXPECT_THAT(run("bill_of_materials.rfm"),
                    testing::ContainsRegex("\n2 +NAND +X1.G, X2.G\n$"));
        EXPECT_EQ(run("hierarchical_netlist.rfm"),
                  "Netlist of Top\n\nCircuit Block\n  A (Port In) PORT=A\n  G (NAND) A=A B=N1 Y=Y\n"
                  "  Y (Port Out) PORT=Y\n\n"
                  "Design Top\n  X1 (Block) A=N2 Y=N1\n  X2 (Block) A=N1 Y=N3\n");
    }
}

}  // namespace
}  // namespace report
