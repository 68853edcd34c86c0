// The reports of the shipped examples, made from the Tools menu as a user makes them, and read
// back: every pin is named, the forms reach into sub-circuits, and the SPICE netlists run in
// ngspice with the results that the program's own simulation gives.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/paths/file_path.h"
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/hierarchy/push_into.h"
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

    struct Inside {
        std::vector<DeviceRec*> parts;
        std::set<std::string> types;  // of its parts
        std::set<std::string> ports;  // "NAME (TYPE)"
    };

    // Every pin of the part is tied to its signal by name on the part's line, between from and
    // end of the netlist.
    static void ExpectPinsNamed(const std::string& netlist, size_t from, size_t end,
                                DeviceRec& device) {
        const std::string name(SxmInfo(&device, info::kName));
        const size_t line = netlist.find("\n  " + name + " (" + device.Type().name + ") ", from);
        ASSERT_LT(line, end) << name;
        const std::string text = netlist.substr(line, netlist.find('\n', line + 1) - line);
        for (PinRec& pin : PinsOfDevice(device)) {
            if (pin.TypePin()->pinType == PinType::Bus) continue;
            EXPECT_THAT(text, testing::ContainsRegex(" " + pin.TypePin()->name + "=[^ ?#]"))
                << name;
        }
    }

    // The kinds of sub-circuit that the top level uses and that reports look into, with what
    // each holds.
    static std::map<std::string, Inside> SubCircuitKinds(CircuitRec& design) {
        std::map<std::string, Inside> kinds;
        for (DeviceRec& device : DevicesOf(design)) {
            // The use's own circuit holds instances; the definition holds the devices.
            const CircuitRec* definition = device.Type().subCircuit;
            if (!device.subCircuit || !definition) continue;
            if (AttrObjRestrictBit(device, Restriction::ReportAsOne)) continue;
            Inside& inside = kinds[device.Type().name];
            EXPECT_NE(definition->firstDevice, nullptr) << device.Type().name;
            for (DeviceRec& inner : DevicesOf(*definition)) {
                if (!IsNonPartDevice(&inner)) {
                    inside.parts.push_back(&inner);
                    inside.types.insert(inner.Type().name);
                } else if (IsPortConnector(&inner)) {
                    inside.ports.insert(std::string(SxmInfo(&inner, info::kName)) + " (" +
                                        inner.Type().name + ")");
                }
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
            const bool withFields = name == "full_adder" || name == "counter";
            const std::string netlist = Generate({type, "OK"}, !withFields);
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
        for (DeviceRec& device : DevicesOf(design)) {
            if (IsNonPartDevice(&device)) continue;
            const std::string& type = device.Type().name;
            EXPECT_LT(netlist.find("\nPart " + type + ": "), top) << type;
            EXPECT_THAT(parts, testing::ContainsRegex("\n[0-9]+ +" + type + " ")) << type;
            ExpectPinsNamed(netlist, top, netlist.size(), device);
        }
        for (const auto& [kind, inside] : kinds) {
            const size_t definition = netlist.find("\nPart " + kind + ": ");
            const size_t end = std::min(netlist.find("\nPart ", definition + 1), top);
            // In the bill of materials, what one holds stands indented under the kind's line.
            const std::regex lines("\n[0-9]+ +" + kind + " [^\n]*((\n  [^\n]*)*)");
            std::smatch found;
            EXPECT_TRUE(std::regex_search(parts, found, lines)) << kind;
            const std::string under = found[1];
            for (DeviceRec* part : inside.parts) ExpectPinsNamed(netlist, definition, end, *part);
            for (const std::string& type : inside.types) {
                EXPECT_LT(netlist.find("(" + type + ")", definition), end) << type;
                // Each kind is given before the circuit that uses it.
                EXPECT_LT(netlist.find("\nPart " + type + ": "), definition) << type;
                EXPECT_THAT(under, testing::ContainsRegex("\n  [0-9]+ +" + type + " ")) << type;
            }
            // Its ports tie the signals inside to the pins of the part that stands for it.
            EXPECT_FALSE(inside.ports.empty()) << kind;
            for (const std::string& port : inside.ports) {
                EXPECT_LT(netlist.find("\n  " + port + " PORT=", definition), end) << port;
            }
        }
        EXPECT_THAT(netlist, testing::Not(HasSubstr("?")));
        Close(design);
    }
    // The traffic light's programmed part is reported as one part.
    EXPECT_EQ(withSubCircuits, 1);
}

// A programmed part is a part of its own: its sub-circuit only simulates it.
TEST_F(ExampleReports, TheShippedFormsListAProgrammedPartWithoutWhatSimulatesIt) {
    CircuitRec& design = Open("traffic_light");
    const std::string parts = RunForm("bill_of_materials.rfm");
    EXPECT_THAT(parts, testing::ContainsRegex("\n1 +Lights +PLA\n1 +NOR-2 ")) << parts;
    const std::string netlist = RunForm("hierarchical_netlist.rfm");
    EXPECT_THAT(netlist, testing::ContainsRegex("\nPart Lights: [^\n]*\nPart ")) << netlist;
    for (const std::string inside : {"MAINPLA", "Super REG", "NOT"}) {
        EXPECT_THAT(parts, testing::Not(HasSubstr(inside))) << inside;
        EXPECT_THAT(netlist, testing::Not(HasSubstr("(" + inside + ")"))) << inside;
    }
    Close(design);
}

// The forms report on the whole design, even from inside one of its sub-circuits; the use that is
// open there is still a use of its kind.
TEST_F(ExampleReports, TheHierarchicalNetlistDefinesEachSubCircuitFromInsideOneToo) {
    CircuitRec& design = Open("adder4");
    DeviceRec* adder = design.firstDevice;
    while (adder && !adder->subCircuit) adder = adder->next;
    ASSERT_TRUE(adder && PushIntoDevice(*adder));
    Idle();
    const std::string netlist = RunForm("hierarchical_netlist.rfm");
    const size_t definition = netlist.find("\nPart Full Adder: A B CIN COUT S\n  A (Port In)");
    EXPECT_LT(definition, netlist.find("\nDesign adder4\n")) << netlist;
    const std::string parts = RunForm("bill_of_materials.rfm");
    EXPECT_THAT(parts, testing::ContainsRegex("\n4 +Full Adder +FA0, FA1, FA2, FA3\n")) << parts;
    for (const std::string& report : {parts, netlist}) {
        EXPECT_THAT(report, testing::Not(HasSubstr("Full Adder_"))) << report;
    }
    Close(design);
}

// The examples full_adder and counter carry the fields of the SPICE reports: their devices' names
// begin with X, each device's Spice field names its sub-circuit in spice_models.lib, and the
// design's Spice field includes that file and asks for the analysis and the output. The reports
// are run in ngspice as they are written, from a folder beside one that holds the libraries, as
// the examples folder lies beside the libraries folder of the program.
class SpiceNetlists : public ExampleReports {
protected:
    static constexpr std::string_view kLevels = "01XZC";

    static char Level(const DeviceRec& device) {
        return kLevels.at(static_cast<size_t>(EvlGetSignalNewValue(device.Pin(1)->signal)));
    }

    static DeviceRec& Device(CircuitRec& design, std::string_view name) {
        for (DeviceRec& device : DevicesOf(design)) {
            if (SxmInfo(&device, info::kName) == name) return device;
        }
        throw std::runtime_error("no device " + std::string(name));
    }

    // What ngspice -b prints for the netlist.
    static std::string Simulate(const std::string& netlist) {
        const std::filesystem::path folder = WorkFolder() + "/spice/examples";
        std::filesystem::create_directories(folder);
        const std::filesystem::path libraries = folder.parent_path() / "libraries";
        if (!std::filesystem::exists(libraries)) {
            std::filesystem::create_directory_symlink(ProgramFolder() + "/libraries", libraries);
        }
        EXPECT_TRUE(platform::WriteWholeFile((folder / "netlist.cir").string(), netlist));
        FILE* pipe =
            popen(("cd '" + folder.string() + "' && ngspice -b netlist.cir 2>&1").c_str(), "r");
        std::string output(1 << 20, '\0');
        output.resize(std::fread(output.data(), 1, output.size(), pipe));
        EXPECT_EQ(pclose(pipe), 0) << netlist << output;
        EXPECT_THAT(output, testing::Not(testing::ContainsRegex("[Ee]rror"))) << netlist << output;
        return output;
    }

    // The value of each node in the first solution: "name value".
    static std::map<std::string, double> Values(const std::string& output) {
        static const std::regex line(R"(^([a-z0-9_.]+)\s+([-+0-9.e]+)\s*$)");
        std::map<std::string, double> values;
        std::istringstream lines(output);
        for (std::string text; std::getline(lines, text);) {
            std::smatch match;
            if (std::regex_match(text, match, line)) values.emplace(match[1], std::stod(match[2]));
        }
        return values;
    }

    // The columns of the .print tables, by their heading: "time", "v(xhex.v0)" ... ngspice may
    // split the columns into several tables, each of which repeats the index and the time.
    static std::map<std::string, std::vector<double>> Table(const std::string& output) {
        std::map<std::string, std::vector<double>> columns;
        std::vector<std::string> headings;
        std::istringstream lines(output);
        for (std::string text; std::getline(lines, text);) {
            std::istringstream words(text);
            std::string first;
            words >> first;
            if (first == "Index") {
                headings.clear();
                for (std::string heading; words >> heading;) headings.push_back(heading);
            } else if (!headings.empty() && !first.empty() &&
                       std::ranges::all_of(first, [](char c) { return c >= '0' && c <= '9'; })) {
                const size_t row = std::stoul(first);
                for (const std::string& heading : headings) {
                    double value = 0;
                    if (!(words >> value)) break;
                    std::vector<double>& column = columns[heading];
                    if (column.size() <= row) column.resize(row + 1);
                    column[row] = value;
                }
            }
        }
        return columns;
    }

    static char Digital(double volts) { return volts < 0.25 ? '0' : volts > 0.75 ? '1' : 'X'; }

    const std::vector<std::vector<std::string>> kBothKinds = {{"Commercial SPICE", "OK"},
                                                              {"Berkeley SPICE", "OK"}};
};

// The fields that the reports need stay off the page, which shows what it did without them.
TEST_F(SpiceNetlists, TheExamplesKeepTheirSpiceFieldsOffThePage) {
    for (const std::string name : {"full_adder", "counter"}) {
        SCOPED_TRACE(name);
        CircuitRec& design = Open(name);
        for (DeviceRec& device : DevicesOf(design)) {
            const std::string deviceName(SxmInfo(&device, info::kName));
            EXPECT_TRUE(deviceName.starts_with("X")) << deviceName;
            EXPECT_FALSE(SxmAttrGetObjValueByNum(device, kFieldSpice).value_or("").empty())
                << deviceName;
            EXPECT_EQ(SxmAttrGetObjVisByNum(device, kFieldSpice), false) << deviceName;
        }
        Close(design);
    }
}

TEST_F(SpiceNetlists, TheFullAdderSimulatesInNgspiceAsInTheProgram) {
    CircuitRec& design = Open("full_adder");
    for (const std::string inputs : {"000", "100", "011", "101", "111"}) {
        SCOPED_TRACE(inputs);
        const char* const names[] = {"XA", "XB", "XCIN"};
        for (size_t i = 0; i < 3; ++i) {
            DeviceRec& input = Device(design, names[i]);
            // A switch's level in the netlist is its Spice field's, as a user sets it.
            SxmAttrSetObjValueByName(input, "Spice", std::string("switch level=") + inputs[i]);
            if (Level(input) != inputs[i]) Click(Centre(input));
            ASSERT_TRUE(IdleUntil([&] { return Level(input) == inputs[i]; }));
        }
        Idle(5);
        const char sum = Level(Device(design, "XSUM"));
        const char carry = Level(Device(design, "XCOUT"));
        const int ones = static_cast<int>(std::count(inputs.begin(), inputs.end(), '1'));
        EXPECT_EQ(std::string({sum, carry}), std::string({"01"[ones % 2], "01"[ones / 2]}));
        for (const auto& buttons : kBothKinds) {
            const auto values = Values(Simulate(Generate(buttons, false)));
            ASSERT_TRUE(values.contains("xsum.v") && values.contains("xcout.v")) << buttons[0];
            EXPECT_EQ(Digital(values.at("xsum.v")), sum) << buttons[0];
            EXPECT_EQ(Digital(values.at("xcout.v")), carry) << buttons[0];
        }
    }
    Close(design);
}

// The program's counter and ngspice's count the same clock edges: the clock rises every 20 ns,
// first at 10 ns, and each count is read before the next edge.
TEST_F(SpiceNetlists, TheCounterCountsInNgspiceAsInTheProgram) {
    constexpr int kCounts = 18;
    CircuitRec& design = Open("counter");
    DeviceRec& counter = Device(design, "XCOUNT");
    DeviceRec& full = Device(design, "XFULL");
    const auto count = [&] { return EvlGetSignalRange(&counter, 1, 4); };
    EvlSetSpeed(&design, EvlSpeed::Stop);
    std::vector<std::string> program;
    for (int32_t last = count(); std::ssize(program) < kCounts;) {
        for (int step = 0; step < 1000 && count() == last; ++step) {
            EvlRunStep(&design, EvlStepMode::Advance);
        }
        ASSERT_NE(count(), last);
        last = count();
        for (int step = 0; step < 3; ++step) EvlRunStep(&design, EvlStepMode::Advance);
        program.push_back(std::to_string(last) + Level(full));
    }

    const std::string output = Simulate(Generate(kBothKinds.back(), false));
    auto table = Table(output);
    const std::vector<double>& times = table["time"];
    std::vector<std::string> simulated;
    for (int k = 0; k < kCounts; ++k) {
        // The last solution before the moment halfway between two rising edges.
        const double at = (20.0 * k + 25) * 1e-9;
        const auto after = std::ranges::upper_bound(times, at);
        ASSERT_NE(after, times.begin()) << output;
        const size_t row = static_cast<size_t>(after - times.begin() - 1);
        int value = 0;
        for (int bit = 0; bit < 4; ++bit) {
            const std::vector<double>& column = table["v(xhex.v" + std::to_string(bit) + ")"];
            ASSERT_LT(row, column.size()) << output;
            value |= (Digital(column[row]) == '1') << bit;
        }
        const std::vector<double>& maximum = table["v(xfull.v)"];
        ASSERT_LT(row, maximum.size()) << output;
        simulated.push_back(std::to_string(value) + Digital(maximum[row]));
    }
    // The program's clock may have ticked before the test stopped it.
    const auto start = std::ranges::find(simulated, program.front());
    ASSERT_LT(start - simulated.begin(), 3) << testing::PrintToString(simulated);
    EXPECT_TRUE(std::equal(start, simulated.end(), program.begin()))
        << testing::PrintToString(simulated) << " against " << testing::PrintToString(program);
    EXPECT_THAT(simulated, testing::Contains("151"));

    // The commercial kind runs too, though its .PROBE line puts ngspice's current probes on the
    // digital nodes, which keeps their values from being read.
    Simulate(Generate(kBothKinds.front(), false));
    Close(design);
}

}  // namespace
}  // namespace drawing
