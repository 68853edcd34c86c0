// Random circuits must give every net the same value at every time as Icarus Verilog does.
#include <algorithm>
#include <random>
#include <set>
#include <span>

#include "modules/simulator/engine/work_queues.h"
#include "tests/modules/simulator/support/simulator_world.h"
#include "tests/modules/simulator/support/verilog.h"

namespace simulator {
namespace {

// Makes a circuit and its input changes from a seed, writes them once as Verilog text and once as
// a netlist, runs both and compares the levels. The cells and stimuli of RandomParts are the one
// source for both sides. The smaller circuit has flip-flops and three-state nets, is also wrapped
// in sub-circuits, and is compared at each unit of time. The larger network has gates alone and is
// compared by its list of changes, since its run is far too long for a line per unit.
constexpr int kCells = 24;
constexpr int kFlipFlops = 3;
constexpr int kCycles = 8;
// The longest path is 24 gates of at most 4 units behind a flip-flop of at most 4, which makes
// 100; behind an input it is 96 and a skew of 3. More cells or longer delays need a longer half
// cycle.
constexpr SimTime kHalfCycle = 120;  // Longer than any path, so no data changes at a clock edge.
constexpr SimTime kEnd = 2 * kHalfCycle * kCycles;

// The letters of pins and the entries of nets go together in order: "iio" with {a, b, n5} reads a
// and b and drives n5. VerilogOf and Build both rely on this.
struct Part {
    Function function;
    std::string pins;
    Nets nets;  // The output is the last.
    int delay = 1;
};

// Everything that drives one net.
struct Cell {
    std::string output;
    std::vector<Part> parts;
};

struct Stimulus {
    SimTime time;
    std::string input;
    char level;
};

// What a random circuit is made of, and the dice that make it.
class RandomParts {
public:
    // Both sides print the levels in this order, so that their lines can be compared character by
    // character.
    Nets outputs;
    std::vector<Cell> cells;
    std::vector<Stimulus> stimuli;

protected:
    explicit RandomParts(unsigned seed) : random_(seed) {}
    size_t Below(size_t limit) { return random_() % limit; }

private:
    // Drawn from with a plain remainder, not a standard distribution, whose results differ between
    // libraries. A draw added or moved changes everything that the same seed makes after it.
    std::mt19937 random_;
};

class RandomCircuit : public RandomParts {
public:
    explicit RandomCircuit(unsigned seed) : RandomParts(seed) {
        // The outputs of the flip-flops can be read before their cells exist, while a gate's net
        // becomes a source only once its own inputs are chosen. Gates alone therefore form no
        // loop; a loop goes through a flip-flop.
        for (int i = 0; i < kFlipFlops; ++i) sources_.push_back("q" + std::to_string(i));
        for (int i = 0; i < kCells; ++i) AddLogic("n" + std::to_string(i));
        for (int i = 0; i < kFlipFlops; ++i) {
            const std::string q = "q" + std::to_string(i);
            cells.push_back(
                {q, {{Function::DFlipFlop, "iiio", {Source(), "clk", "clr", q}, Delay()}}});
        }
        for (const Cell& cell : cells) outputs.push_back(cell.output);
        MakeStimuli();
    }

    const Nets inputs = Words("a b c d clk clr");

private:
    int Delay() { return 1 + static_cast<int>(Below(4)); }
    std::string Source() { return sources_[Below(sources_.size())]; }

    void AddLogic(const std::string& net) {
        using enum Function;
        constexpr Function kKinds[] = {And, Nand, Or, Nor, Xor, Xnor, Not, TristateBuffer};
        const Function function = kKinds[Below(std::size(kKinds))];
        Cell cell = {net, {}};
        if (function == TristateBuffer) {
            for (int i = 0; i < 2; ++i) {
                cell.parts.push_back({function, "iit", {Source(), Source(), net}, Delay()});
            }
            // Two such nets in three get a pull-up. The others can float, so that Z reaches the
            // gates that read them.
            if (Below(3) > 0) cell.parts.push_back({Pullup, "u", {net}});
        } else {
            const size_t count = function == Not ? 1 : 2 + Below(2);
            // Starts with the output in each place and then overwrites all but the last: with two
            // inputs, {n5, n5, n5} becomes {a, q1, n5}. Both inputs may turn out to be the same
            // net.
            Nets nets(count + 1, net);
            std::generate_n(nets.begin(), count, [&] { return Source(); });
            cell.parts.push_back({function, std::string(count, 'i') + "o", nets, Delay()});
        }
        cells.push_back(cell);
        sources_.push_back(net);
    }

