// The simulator against Icarus Verilog and against a flat two-level engine, on array multipliers
// whose input vectors are all scheduled ahead, and its memory over a long run. The time that vvp
// takes to load a netlist is not counted.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <utility>

#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/engine/work_queues.h"
#include "tests/modules/simulator/support/simulator_world.h"
#include "tests/modules/simulator/support/verilog.h"

namespace simulator {
namespace {

// Builds one array multiplier as a plain list of two-input gates and runs it in up to three forms:
// as Verilog text under vvp, as a design in the simulator, and as number arrays in a flat engine.
// All forms take the same vectors and answer the products as strings in the same bit order, so a
// round can compare them directly. Only processor time is measured, and the smallest of kRounds
// counts. Two further measurements use the simulator alone: the cost of an event in a small and a
// large multiplier, and the memory held after many events.
constexpr SimTime kVectorPeriod = 2000;
constexpr int kRounds = 3;

enum class Delays { Unit, Mixed };

// The gate's inputs and output are net names, so the same list can be written as Verilog, numbered
// for the flat engine or added to a design.
struct Gate {
    Function function;
    Nets nets;  // Two inputs and the output.
    int delay;
};

// Inputs 0 to width-1 are one factor and the next width inputs the other, lowest bit first. A
// width of 16 gives 256 AND gates and 15 rows of 16 adders with 9 NAND gates each, 2416 gates in
// all. The generator has a fixed seed, so each construction with the same arguments gives the same
// gates, delays and vectors.
struct Multiplier {
    Multiplier(int width, Delays kind, int vectorCount) : delays(kind) {
        for (int bit = 0; bit < 2 * width; ++bit) inputs.push_back("i" + std::to_string(bit));
        Nets sum(static_cast<size_t>(width), "zero");
        for (int row = 0; row < width; ++row) {
            std::string carry = "zero";
            for (int column = 0; column < width; ++column) {
                const std::string term = Add(Function::And, inputs[column], inputs[width + row]);
                // The first row has nothing to add to, so its terms are the sum as they stand and
                // its carry stays "zero".
                sum[column] = row == 0 ? term : FullAdder(sum[column], term, carry);
            }
            // The lowest sum bit is final after its row. Dropping it and appending the carry moves
            // the rest down one place, so that sum[column] has the weight of the next row's term
            // in that column.
            product.push_back(sum.front());
            sum.erase(sum.begin());
            sum.push_back(carry);
        }
        product.insert(product.end(), sum.begin(), sum.end());
        vectors.resize(static_cast<size_t>(vectorCount));
        for (std::string& levels : vectors) {
            // Character i of a vector is the level of inputs[i]; the runs and the Verilog text
            // rely on this order.
            for (size_t bit = 0; bit < inputs.size(); ++bit) levels += "01"[random() % 2];
        }
    }

    std::string Add(Function function, const std::string& a, const std::string& b) {
        // Mixed delays run from 1 to 4. They draw from the same generator as the vectors, so the
        // two kinds of delay also get different vectors.
        const int delay = delays == Delays::Unit ? 1 : 1 + static_cast<int>(random() % 4);
        // The output's name takes the gate count before the push, so the names n0, n1 and so on
        // are unique and follow the order of the list.
        gates.push_back({function, {a, b, "n" + std::to_string(gates.size())}, delay});
        return gates.back().nets.back();
    }

    // Answers the sum, and replaces the carry.
    std::string FullAdder(const std::string& a, const std::string& b, std::string& carry) {
        const auto nand = [&](const std::string& x, const std::string& y) {
            return Add(Function::Nand, x, y);
        };
        // Four NAND gates form the exclusive or. The first of them is also the inverted carry,
        // which is handed back so that the adder can use it again.
        const auto halfAdder = [&](const std::string& x, const std::string& y) {
            const std::string notBoth = nand(x, y);
            const std::string left = nand(x, notBoth);
            return std::pair(nand(left, nand(y, notBoth)), notBoth);
        };
        const auto [partial, noCarry] = halfAdder(a, b);
        const auto [sum, noLateCarry] = halfAdder(partial, carry);
        // A NAND of two inverted carries is their OR. With a, b and carry all 1, noCarry is 0 and
        // noLateCarry is 1, so the new carry is 1 and the sum is 1. The old carry has to be read
        // by the second half adder before it is replaced here.
        carry = nand(noCarry, noLateCarry);
        return sum;
    }

