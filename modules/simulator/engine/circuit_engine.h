// What the simulator keeps for a circuit beside the circuit's own records. It goes with the
// circuit, in whatever state that is by then, so nothing here touches a record when it is
// destroyed.
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <vector>

#include "modules/clients/simulator_events.h"
#include "modules/simulator/engine/time_index.h"
#include "modules/simulator/engine/value_store.h"
#include "modules/simulator/triggers/trigger_record.h"

namespace simulator {

// The storage of a circuit's events. Those that are given back are used again.
class EventPool {
public:
    EvlEvent& Take() {
        EvlEvent* event = free_;
        if (!event) [[unlikely]]
            return Grow();
        free_ = event->later;
        return *event;
    }
    void GiveBack(EvlEvent& event) {
        event.later = free_;
        free_ = &event;
    }

private:
    [[gnu::noinline]] EvlEvent& Grow() { return events_.emplace_back(); }

    EvlEvent* free_ = nullptr;
    std::deque<EvlEvent> events_;
};

// What delivering a value to a pin of a net needs, kept in the order of the net's pins, so that a
// step reads a run of these rather than the pins themselves. The two flags ride in the high bits of
// the device's index.
class FanOut {
public:
    FanOut(int32_t pin, int32_t device, bool receives, bool delayed, bool intoSubCircuit)
        : pin_(pin),
          device_(device | (receives ? kReceives : 0) | (delayed ? kDelayed : 0) |
                  (intoSubCircuit ? kIntoSubCircuit : 0)) {}

    int32_t Pin() const { return pin_; }  // Its place among the devices' pins.
    int32_t Device() const { return device_ & ~kFlagBits; }
    bool Receives() const { return (device_ & kReceives) != 0; }
    bool Delayed() const { return (device_ & kDelayed) != 0; }  // The pin has a delay of its own.
    bool IntoSubCircuit() const { return (device_ & kIntoSubCircuit) != 0; }

private:
    static constexpr int32_t kReceives = 1 << 30;
    static constexpr int32_t kDelayed = 1 << 29;
    static constexpr int32_t kIntoSubCircuit = 1 << 28;
    static constexpr int32_t kFlagBits = kReceives | kDelayed | kIntoSubCircuit;

    int32_t pin_;
    int32_t device_;
};

// An entry of a queue. One queued while its circuit's wiring is out of date has no index until
// the circuit is wired again. One taken off in the middle of a walk leaves an entry without a
// record behind, so that the walk's places stay where they were.
template <typename Record>
struct Queued {
    Record* record = nullptr;
    int32_t index = -1;
};

// How a step treats a device.
enum class Evaluation : uint8_t {
    General,
    Gate,         // A plain gate whose pins fit it.
    SingleInput,  // A NOT, or a buffer of one bit without an enable.
};

// What a step reads of a device, by the device's index.
struct WiredDevice {
    int32_t firstPin = 0;  // Its place among the devices' pins.
    int16_t pinCount = 0;
    int16_t inputCount = 0;
    int16_t delay1 = 0;
    Function function = Function::None;
    Evaluation evaluation = Evaluation::General;
    bool hasSubCircuit = false;
};

// What a step reads of a pin, by its place among the devices' pins.
struct WiredPinCopy {
    int32_t net = -1;   // The index of its net.
    int32_t delay = 0;  // Its own, as PinState::delay.
    PinType type = PinType::Undefined;
    int16_t index = 0;  // As PinState::index.
};

// PinValues::copies.
inline constexpr uint8_t kInvertedCopy = 0x1;

// What a step reads of a net, by the net's index.
struct WiredNet {
    int32_t firstPin = 0;  // Its place in netPins and netFanOut.
    int32_t pinCount = 0;
    int32_t driver = -1;  // The place among the devices' pins of the first that can drive it.
    bool multiDriven = false;
    bool onSwitch = false;
    bool readsOldInputs = false;
    bool quietWhenSame = false;  // An instance net, which passes nothing on when it stays as it was.
};

struct CircuitEngine {
    EventPool pool;
    TimeIndex pending;

    // The nets that a step resolves and the devices that it evaluates, oldest first.
    std::vector<Queued<AnySignal>> netQueue;
    std::vector<Queued<AnyDevice>> deviceQueue;

    uint64_t wiredEdition = 0;
    bool hasSubCircuits = false;

    // By index, in the order of the wiring.
    std::vector<AnySignal*> nets;
    std::vector<WiredNet> wiredNets;
    ValueStore<NetState> netStates;
    std::vector<AnyDevice*> devices;
    std::vector<WiredDevice> wiredDevices;
    ValueStore<DeviceState> deviceStates;

    // The devices' pins, device by device, and the nets' pins, net by net.
    std::vector<PinState*> devicePins;
    std::vector<WiredPinCopy> pinCopies;  // One for each of devicePins.
    ValueStore<PinValues> pinValues;      // Likewise; an empty slot has an entry of no pin.
    std::vector<PinState*> netPins;
    std::vector<FanOut> netFanOut;  // One for each of netPins.
    PinState absentPin;             // Stands in for an empty slot of a device.

    std::list<TTRIG> triggers;  // Newest first; only a design has any.
    int lastEditedTrigger = 1;

    int32_t IndexOf(const AnySignal& net) const { return netStates.IndexOf(net.state); }
    int32_t IndexOf(const AnyDevice& device) const { return deviceStates.IndexOf(device.state); }
    int32_t IndexOf(const PinState& pin) const { return pinValues.IndexOf(pin.values); }
};

CircuitEngine& MakeEngine(CircuitRec& circuit);

inline CircuitEngine& EngineOf(CircuitRec& circuit) {
    return circuit.sim.engine ? *circuit.sim.engine : MakeEngine(circuit);
}

}  // namespace simulator
