/*
 * Turns a device description into a list of parts whose pins carry net numbers. Build adds the
 * arrays first, then gives the input nodes their nets, then adds input registers and ports, and
 * last the output registers, buffers and ports. The stages meet in inputs_, which finds a node's
 * net, and in merged_, which records nets found to be connected. A failed check sets failed_ while
 * the work goes on, mostly with absent nets, and the result is dropped at the end.
 */
#include "modules/pld/building/pld_netlist.h"

#include <algorithm>
#include <deque>

#include "modules/pld/building/primitive_pins.h"

namespace pld {
namespace {

enum RegisterKind {
    kNoRegister = 0,
    kD = 1,
    kT = 2,
    kJk = 3,
    kSwitchedJk = 4,  // JK or D, as the mode control says.
    kSetReset = 5,
    kOtherD = 6,
    kLatchLow = 7,
    kEnabledD = 11,
    kLatchHigh = 12,
    kSwitched = 15,  // These two have a sub-kind.
    kOtherSwitched = 16,
    kThirdD = 17,
    kLastRegisterKind = 18,
};
// Tested for outputs only. Kind 18 passes the range check in AddRegister but is still refused for
// an output.
constexpr int kRefusedOutputRegisters[] = {8, 9, 10, 13, 14, 18};

enum RegisterSubKind { kJkModeHigh = 2, kToggleModeLow = 3, kToggleModeHigh = 4 };

// The pin that takes the data, or the first of two; 0 if the kind has none.
int DataPin(int kind) {
    switch (kind) {
        case kD:
        case kOtherD:
        case kEnabledD:
        case kThirdD: return reg::kD;
        case kT: return reg::kToggle;
        case kJk:
        case kSwitchedJk:
        case kSwitched:
        case kOtherSwitched: return reg::kJ;
        case kSetReset: return reg::kSet;
        case kLatchLow: return reg::kLatchWhileLow;
        case kLatchHigh: return reg::kLatchWhileHigh;
        default: return 0;
    }
}

// Wherever it takes a node number or a net, a negative one stands for none and joins nothing.
class NetlistBuilder {
public:
    explicit NetlistBuilder(const tPLD& pld) : pld_(pld) {}

    std::optional<std::vector<NetlistPart>> Build(const PlaTables& tables) {
        Require(std::ssize(pld_.inNodes) == pld_.signalCount &&
                std::ssize(pld_.outNodes) == pld_.signalCount);
        AddArrays(tables);
        // All input nodes need their nets before any register is added, because a register's
        // controls may refer to an input node that comes later in the list.
        for (const PlaInNode& node : pld_.inNodes) FeedArray(node);
        for (const PlaInNode& node : pld_.inNodes) AddInput(node);
        for (const PlaOutNode& node : pld_.outNodes) AddOutput(node);
        if (failed_) return std::nullopt;
        // Pins keep the net they were first given while merging goes on. Only after the last merge
        // can each be replaced by its representative, so that joined pins show equal numbers.
        for (NetlistPart& part : parts_) {
            for (auto& [pin, net] : part.nets) net = Representative(net);
        }
        return std::vector(parts_.begin(), parts_.end());
    }

private:
    struct InputSignal {
        Net net = kAbsent;
        bool reached = false;  // It feeds the array or comes from a pin.
    };

    bool Require(bool condition) {
        failed_ |= !condition;
        return condition;
    }

    // Nets

    Net Representative(Net net) {
        while (merged_[static_cast<size_t>(net)] != net) {
            Net& next = merged_[static_cast<size_t>(net)];
            // Shortens the chain on the way: if 0 leads to 1 and 1 to 2, a search from 0 makes 0
            // lead straight to 2.
            net = next = merged_[static_cast<size_t>(next)];
        }
        return net;
    }

    // A new net's number is its own index in merged_, so it starts as its own representative.
    Net NewNet() { return merged_.emplace_back(static_cast<Net>(merged_.size())); }

    Net NetOf(NetlistPart& part, int pin) {
        if (!part.nets.contains(pin)) part.nets[pin] = NewNet();
        return part.nets[pin];
    }