    Delays delays;
    std::mt19937 random{1};
    Nets inputs;
    Nets product;
    std::vector<Gate> gates;
    std::vector<std::string> vectors;
};

// Of this process and those it has waited for, so that other work on the machine matters little.
double ProcessorSeconds() {
    double seconds = 0;
    for (const auto who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage;
        getrusage(who, &usage);
        for (const timeval& time : {usage.ru_utime, usage.ru_stime}) {
            seconds += static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_usec);
        }
    }
    return seconds;
}

// The time of a child process shows up only once it has been waited for, so work must not return
// while one is still running.
template <typename Work>
double SecondsOf(Work work) {
    const double start = ProcessorSeconds();
    work();
    return ProcessorSeconds() - start;
}

// Writes the gates as a module that applies the vectors and prints one product per line. Inputs
// and product bits are joined in list order, so the leftmost digit belongs to the first net, as in
// the strings of the other engines.
std::string VerilogOf(const Multiplier& multiplier) {
    const std::string inputs = Joined(multiplier.inputs, ",");
    std::string text = "module top;\nreg zero = 0;\nreg " + inputs + ";\n";
    for (const Gate& gate : multiplier.gates) {
        const Nets& n = gate.nets;
        const bool inverts = gate.function == Function::Nand;
        if (multiplier.delays == Delays::Unit) {
            text += "wire " + n[2] + (inverts ? "; nand" : "; and") + " #1 (" + n[2] + "," + n[0] +
                    "," + n[1] + ");\n";
        } else {
            const std::string both = "(" + n[0] + "&" + n[1] + ")";
            text += "reg " + n[2] + "; " +
                    TransportModel(n[2], inverts ? "~" + both : both, {n[0], n[1]}, gate.delay);
        }
    }
    // Without +run on the command line the block is skipped, so no vector is applied and no
    // product printed; Time uses such a run to measure the loading.
    text += "initial if ($test$plusargs(\"run\")) begin\n";
    for (size_t i = 0; i < multiplier.vectors.size(); ++i) {
        // The nonblocking assignments with a delay don't hold up the block, so all vectors are
        // scheduled at time 0: the first for time 0, the second for 2000, the third for 4000.
        text += "{" + inputs + "} <= #" + std::to_string(i * kVectorPeriod) + " " +
                std::to_string(multiplier.inputs.size()) + "'b" + multiplier.vectors[i] + ";\n";
    }
    // Samples at 1999, 3999 and so on, the last moment before the next vector arrives.
    return text + "#" + std::to_string(kVectorPeriod - 1) + " repeat (" +
           std::to_string(multiplier.vectors.size()) + ") begin $display(\"%b\", {" +
           Joined(multiplier.product, ",") + "}); #" + std::to_string(kVectorPeriod) +
           "; end\nend\nendmodule\n";
}

// What an event-driven simulator comes to when it knows only two levels and one delay, keeps no
// history and runs on flat arrays: the limit that the engine is measured against.
class FlatUnitDelay {
public:
    explicit FlatUnitDelay(const Multiplier& multiplier) : multiplier_(multiplier) {
        const auto number = [&](const std::string& name) {
            // The size is taken before the insertion, so a new name gets the next free number and
            // a known name keeps its own.
            const auto [at, added] = numbers_.try_emplace(name, static_cast<int>(numbers_.size()));
            return at->second;
        };
        number("zero");
        for (const std::string& input : multiplier.inputs) inputs_.push_back(number(input));
        for (const Gate& gate : multiplier.gates) {
            gates_.push_back({gate.function == Function::Nand, number(gate.nets[0]),
                              number(gate.nets[1]), number(gate.nets[2])});
        }
        for (const std::string& output : multiplier.product) product_.push_back(number(output));

        // Counts the readers of each net one place further on, so that the running sum turns the
        // counts into start positions. With four nets, gate 0 reading nets 1 and 2 and gate 1
        // reading nets 2 and 3, the counts 0 0 1 2 1 become 0 0 1 3 4: the readers of net 2 are at
        // 1 and 2.
        std::vector<int> counts(numbers_.size() + 1, 0);
        for (const FlatGate& gate : gates_) {
            ++counts[static_cast<size_t>(gate.a) + 1];
            if (gate.b != gate.a) ++counts[static_cast<size_t>(gate.b) + 1];
        }
        for (size_t net = 1; net < counts.size(); ++net) counts[net] += counts[net - 1];
        // The starts are copied first, because the loop below uses counts as write positions and
        // moves them on.
        fanOutStart_ = counts;
        fanOut_.resize(static_cast<size_t>(counts.back()));
        for (size_t gate = 0; gate < gates_.size(); ++gate) {
            for (const int net : {gates_[gate].a, gates_[gate].b}) {
                if (net == gates_[gate].b && gates_[gate].a == gates_[gate].b) continue;
                fanOut_[static_cast<size_t>(counts[static_cast<size_t>(net)]++)] =
                    static_cast<int>(gate);
            }
        }
        values_.assign(numbers_.size(), 0);
        evaluatedAt_.assign(gates_.size(), -1);
        // Every gate once, so that the outputs agree with the inputs before the first vector.
        for (size_t gate = 0; gate < gates_.size(); ++gate)
            evaluations_.push_back(static_cast<int>(gate));
        // Settle stops at once when there are no changes, so this first evaluation has to supply
        // them. From all zeros, the NAND gates change to 1.
        Evaluate();
        Settle();
    }

