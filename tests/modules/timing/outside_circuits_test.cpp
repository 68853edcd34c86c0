// Published benchmark circuits, drawn from the starter parts, go through the program as a user
// takes them: vectors imported as timing text, a run to the end, and the run exported as timing
// text. The export must hold what Icarus Verilog gives for the same circuit at every time.
#include <map>
#include <random>
#include <sstream>

#include "core/strings/format.h"
#include "platform/file.h"
#include "tests/modules/simulator/support/verilog.h"
#include "tests/modules/timing/timing_fixture.h"

namespace timing {
namespace {

using simulator::Joined;
using simulator::TransportModel;
using simulator::VerilogProgram;

// One gate or flip-flop of a netlist as the benchmark's own text gives it: "G8 = AND(G14, G6)".
struct Cell {
    std::string output;
    std::string function;
    std::vector<std::string> inputs;
};

std::vector<Cell> CellsOf(std::string_view netlist) {
    std::vector<Cell> cells;
    std::istringstream lines{std::string(netlist)};
    for (std::string line; std::getline(lines, line);) {
        for (char& c : line) c = c == '=' || c == '(' || c == ')' || c == ',' ? ' ' : c;
        std::istringstream words(line);
        Cell cell;
        if (!(words >> cell.output >> cell.function)) continue;
        for (std::string input; words >> input;) cell.inputs.push_back(input);
        cells.push_back(cell);
    }
    return cells;
}

// The ISCAS-89 circuit s27: four inputs, one output, three flip-flops.
constexpr std::string_view kS27 = R"(
G5 = DFF(G10)
G6 = DFF(G11)
G7 = DFF(G13)
G14 = NOT(G0)
G17 = NOT(G11)
G8 = AND(G14, G6)
G15 = OR(G12, G8)
G16 = OR(G3, G8)
G9 = NAND(G16, G15)
G10 = NOR(G14, G11)
G11 = NOR(G5, G9)
G12 = NOR(G1, G7)
G13 = NOR(G2, G12)
)";

// A 16-bit Fibonacci shift register with the taps of x^16 + x^14 + x^13 + x^11 + 1, whose
// feedback also takes an input, so that the vectors steer it.
std::string ShiftRegister() {
    std::string text =
        "F1 = XOR(Q16, Q14)\nF2 = XOR(Q13, Q11)\nF3 = XOR(F1, F2)\n"
        "D1 = XOR(F3, G0)\nQ1 = DFF(D1)\n";
    for (int bit = 2; bit <= 16; ++bit) text += StrFormat("Q%d = DFF(Q%d)\n", bit, bit - 1);
    return text;
}

constexpr int kCycles = 60;
constexpr SimTime kHalfCycle = 20;  // Longer than any path, so no data changes at a clock edge.
constexpr SimTime kEnd = 2 * kHalfCycle * kCycles;
const std::vector<std::string> kInputs = {"G0", "G1", "G2", "G3"};

class OutsideCircuits : public TimingTest {
protected:
    void Build(const std::vector<Cell>& cells) {
        for (const Cell& cell : cells) {
            if (cell.function == "DFF") {
                Add("D Flip-Flop R", "D=" + cell.inputs.at(0) + " CLK=CLK R=R Q=" + cell.output);
                continue;
            }
            std::string pins;
            for (size_t i = 0; i < cell.inputs.size(); ++i) {
                pins += StrFormat("%c=%s ", 'A' + static_cast<int>(i), cell.inputs[i].c_str());
            }
            const std::string part = cell.function == "NOT"
                                         ? cell.function
                                         : cell.function + "-" + std::to_string(cell.inputs.size());
            Add(part, pins + "Y=" + cell.output);
        }
        for (const std::string& input : kInputs) Add("Buffer", "A=" + input + " Y=" + input + "b");
    }

    // A line for each change of the inputs: the reset first, then a random vector for each cycle,
    // with now and then an unknown or floating input.
    static std::string Vectors(unsigned seed) {
        std::mt19937 random(seed);
        std::string text = "$T\t$I CLK R " + Joined(kInputs, " ") + "\n0\t0 0 0 0 0 0\n";
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            std::string levels;
            for (size_t i = 0; i < kInputs.size(); ++i) {
                levels += std::string(" ") + "01010101010101xz"[random() % 16];
            }
            const SimTime start = 2 * kHalfCycle * cycle + 5;
            text += StrFormat("%d\t0 1%s\n%d\t1 1%s\n", start, levels.c_str(), start + kHalfCycle,
                              levels.c_str());
        }
        return text + StrFormat("%d\t0 1 0 0 0 0\n", kEnd);
    }