    void MakeStimuli() {
        // Clear is low from 10 to 20, well before the first rising clock edge at 120, so that the
        // flip-flops hold 0 and not an unknown level by then.
        stimuli = {{0, "clr", '1'}, {10, "clr", '0'}, {20, "clr", '1'}};
        for (SimTime start = 0; start < kEnd; start += 2 * kHalfCycle) {
            stimuli.push_back({start, "clk", '0'});
            stimuli.push_back({start + kHalfCycle, "clk", '1'});
            for (const std::string& input : Words("a b c d")) {
                // The first vector comes whole at time 0; in later ones the inputs change up to 3
                // units apart.
                const SimTime skew = start == 0 ? 0 : static_cast<SimTime>(Below(4));
                // Seven chances in 16 each for 0 and 1, and one each for X and Z.
                stimuli.push_back({start + skew, input, "01010101010101XZ"[Below(16)]});
            }
        }
    }

    Nets sources_ = Words("a b c d");
};

std::string VerilogOf(const Part& part, const std::string& name) {
    const std::string& net = part.nets.back();
    const Nets in(part.nets.begin(), part.nets.end() - 1);
    // A register takes the value of the expression after the delay, and the net follows the
    // register at once. A NAND of a and b named r3 uses the expression ~(a&b).
    const auto gate = [&](const char* invert, const char* op) {
        return "reg " + name + "; assign " + net + " = " + name + ";\n" +
               TransportModel(name, invert + ("(" + Joined(in, op) + ")"), in, part.delay);
    };
    const std::string after = " <= #" + std::to_string(part.delay);
    switch (part.function) {
        case Function::Pullup: return "pullup(" + net + ");\n";
        case Function::TristateBuffer:
            // The primitive itself has no delay. Data and enable each pass through a register with
            // the same delay, so that the output answers both equally late. The enable is the
            // first input, as in the pins "iit".
            return "reg " + name + "d, " + name + "e; bufif0(" + net + ", " + name + "d, " + name +
                   "e);\n" + TransportModel(name + "d", in[1], in, part.delay) +
                   TransportModel(name + "e", in[0], in, part.delay);
        case Function::DFlipFlop:
            // One assignment serves both edges: a falling clr makes the AND 0, and a rising clock
            // with clr at 1 lets the data through. The delay stands after the arrow, so the inputs
            // are read at the edge and only the result is late.
            return "reg " + name + "; assign " + net + " = " + name + ";\n" +
                   "always @(posedge clk or negedge clr) " + name + after + " clr & " + in[0] +
                   ";\n";
        case Function::And: return gate("", "&");
        case Function::Nand: return gate("~", "&");
        case Function::Or: return gate("", "|");
        case Function::Xor: return gate("", "^");
        case Function::Xnor: return gate("~", "^");
        // Serves Nor and Not, since one input joined with no operator gives ~(a). A kind added to
        // the lists of gates needs its own case, or it is written as a NOR.
        default: return gate("~", "|");
    }
}

// A line of all the outputs for each unit of time.
std::vector<std::string> OracleLevels(const RandomCircuit& circuit) {
    std::string text = "module top;\nreg " + Joined(circuit.inputs, ",") + ";\nwire " +
                       Joined(circuit.outputs, ",") + ";\n";
    // Counts on over all the cells, because the two drivers of a three-state net need registers of
    // different names.
    int count = 0;
    for (const Cell& cell : circuit.cells) {
        for (const Part& part : cell.parts) text += VerilogOf(part, "r" + std::to_string(++count));
    }
    for (const Stimulus& s : circuit.stimuli) {
        text += "initial #" + std::to_string(s.time) + " " + s.input + " = 1'b" + s.level + ";\n";
    }
    // The first output is the leftmost bit, hence the first character of a line. $strobe prints
    // after the other events of its time are done, so a line shows the settled levels. The loop
    // gives 1920 lines, for the times 0 to 1919.
    text += "wire [" + std::to_string(circuit.outputs.size()) + ":1] levels = {" +
            Joined(circuit.outputs, ",") + "};\ninitial repeat (" + std::to_string(kEnd) +
            ") begin $strobe(\"%b\", levels); #1; end\nendmodule\n";
    return VerilogProgram(text).Run();
}

// With depth, runs of cells go into sub-circuits that have a port for each of their nets.
void Build(Netlist& netlist, std::span<const Cell> cells, int depth) {
    if (depth == 0) {
        for (const Cell& cell : cells) {
            for (const Part& part : cell.parts) {
                netlist.Add(netlist.Type(part.function, part.pins), part.nets,
                            std::to_string(part.delay));
            }
        }
        return;
    }
    // A third, rounded up: 27 cells make three runs of 9, and at the next depth each of these
    // makes three runs of 3.
    const size_t runLength = (cells.size() + 2) / 3;
    for (size_t first = 0; first < cells.size(); first += runLength) {
        const auto run = cells.subspan(first, std::min(runLength, cells.size() - first));
        std::set<std::string> read;
        Nets ports;
        for (const Cell& cell : run) {
            ports.push_back(cell.output);
            for (const Part& part : cell.parts) read.insert(part.nets.begin(), part.nets.end());
        }
        // The set has the outputs of the parts in it too. Without them it holds just the nets
        // driven outside the run; a net both driven and read inside stays a single output port.
        for (const std::string& output : ports) read.erase(output);
        // Built before the inputs are appended, as the count of outputs is still the size of
        // ports. The ports also name the nets outside, so that a net has one name at each level.
        const std::string pins = std::string(ports.size(), 'o') + std::string(read.size(), 'i');
        ports.insert(ports.end(), read.begin(), read.end());
        const auto fill = [&](Netlist& inner) { Build(inner, run, depth - 1); };
        netlist.Add(netlist.SubCircuitType(pins, ports, fill), ports);
    }
}

class Oracle : public SimulatorTest,
               public testing::WithParamInterface<std::tuple<int, unsigned>> {};

TEST_P(Oracle, EveryNetAgreesAtEveryTime) {
    const auto [depth, seed] = GetParam();
    const RandomCircuit circuit(seed);
    const std::vector<std::string> expected = OracleLevels(circuit);
    ASSERT_EQ(expected.size(), kEnd);

    Inputs(circuit.inputs);
    Build(*this, circuit.cells, depth);
    for (const Stimulus& s : circuit.stimuli) Set(s.input, s.level, s.time);
    for (SimTime time = 0; time < kEnd; ++time) {
        RunUntil(time);
        std::string levels = Levels(circuit.outputs);
        // Z is tested first, because it too lies above '1' and would otherwise turn into x. The
        // other levels above '1' all count as unknown.
        for (char& level : levels) level = level == 'Z' ? 'z' : level > '1' ? 'x' : level;
        ASSERT_EQ(levels, expected[static_cast<size_t>(time)]) << "at time " << time;
    }
}

// Three depths with eight seeds, 1 to 8, make 24 runs.
INSTANTIATE_TEST_SUITE_P(FlatAndWrapped, Oracle,
                         testing::Combine(testing::Values(0, 1, 2), testing::Range(1u, 9u)));

// Hundreds of gates, each reading nets made anywhere before it, so that paths fork and meet
// again; one input feeds a quarter of them, and a few delays reach far beyond the others.
class RandomNetwork : public RandomParts {
public:
    RandomNetwork(unsigned seed, int gates) : RandomParts(seed) {
        for (int i = 0; i < gates; ++i) {
            using enum Function;
            constexpr Function kKinds[] = {And, Nand, Or, Nor, Xor, Xnor, Not};
            const Function function = kKinds[Below(std::size(kKinds))];
            const std::string net = "g" + std::to_string(i);
            const size_t count = function == Not ? 1 : 2 + Below(3);
            Nets nets;
            for (size_t input = 0; input < count; ++input) {
                // One input in four is "a". The others come from the 40 newest nets, which makes
                // the paths deep instead of leaving most gates close to the inputs.
                nets.push_back(Below(4) == 0
                                   ? "a"
                                   : sources_[sources_.size() - 1 -
                                              Below(std::min<size_t>(sources_.size(), 40))]);
            }
            nets.push_back(net);
            // One gate in twenty gets 200 to 3199 units, the others 1 to 3, so that near and far
            // events are pending together.
            const int delay = Below(20) == 0 ? 200 + static_cast<int>(Below(3000))
                                             : 1 + static_cast<int>(Below(3));
            cells.push_back({net, {{function, std::string(count, 'i') + "o", nets, delay}}});
            sources_.push_back(net);
            outputs.push_back(net);
        }
        for (SimTime time = 0; time < 12 * kSettle; time += kSettle) {
            for (const std::string& input : inputs) {
                stimuli.push_back(
                    {time + static_cast<SimTime>(Below(5)), input, "0101010101XZ"[Below(12)]});
            }
        }
    }