    // Lets each vector die out before it applies the next, without keeping time. The products
    // match those of the timed runs only as long as the multiplier settles within kVectorPeriod.
    // Values carry over from one vector to the next.
    std::vector<std::string> Run() {
        std::vector<std::string> products;
        for (const std::string& levels : multiplier_.vectors) {
            changes_.clear();
            for (size_t i = 0; i < levels.size(); ++i) {
                changes_.push_back({inputs_[i], static_cast<uint8_t>(levels[i] == '1')});
            }
            Settle();
            std::string product;
            for (const int net : product_) product += values_[static_cast<size_t>(net)] ? '1' : '0';
            products.push_back(product);
        }
        return products;
    }

private:
    struct FlatGate {
        bool inverts;
        int a, b, out;
    };
    struct FlatChange {
        int net;
        uint8_t value;
    };

    // Each step applies the changes of its time and evaluates every gate that they reach once, so
    // the value that a gate's output has now is the one its new change must differ from.
    void Settle() {
        while (!changes_.empty()) {
            ++step_;
            evaluations_.clear();
            for (const FlatChange& change : changes_) {
                // A vector lists all inputs, also those that keep their level; these must not wake
                // any gate.
                if (values_[static_cast<size_t>(change.net)] == change.value) continue;
                values_[static_cast<size_t>(change.net)] = change.value;
                const auto net = static_cast<size_t>(change.net);
                for (int at = fanOutStart_[net]; at < fanOutStart_[net + 1]; ++at) {
                    const int gate = fanOut_[static_cast<size_t>(at)];
                    // The step number marks a gate as already listed, so a gate with both inputs
                    // changed is evaluated once, and no marks need clearing between steps.
                    if (std::exchange(evaluatedAt_[static_cast<size_t>(gate)], step_) != step_) {
                        evaluations_.push_back(gate);
                    }
                }
            }
            // Comes after all changes are applied, so that gates see the final values of the step,
            // and after the loop over changes_, which it clears and refills.
            Evaluate();
        }
    }

