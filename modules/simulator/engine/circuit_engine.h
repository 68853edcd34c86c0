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
// step reads a run of these rather than the pins themselves. The two flags ride in the low bits of
// the pin's address, which its alignment leaves clear, so that four of these fill a cache line.
class FanOut {
public:
    FanOut(PinState* pin, AnyDevice* device, bool receives, bool delayed)
        : pin_(reinterpret_cast<uintptr_t>(pin) | (receives ? kReceives : 0) |
               (delayed ? kDelayed : 0)),
          device_(device) {}

    PinState* Pin() const { return reinterpret_cast<PinState*>(pin_ & ~kFlagBits); }
    AnyDevice* Device() const { return device_; }
    bool Receives() const { return (pin_ & kReceives) != 0; }
    bool Delayed() const { return (pin_ & kDelayed) != 0; }  // The pin has a delay of its own.

private:
    static constexpr uintptr_t kReceives = 1;
    static constexpr uintptr_t kDelayed = 2;
    static constexpr uintptr_t kFlagBits = kReceives | kDelayed;
    static_assert(alignof(PinState) > kFlagBits);

    uintptr_t pin_;
    AnyDevice* device_;
};

struct CircuitEngine {
    EventPool pool;
    TimeIndex pending;

    // The devices that the step evaluates, oldest first. A device taken off the queue in the
    // middle of a walk leaves a null behind, so that the walk's places stay where they were.
    std::vector<AnyDevice*> deviceQueue;

    uint64_t wiredEdition = 0;
    bool hasSubCircuits = false;
    // The runs that the wiring of the devices and of the nets points into.
    std::vector<PinState*> devicePins;
    std::vector<PinState*> netPins;
    std::vector<FanOut> netFanOut;  // One for each of netPins.
    PinState absentPin;             // Stands in for an empty slot of a device.

    std::list<TTRIG> triggers;  // Newest first; only a design has any.
    int lastEditedTrigger = 1;
};

CircuitEngine& MakeEngine(CircuitRec& circuit);

inline CircuitEngine& EngineOf(CircuitRec& circuit) {
    return circuit.sim.engine ? *circuit.sim.engine : MakeEngine(circuit);
}

}  // namespace simulator
