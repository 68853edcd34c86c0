// The simulator against Icarus Verilog, on array multipliers whose input vectors are all scheduled
// ahead, and its memory over a long run. The time that vvp takes to load a netlist is not counted.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/engine/work_queues.h"
#include "tests/modules/simulator/support/simulator_world.h"
#include "tests/modules/simulator/support/verilog.h"

namespace simulator {
namespace {

constexpr SimTime kVectorPeriod = 2000;
constexpr int kRounds = 3;

enum class Delays { Unit, Mixed };

struct Gate {
    Function function;
    Nets nets;  // Two inputs and the output.
    int delay;
};

struct Multiplier {
    Multiplier(int width, Delays kind, int vectorCount) : delays(kind) {
        for (int bit = 0; bit < 2 * width; ++bit) inputs.push_back("i" + std::to_string(bit));
        Nets sum(static_cast<size_t>(width), "zero");
        for (int row = 0; row < width; ++row) {
            std::string carry = "zero";
            for (int column = 0; column < width; ++column) {
                const std::string term = Add(Function::And, inputs[column], inputs[width + row]);
                sum[column] = row == 0 ? term : FullAdder(sum[column], term, carry);
            }
            product.push_back(sum.front());
            sum.erase(sum.begin());
            sum.push_back(carry);
        }
        product.insert(product.end(), sum.begin(), sum.end());
        vectors.resize(static_cast<size_t>(vectorCount));
        for (std::string& levels : vectors) {
            for (size_t bit = 0; bit < inputs.size(); ++bit) levels += "01"[random() % 2];
        }
    }

    std::string Add(Function function, const std::string& a, const std::string& b) {
        const int delay = delays == Delays::Unit ? 1 : 1 + static_cast<int>(random() % 4);
        gates.push_back({function, {a, b, "n" + std::to_string(gates.size())}, delay});
        return gates.back().nets.back();
    }

    // Answers the sum, and replaces the carry.
    std::string FullAdder(const std::string& a, const std::string& b, std::string& carry) {
        const auto nand = [&](const std::string& x, const std::string& y) {
            return Add(Function::Nand, x, y);
        };
        const auto halfAdder = [&](const std::string& x, const std::string& y) {
            const std::string notBoth = nand(x, y);
            const std::string left = nand(x, notBoth);
            return std::pair(nand(left, nand(y, notBoth)), notBoth);
        };
        const auto [partial, noCarry] = halfAdder(a, b);
        const auto [sum, noLateCarry] = halfAdder(partial, carry);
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

template <typename Work>
double SecondsOf(Work work) {
    const double start = ProcessorSeconds();
    work();
    return ProcessorSeconds() - start;
}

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
    text += "initial if ($test$plusargs(\"run\")) begin\n";
    for (size_t i = 0; i < multiplier.vectors.size(); ++i) {
        text += "{" + inputs + "} <= #" + std::to_string(i * kVectorPeriod) + " " +
                std::to_string(multiplier.inputs.size()) + "'b" + multiplier.vectors[i] + ";\n";
    }
    return text + "#" + std::to_string(kVectorPeriod - 1) + " repeat (" +
           std::to_string(multiplier.vectors.size()) + ") begin $display(\"%b\", {" +
           Joined(multiplier.product, ",") + "}); #" + std::to_string(kVectorPeriod) +
           "; end\nend\nendmodule\n";
}

int EventsDue(const CircuitRec& design) {
    int count = 0;
    for (const EvlEvent* at = design.sim.next; at && at->time <= design.sim.time; at = at->later) {
        ++count;
    }
    return count;
}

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
        EvlClear(design, 0, EvlClearMode::EventsOnly);
        SimTime time = 0;
        for (const std::string& levels : multiplier_.vectors) {
            for (size_t i = 0; i < levels.size(); ++i) Set(multiplier_.inputs[i], levels[i], time);
            time += kVectorPeriod;
        }
        std::vector<std::string> products;
        for (SimTime end = kVectorPeriod; end <= time; end += kVectorPeriod) {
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

// Each side is given its best of several rounds.
double SpeedUp(const char* name, Delays delays) {
    const Multiplier multiplier(16, delays, 1000);
    const VerilogProgram program(VerilogOf(multiplier));
    SimulatedMultiplier simulated(multiplier);
    double ours = HUGE_VAL;
    double theirs = HUGE_VAL;
    const double loading = SecondsOf([&] { program.Run(); });
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::string> products;
        std::vector<std::string> expected;
        ours = std::min(ours, SecondsOf([&] { products = simulated.Run(); }));
        theirs = std::min(theirs, SecondsOf([&] { expected = program.Run("+run"); }) - loading);
        EXPECT_TRUE(products == expected) << "The simulators disagree.";
    }
    std::printf("%s, %zu gates: %.3f s against vvp's %.3f s\n", name, multiplier.gates.size(), ours,
                theirs);
    return theirs / ours;
}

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
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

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
        while (events < count) {
            events += EventsDue(*world.design);
            EvlStep(*world.design, EvlStepMode::Advance);
        }
        return ResidentMegabytes();
    };
    const double early = residentAfter(1'000'000);
    return residentAfter(100'000'000) - early;
}

TEST(Simulator, Figures) {
    const double unit = SpeedUp("delay 1", Delays::Unit);
    const double mixed = SpeedUp("delays 1 to 4", Delays::Mixed);
    const double small = NanosecondsPerEvent(16, 1000);
    const double large = NanosecondsPerEvent(32, 100);
    const double growth = MemoryGrowth();
    std::printf("speedup_unit_delay: %.2f\nspeedup_mixed_delay: %.2f\n", unit, mixed);
    std::printf("cost_growth: %.2f\nrss_growth_mb: %.2f\n", large / small, growth);
}

}  // namespace
}  // namespace simulator