    void Evaluate() {
        changes_.clear();
        for (const int index : evaluations_) {
            const FlatGate& gate = gates_[static_cast<size_t>(index)];
            const auto both = static_cast<uint8_t>(values_[static_cast<size_t>(gate.a)] &
                                                   values_[static_cast<size_t>(gate.b)]);
            const auto value = static_cast<uint8_t>(both ^ static_cast<uint8_t>(gate.inverts));
            if (value != values_[static_cast<size_t>(gate.out)]) {
                changes_.push_back({gate.out, value});
            }
        }
    }

    const Multiplier& multiplier_;
    std::map<std::string, int> numbers_;
    std::vector<int> inputs_;
    std::vector<int> product_;
    std::vector<FlatGate> gates_;
    // The readers of net n are fanOut_[fanOutStart_[n]] up to, but not including,
    // fanOut_[fanOutStart_[n + 1]]; hence one entry more than there are nets.
    std::vector<int> fanOutStart_;
    std::vector<int> fanOut_;
    std::vector<uint8_t> values_;
    std::vector<int64_t> evaluatedAt_;
    std::vector<int> evaluations_;
    std::vector<FlatChange> changes_;
    int64_t step_ = 0;
};

// Counts from the next event on and stops at the first that lies after the present time, so it
// relies on the list being in order of time.
int EventsDue(const CircuitRec& design) {
    int count = 0;
    for (const EvlEvent* at = design.sim.next; at && at->time <= design.sim.time; at = at->later) {
        ++count;
    }
    return count;
}

// Keeps a reference to the multiplier, which must outlive it. The constructor settles the design,
// so that this work stays out of the timed runs.
class SimulatedMultiplier : public SimulatorWorld {
public:
    explicit SimulatedMultiplier(const Multiplier& multiplier) : multiplier_(multiplier) {
        Inputs({"zero"});
        Inputs(multiplier.inputs);
        for (const Gate& gate : multiplier.gates) {
            Add(Type(gate.function, "iio"), gate.nets, std::to_string(gate.delay));
        }
        Settle();
    }

    // The products. Counting the events takes time of its own.
    std::vector<std::string> Run(int64_t* events = nullptr) {
        // The same object is run several times, so what an earlier run scheduled is cleared before
        // the vectors are set from time 0 again.
        EvlClear(design, 0, EvlClearMode::EventsOnly);
        SimTime time = 0;
        for (const std::string& levels : multiplier_.vectors) {
            for (size_t i = 0; i < levels.size(); ++i) Set(multiplier_.inputs[i], levels[i], time);
            time += kVectorPeriod;
        }
        std::vector<std::string> products;
        for (SimTime end = kVectorPeriod; end <= time; end += kVectorPeriod) {
            // Steps until the period is over or nothing is left to do, which ends the last period,
            // as no vector follows it.
            while (HasWork(*design) && design->sim.time < end) {
                if (events) *events += EventsDue(*design);
                EvlStep(*design, EvlStepMode::Advance);
            }
            products.push_back(Levels(multiplier_.product));
        }
        return products;
    }

private:
    const Multiplier& multiplier_;
};

struct Timings {
    double ours = HUGE_VAL;
    double vvp = HUGE_VAL;
    double flat = HUGE_VAL;  // Of FlatUnitDelay, with delay 1 only.
};

// Each side is given its best of several rounds.
Timings Time(const char* name, Delays delays) {
    const Multiplier multiplier(16, delays, 1000);
    const VerilogProgram program(VerilogOf(multiplier));
    SimulatedMultiplier simulated(multiplier);
    FlatUnitDelay flat(multiplier);
    Timings timings;
    // This run without +run is the loading alone. It is measured once and taken off each of vvp's
    // rounds below.
    const double loading = SecondsOf([&] { program.Run(); });
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::string> products;
        std::vector<std::string> expected;
        timings.ours = std::min(timings.ours, SecondsOf([&] { products = simulated.Run(); }));
        timings.vvp =
            std::min(timings.vvp, SecondsOf([&] { expected = program.Run("+run"); }) - loading);
        EXPECT_TRUE(products == expected) << "The simulators disagree.";
        if (delays != Delays::Unit) continue;
        std::vector<std::string> limit;
        timings.flat = std::min(timings.flat, SecondsOf([&] { limit = flat.Run(); }));
        EXPECT_TRUE(limit == products) << "The flat simulator disagrees.";
    }
    std::printf("%s, %zu gates: %.3f s against vvp's %.3f s", name, multiplier.gates.size(),
                timings.ours, timings.vvp);
    if (delays == Delays::Unit) std::printf(" and the flat engine's %.3f s", timings.flat);
    std::printf("\n");
    return timings;
}