    static constexpr SimTime kSettle = 40000;  // Time for a vector to go through.
    const Nets inputs = Words("a b c d e f");

private:
    Nets sources_ = Words("a b c d e f");
};

// Each time at which some output changes, with the outputs after it: "17 01x...".
std::vector<std::string> OracleChanges(const RandomNetwork& network) {
    std::string text = "module top;\nreg " + Joined(network.inputs, ",") + ";\nwire " +
                       Joined(network.outputs, ",") + ";\n";
    int count = 0;
    for (const Cell& cell : network.cells)
        text += VerilogOf(cell.parts.front(), "r" + std::to_string(++count));
    for (const Stimulus& s : network.stimuli) {
        text += "initial #" + std::to_string(s.time) + " " + s.input + " = 1'b" + s.level + ";\n";
    }
    text += "wire [" + std::to_string(network.outputs.size()) + ":1] levels = {" +
            Joined(network.outputs, ",") +
            "};\nalways @(levels) $strobe(\"%0d %b\", $time, levels);\nendmodule\n";
    std::vector<std::string> changes;
    for (const std::string& line : VerilogProgram(text).Run()) {
        const std::string time = line.substr(0, line.find(' '));
        // Several changes within one time print several lines, of which the last is kept. The
        // space keeps time 17 from matching 170.
        if (!changes.empty() && changes.back().starts_with(time + ' ')) changes.pop_back();
        // Levels that went and came back within one time are no change: after "17 01", a line "18
        // 01" is dropped.
        if (changes.empty() ||
            changes.back().substr(changes.back().find(' ')) != line.substr(line.find(' '))) {
            changes.push_back(line);
        }
    }
    return changes;
}

// From the time on: the levels just before it, and then the changes. Before the first inputs have
// gone through, the oracle's registers are unknown, and ours hold what the nets held before.
std::vector<std::string> ChangesFrom(const std::vector<std::string>& changes, SimTime from) {
    std::vector<std::string> kept = {"before"};
    for (const std::string& change : changes) {
        // The number ends at the space. With 40000 as the start, "39990 01x" leaves "before 01x",
        // and a later one before 40000 replaces it.
        if (std::stoi(change) < from) {
            kept.front() = "before" + change.substr(change.find(' '));
        } else {
            kept.push_back(change);
        }
    }
    return kept;
}

class NetworkOracle : public SimulatorTest, public testing::WithParamInterface<unsigned> {};

TEST_P(NetworkOracle, EveryChangeComesAtTheSameTime) {
    const RandomNetwork network(GetParam(), 400);
    const std::vector<std::string> expected =
        ChangesFrom(OracleChanges(network), RandomNetwork::kSettle);
    // Two empty lists would agree as well, so the oracle must have shown real activity.
    ASSERT_GT(expected.size(), 20u);

    Inputs(network.inputs);
    Build(*this, network.cells, 0);
    for (const Stimulus& s : network.stimuli) Set(s.input, s.level, s.time);
    std::vector<std::string> changes;
    std::string last;
    while (HasWork(*design)) {
        // Read before the run, which may move the clock on; the levels belong to this time.
        const SimTime now = design->sim.time;
        RunUntil(now);
        std::string levels = Levels(network.outputs);
        for (char& level : levels) level = level == 'Z' ? 'z' : level > '1' ? 'x' : level;
        if (levels == last) continue;
        last = levels;
        changes.push_back(std::to_string(now) + ' ' + levels);
    }
    changes = ChangesFrom(changes, RandomNetwork::kSettle);
    // The common part is compared first, so that a failure names the first change that differs;
    // the sizes then catch a list that ends early.
    for (size_t i = 0; i < std::min(changes.size(), expected.size()); ++i) {
        ASSERT_EQ(changes[i], expected[i]) << "change " << i;
    }
    EXPECT_EQ(changes.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Seeds, NetworkOracle, testing::Range(1u, 4u));

}  // namespace
}  // namespace simulator