    void Merge(Net a, Net b) {
        if (a >= 0 && b >= 0) merged_[static_cast<size_t>(Representative(a))] = Representative(b);
    }

    void Join(NetlistPart& part, int pin, Net net) {
        // The test comes before NetOf, so a pin joined to an absent net does not get a net of its
        // own.
        if (net >= 0) Merge(NetOf(part, pin), net);
    }

    // The references handed out must survive later additions, as lastArray_ and the flip-flop of
    // an output do. A deque keeps them valid when it grows at the end; a vector would not.
    NetlistPart& Add(Primitive primitive) { return parts_.emplace_back(NetlistPart{primitive}); }

    void AddPort(Primitive primitive, const PldPort& port, Net net) {
        NetlistPart& part = Add(primitive);
        part.name = port.PinName();
        Join(part, kPortPin, net);
    }

    Net Inverted(Net net) {
        NetlistPart& gate = Add(Primitive::Not);
        Join(gate, inverter::kInput, net);
        return NetOf(gate, inverter::kOutput);
    }

    // References between nodes

    template <typename Node>
    const Node* Find(const std::vector<Node>& nodes, int Node::* key, int number) {
        if (number < 0) return nullptr;
        const auto found = std::ranges::find(nodes, number, key);
        // A negative number is simply no reference, but a given number that matches no node fails
        // the whole build.
        return Require(found != nodes.end()) ? &*found : nullptr;
    }

    const PlaOrNode* OrNode(int index) { return Find(pld_.orNodes, &PlaOrNode::index, index); }

    Net InputNet(int number) {
        return number >= 0 && Require(inputs_.contains(number)) ? inputs_[number].net : kAbsent;
    }

    // The array's output for an OR node.
    Net Sum(int index) {
        // Pins count from 1 with the inputs first. An array with 10 inputs has the sum of node 0
        // on pin 11.
        return OrNode(index) ? NetOf(*lastArray_, firstSumPin_ + index) : kAbsent;
    }

    // What an OR node gives a register.
    Net Source(int index) {
        const PlaOrNode* node = OrNode(index);
        if (!node || !node->ComesFromPin()) return Sum(index);
        const Net pin = InputNet(node->inputNode);
        // A sum from the array has its inversion in the table already. A signal straight from a
        // pin bypasses the table and needs a gate.
        return node->mode == PlaOrNode::kInverted ? Inverted(pin) : pin;
    }

    Net DataOf(int outputNode) {
        const PlaOutNode* node = Find(pld_.outNodes, &PlaOutNode::number, outputNode);
        return node ? Source(node->data) : kAbsent;
    }

    // Stages

    void AddArrays(const PlaTables& tables) {
        NetlistPart& main = Add(Primitive::MainPla);
        lastArray_ = &main;
        firstSumPin_ = tables.main.inputs + 1;
        if (!tables.exclusiveOr) return;
        lastArray_ = &Add(Primitive::XorPla);
        for (int pin = 1; pin <= tables.exclusiveOr->inputs; ++pin) {
            // Output pins of the main array feed the second array in order: with 10 inputs and 4
            // nodes, main pins 11 to 18 go to pins 1 to 8, and the sum of node 0 then comes from
            // pin 9.
            Join(*lastArray_, pin, NetOf(main, tables.main.inputs + pin));
        }
        firstSumPin_ = tables.exclusiveOr->inputs + 1;
    }

    void FeedArray(const PlaInNode& node) {
        InputSignal& input = inputs_[node.number];
        // Nodes that share a number also share one net.
        if (input.net < 0) input.net = NewNet();
        for (const int plaInput : node.plaInputs) {
            // The main array was added first, so it is the front part. Array inputs count from 0
            // and pins from 1.
            if (Require(plaInput < pld_.plaInputCount))
                Join(parts_.front(), plaInput + 1, input.net);
            input.reached = true;
        }
    }