// The first run only counts the events. The timed runs leave the counting out but repeat the same
// vectors, so the count holds for them too: 0.1 s for 1,000,000 events would be 100 ns each.
double NanosecondsPerEvent(int width, int vectorCount) {
    const Multiplier multiplier(width, Delays::Unit, vectorCount);
    SimulatedMultiplier simulated(multiplier);
    int64_t events = 0;
    simulated.Run(&events);
    double seconds = HUGE_VAL;
    for (int round = 0; round < kRounds; ++round) {
        seconds = std::min(seconds, SecondsOf([&] { simulated.Run(); }));
    }
    const double cost = 1e9 * seconds / static_cast<double>(events);
    std::printf("%zu gates: %lld events, %.1f ns each\n", multiplier.gates.size(),
                static_cast<long long>(events), cost);
    return cost;
}

double ResidentMegabytes() {
    double pages = 0;
    // The first number is the total size and the second the resident pages; reading both into one
    // variable leaves the second.
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A clock drives a chain of 100 inverters with delays 1 to 4, which keeps events coming for as
// long as the run needs them.
double MemoryGrowth() {
    SimulatorWorld world;
    world.Add(Function::Clock, "o", "n0", "2,3");
    for (int i = 0; i < 100; ++i) {
        const Nets nets = {"n" + std::to_string(i), "n" + std::to_string(i + 1)};
        world.Add(world.Type(Function::Not, "io"), nets, std::to_string(1 + i % 4));
    }
    world.Reset();
    int64_t events = 0;
    const auto residentAfter = [&](int64_t count) {
        // The count carries on between the two calls, so the second goes on to 100,000,000 events
        // in total.
        while (events < count) {
            events += EventsDue(*world.design);
            EvlStep(*world.design, EvlStepMode::Advance);
        }
        return ResidentMegabytes();
    };
    // The first reading comes after a million events, so that memory taken while starting up does
    // not count as growth.
    const double early = residentAfter(1'000'000);
    return residentAfter(100'000'000) - early;
}

TEST(Simulator, Figures) {
    const Timings unit = Time("delay 1", Delays::Unit);
    const Timings mixed = Time("delays 1 to 4", Delays::Mixed);
    const double small = NanosecondsPerEvent(16, 1000);
    const double large = NanosecondsPerEvent(32, 100);
    const double growth = MemoryGrowth();
    std::printf("speedup_unit_delay: %.2f\nspeedup_mixed_delay: %.2f\n", unit.vvp / unit.ours,
                mixed.vvp / mixed.ours);
    // A ratio of 1 would mean that the simulator is as fast as the flat engine; 2 means that it
    // takes twice the time.
    std::printf("limit_ratio: %.2f\n", unit.ours / unit.flat);
    // The cost growth stays near 1 if an event costs the same among 9952 gates as among 2416.
    std::printf("cost_growth: %.2f\nrss_growth_mb: %.2f\n", large / small, growth);
}

}  // namespace
}  // namespace simulator
