// The reports of the shipped examples, made from the Tools menu as a user makes them, and read
// back: every pin is named, and the forms reach into sub-circuits.
#include <gmock/gmock.h>

#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/paths/file_path.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/drawing_queries.h"
#include "tests/modules/drawing/support/editor_fixture.h"
#include "tests/support/folders.h"

namespace drawing {
namespace {

using testing::HasSubstr;

constexpr const char* kExamples[] = {"full_adder", "adder4", "counter", "traffic_light",
                                     "processor"};

class ExampleReports : public EditorTest {
protected:
    static std::string Path() { return WorkFolder() + "/report.txt"; }

    static CircuitRec& Open(const std::string& name) {
        const FilePath file(ProgramFolder() + "/examples/" + name + ".cct");
        CircuitRec* design = SxmOpenNamedDesign(&file, true);
        if (!design) throw std::runtime_error(name + " does not open");
        Idle();
        return *design;
    }

    // Reports name signals and devices that had none, so the design has changed.
    static void Close(CircuitRec& design) {
        if (design.flags.Has(CircuitFlag::NeedsSave)) ExpectAlert("Save changes", "No");
        SxmCloseDesign(design);
    }

    // A built-in report, by the buttons of the generator dialog; empty when none was written.
    static std::string Generate(const std::vector<std::string>& buttons, bool spiceMissing) {
        std::remove(Path().c_str());
        ExpectDialog("Report Generator", [buttons](UiWindow dialog) {
            for (const std::string& button : buttons) dialog.Button(button).Click();
        });
        if (spiceMissing) ExpectAlert("Spice field missing", "Continue");
        ExpectFileChooser(Path());
        TaskWindow().Menu("Tools/Report");
        return platform::ReadWholeFile(Path(), EFILEMODE::Text).value_or("");
    }

    static std::string RunForm(const std::string& name) {
        std::remove(Path().c_str());
        ExpectDialog("Report Generator",
                     [](UiWindow dialog) { dialog.Button("Form File...").Click(); });
        ExpectDialog("Select Form File", [&](UiWindow dialog) {
            ExpectFileChooser(ProgramFolder() + "/forms/" + name);
            dialog.Button("Select Form File").Click();
            dialog.Button("Generate").Click();
        });
        ExpectFileChooser(Path());
        TaskWindow().Menu("Tools/Report");
        return platform::ReadWholeFile(Path(), EFILEMODE::Text).value_or("");
    }

    // The kinds of sub-circuit that the top level uses, each with the types of its devices.
    static std::map<std::string, std::set<std::string>> SubCircuitKinds(CircuitRec& design) {
        std::map<std::string, std::set<std::string>> kinds;
        for (DeviceRec& device : DevicesOf(design)) {
            if (!device.subCircuit) continue;
            std::set<std::string>& inside = kinds[device.Type().name];
            for (DeviceRec& inner : DevicesOf(*device.subCircuit)) {
                if (!IsNonPartDevice(&inner)) inside.insert(inner.Type().name);
            }
        }
        return kinds;
    }
};

// An unnumbered pin would also end the run with an alert, which fails the test by itself.
TEST_F(ExampleReports, EveryKindOfReportNamesEveryPinOfEveryExample) {
    const std::regex signalLine(R"(\S+( \S+-[0-9]+)+)");
    for (const std::string name : kExamples) {
        SCOPED_TRACE(name);
        CircuitRec& design = Open(name);
        std::istringstream signals(Generate({"OK"}, false));
        int lines = 0;
        for (std::string line; std::getline(signals, line); ++lines) {
            EXPECT_TRUE(std::regex_match(line, signalLine)) << line;
        }
        EXPECT_GT(lines, 3);
        for (const std::string type : {"Devices", "Types"}) {
            EXPECT_THAT(Generate({type, "OK"}, false), testing::Not(HasSubstr("?"))) << type;
        }
        for (const std::string type : {"Commercial SPICE", "Berkeley SPICE"}) {
            const std::string netlist = Generate({type, "OK"}, true);
            EXPECT_THAT(netlist, testing::EndsWith("\n.END\n")) << type;
            EXPECT_THAT(netlist, testing::Not(HasSubstr("?"))) << type;
        }
        Close(design);
    }
}

TEST_F(ExampleReports, TheShippedFormsListWhatIsInsideEachSubCircuit) {
    int withSubCircuits = 0;
    for (const std::string name : kExamples) {
        SCOPED_TRACE(name);
        CircuitRec& design = Open(name);
        const auto kinds = SubCircuitKinds(design);
        withSubCircuits += !kinds.empty();

        const std::string parts = RunForm("bill_of_materials.rfm");
        const std::string netlist = RunForm("hierarchical_netlist.rfm");
        const size_t top = netlist.find("\nDesign " + name + "\n");
        EXPECT_NE(top, std::string::npos);
        for (const auto& [kind, inside] : kinds) {
            const size_t definition = netlist.find("\nCircuit " + kind + "\n");
            EXPECT_LT(definition, top) << kind;
            for (const std::string& type : inside) {
                EXPECT_THAT(parts, testing::ContainsRegex("\n[0-9]+ +" + type + " ")) << type;
                EXPECT_NE(netlist.find("(" + type + ")", definition), std::string::npos) << type;
            }
        }
        EXPECT_THAT(netlist, testing::Not(HasSubstr("?")));
        Close(design);
    }
    EXPECT_EQ(withSubCircuits, 2);
}

}  // namespace
}  // namespace drawing