    void AddInput(const PlaInNode& node) {
        InputSignal& input = inputs_[node.number];
        Net fromPin = input.net;
        if (node.registerKind != kNoRegister) {
            NetlistPart& part = AddRegister(node.registerKind, node.controls);
            // With a register, the node's net is the output Q, and the package pin drives the data
            // pin instead. A kind without a data pin leaves the port unconnected.
            Join(part, reg::kQ, input.net);
            const int dataPin = DataPin(node.registerKind);
            fromPin = dataPin != 0 ? NetOf(part, dataPin) : kAbsent;
        }
        const auto port = std::ranges::find_if(pld_.ports, [&](const PldPort& candidate) {
            // Ports that also have an output node are left to AddOutput, which makes them
            // bidirectional.
            return candidate.inputNode == node.number && candidate.outputNode < 0;
        });
        if (node.number < 0 || port == pld_.ports.end()) return;
        AddPort(Primitive::PortIn, *port, fromPin);
        input.reached = true;
    }

    NetlistPart& AddRegister(int kind, const RegisterControls& controls) {
        Require(kind >= kD && kind <= kLastRegisterKind);
        NetlistPart& part = Add(Primitive::Register);
        // Each control goes through Source, so it may come from the array or directly from a pin,
        // and an absent one leaves its register pin unjoined.
        Join(part, reg::kClock, Source(controls.clock));
        Join(part, reg::kClockEnable, Source(controls.clockEnable));
        Join(part, reg::kAsyncReset, Source(controls.asyncReset));
        Join(part, reg::kAsyncSet, Source(controls.asyncSet));
        Join(part, reg::kAsyncLoad, Source(controls.asyncLoad));
        Join(part, reg::kSyncReset, Source(controls.syncReset));
        Join(part, reg::kSyncSet, Source(controls.syncSet));
        Join(part, reg::kSyncLoad, Source(controls.syncLoad));
        return part;
    }

    void JoinSwitchedData(NetlistPart& part, const PlaOutNode& node) {
        const int subKind = node.registerSubKind;
        // Kind kSwitchedJk works as JK whatever its sub-kind.
        const bool toggles = node.registerKind != kSwitchedJk &&
                             (subKind == kToggleModeLow || subKind == kToggleModeHigh);
        // The toggling form feeds D and the toggle pin from the node's own data. The other form
        // feeds D and J from the first partner and K from the second.
        const Net data = toggles ? Source(node.data) : DataOf(node.firstPartner);
        Join(part, reg::kD, data);
        Join(part, toggles ? reg::kToggle : reg::kJ, data);
        if (!toggles) Join(part, reg::kK, DataOf(node.secondPartner));
        Join(part, reg::kMode, DataOf(node.modePartner));
        // For kind kSwitched, sub-kind 3 toggles with level "0", and sub-kind 2 uses J and K with
        // level "1".
        part.levels[reg::kModeLevel] = subKind == kJkModeHigh || subKind == kToggleModeHigh;
    }

    NetlistPart& AddOutputRegister(const PlaOutNode& node) {
        const int kind = node.registerKind;
        NetlistPart& part = AddRegister(kind, node.controls);
        if (kind == kSwitchedJk || kind == kSwitched || kind == kOtherSwitched) {
            JoinSwitchedData(part, node);
        } else if (const int dataPin = DataPin(kind)) {
            Join(part, dataPin, Source(node.data));
        }
        // The first of the two data pins was joined above from the node's own data; the second
        // takes the data of the partner node.
        if (kind == kJk) Join(part, reg::kK, DataOf(node.secondPartner));
        if (kind == kSetReset) Join(part, reg::kReset, DataOf(node.secondPartner));
        // The first version of the file has no field for the clock enable.
        if (kind == kEnabledD && pld_.version < 2)
            Join(part, reg::kClockEnable, DataOf(node.secondPartner));
        if (node.notQFeedback >= 0) Join(part, reg::kNotQ, InputNet(node.notQFeedback));
        if (node.qFeedback >= 0) Join(part, reg::kQ, InputNet(node.qFeedback));
        return part;
    }