    // The same circuit in Verilog, with transport delays of one, as the starter parts have.
    static std::map<std::string, std::string> OracleLevels(const std::vector<Cell>& cells,
                                                           const std::string& vectors) {
        std::vector<std::string> nets = {"CLK", "R"};
        nets.insert(nets.end(), kInputs.begin(), kInputs.end());
        std::string text = "module top;\nreg " + Joined(nets, ",") + ";\n";
        int count = 0;
        std::vector<std::string> outputs;
        for (const Cell& cell : cells) {
            const std::string reg = "r" + std::to_string(++count);
            outputs.push_back(cell.output);
            text += "reg " + reg + "; wire " + cell.output + " = " + reg + ";\n";
            if (cell.function == "DFF") {
                text += "always @(posedge CLK or negedge R) " + reg + " <= #1 R & " +
                        cell.inputs[0] + ";\n";
                continue;
            }
            const std::map<std::string, std::pair<const char*, const char*>> operators = {
                {"AND", {"", "&"}},  {"NAND", {"~", "&"}}, {"OR", {"", "|"}},
                {"NOR", {"~", "|"}}, {"XOR", {"", "^"}},   {"NOT", {"~", "&"}},
            };
            const auto [invert, op] = operators.at(cell.function);
            text +=
                TransportModel(reg, invert + ("(" + Joined(cell.inputs, op) + ")"), cell.inputs, 1);
        }
        // A buffer, like a gate, reads a floating input as unknown.
        for (const std::string& input : kInputs) {
            outputs.push_back(input + "b");
            text += "reg " + input + "r; wire " + input + "b = " + input + "r;\n" +
                    TransportModel(input + "r", input + " & 1'b1", {input}, 1);
        }
        std::istringstream lines(vectors);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            SimTime time = 0;
            words >> time;
            text += StrFormat("initial #%d begin", time);
            for (std::string value; const std::string& net : nets) {
                words >> value;
                text += " " + net + " = 1'b" + value + ";";
            }
            text += " end\n";
        }
        text += "initial repeat (" + std::to_string(kEnd) + ") begin $strobe(\"" +
                Joined(std::vector<std::string>(outputs.size(), "%b"), "") + "\", " +
                Joined(outputs, ",") + "); #1; end\nendmodule\n";
        std::map<std::string, std::string> levels;
        for (const std::string& row : VerilogProgram(text).Run()) {
            for (size_t i = 0; i < outputs.size(); ++i) levels[outputs[i]] += row.at(i);
        }
        return levels;
    }

    void ExpectTheOracle(const std::vector<Cell>& cells, unsigned seed) {
        Build(cells);
        Idle();
        // Keeps the whole run, although the window follows its end.
        Timing().retainSpan = kMaxRetainSpan;
        const std::string vectors = Vectors(seed);
        const std::string file = WorkFolder() + "/vectors.wvx";
        ASSERT_TRUE(platform::WriteWholeFile(file, vectors));
        ExpectFileChooser(file);
        Frame().Menu("File/Import Timing (Text)");
        RunUntil(kEnd + 100);
        ExpectFileChooser(file + ".out");
        Frame().Menu("File/Export Timing (Text)");
        const auto exported = LevelsOfTimingText(*platform::ReadWholeFile(file + ".out"));
        const auto expected = OracleLevels(cells, vectors);
        for (const auto& [net, levels] : expected) {
            ASSERT_TRUE(exported.contains(net)) << net;
            const std::string& ours = exported.at(net);
            // Until a gate has first answered, it shows the run before; the strobe shows x.
            for (size_t time = 1; time < std::min(ours.size(), levels.size()); ++time) {
                ASSERT_EQ(ours[time], levels[time]) << net << " at time " << time;
            }
            EXPECT_GE(ours.size(), static_cast<size_t>(kEnd) - 2 * kHalfCycle) << net;
        }
    }
};

TEST_F(OutsideCircuits, S27AgreesWithTheOracle) { ExpectTheOracle(CellsOf(kS27), 1); }

TEST_F(OutsideCircuits, AShiftRegisterAgreesWithTheOracle) {
    ExpectTheOracle(CellsOf(ShiftRegister()), 3);
}

}  // namespace
}  // namespace timing