    Net Enable(const PlaOrNode& node) {
        // The enable is the sum alone, the pin alone, or the AND of both. An inverted enable node
        // is not dealt with here: AddOutputStage chooses the buffer's enable pin by it.
        if (!node.ComesFromPin()) return Sum(node.index);
        const Net pin = InputNet(node.inputNode);
        if (node.kind == PlaOrNode::kPin) return pin;
        // The flag reflects the stages so far, including outputs already added, so the order of
        // the output nodes can decide whether an inverter is put in.
        const bool reached = pin < 0 || inputs_[node.inputNode].reached;
        const Net gated = reached ? pin : Inverted(pin);
        NetlistPart& gate = Add(Primitive::And);
        Join(gate, and_gate::kFirstInput, Sum(node.index));
        Join(gate, and_gate::kSecondInput, gated);
        return NetOf(gate, and_gate::kOutput);
    }

    // Answers the net of the package pin.
    Net AddOutputStage(const PlaOutNode& node, NetlistPart* flipFlop) {
        const bool inverted = node.mode == PlaOutNode::kInverted;
        const PlaOrNode* enable = OrNode(node.enable);
        // Without an enable there is no buffer, so an inversion comes from the flip-flop's
        // inverted output or from a gate.
        if (!enable) {
            Require(inverted || node.mode == PlaOutNode::kDirect);
            if (flipFlop) return NetOf(*flipFlop, inverted ? reg::kNotQ : reg::kQ);
            return inverted ? Inverted(Sum(node.data)) : Sum(node.data);
        }
        const Net enableNet = Enable(*enable);
        NetlistPart& part = Add(Primitive::TristateBuffer);
        Join(part, enable->mode == PlaOrNode::kInverted ? buffer::kNotEnable : buffer::kEnable,
             enableNet);
        // Here the buffer does the inverting, so the flip-flop gives its plain output Q in both
        // cases.
        Join(part, inverted ? buffer::kNotData : buffer::kData,
             flipFlop ? NetOf(*flipFlop, reg::kQ) : Sum(node.data));
        // Level 1 sets the pin high and a greater one sets it low; at 0 or less the pin gets no
        // level.
        if (node.bufferLevel >= 1) part.levels[buffer::kLevel] = node.bufferLevel == 1;
        return NetOf(part, buffer::kOutput);
    }

    void AddOutput(const PlaOutNode& node) {
        Require(std::ranges::count(kRefusedOutputRegisters, node.registerKind) == 0);
        // This feedback takes the sum from before any register or buffer. It comes ahead of the
        // test for an unused output, so such a node can still feed its sum back.
        if (node.dataFeedback >= 0) Merge(InputNet(node.dataFeedback), Sum(node.data));
        if (node.mode == PlaOutNode::kUnused) return;

        const bool registered = node.registerKind != kNoRegister && !node.bypassesRegister;
        NetlistPart* flipFlop = registered ? &AddOutputRegister(node) : nullptr;
        const Net pin = AddOutputStage(node, flipFlop);
        // A register that can be loaded takes its load data from the net of its own package pin.
        if (flipFlop && (node.controls.asyncLoad >= 0 || node.controls.syncLoad >= 0)) {
            Join(*flipFlop, reg::kNotLoadData, pin);
        }
        // The input node sees the package pin itself, behind the buffer, and thus also a signal
        // that a bidirectional port brings in.
        if (const Net feedback = InputNet(node.pinFeedback); feedback >= 0) {
            Merge(feedback, pin);
            inputs_[node.pinFeedback].reached = true;
        }
        const auto port = std::ranges::find(pld_.ports, node.number, &PldPort::outputNode);
        if (node.number < 0 || port == pld_.ports.end()) return;
        AddPort(port->inputNode < 0 ? Primitive::PortOut : Primitive::PortBidirectional, *port,
                pin);
    }

    const tPLD& pld_;
    std::deque<NetlistPart> parts_;
    // An entry may lead on to further ones; Representative follows them to the end.
    std::vector<Net> merged_;  // For each net, itself or one that it has been merged into.
    std::map<int, InputSignal> inputs_;
    // The array that gives the finished sums: the second one if there is one, otherwise the main
    // array.
    NetlistPart* lastArray_ = nullptr;
    int firstSumPin_ = 0;
    bool failed_ = false;
};

}  // namespace

std::optional<std::vector<NetlistPart>> MakeNetlist(const tPLD& pld, const PlaTables& tables) {
    return NetlistBuilder(pld).Build(tables);
}

}  // namespace pld
