// What the simulator keeps for a circuit beside the circuit's own records. It goes with the
// circuit, in whatever state that is by then, so nothing here touches a record when it is
// destroyed.
#pragma once

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "modules/clients/simulator_events.h"
#include "modules/simulator/engine/event_pool.h"
#include "modules/simulator/engine/queue_places.h"
#include "modules/simulator/engine/record_chains.h"
#include "modules/simulator/engine/time_index.h"
#include "modules/simulator/engine/value_store.h"
#include "modules/simulator/triggers/trigger_record.h"

namespace simulator {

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
    // A pin that receives the value at once, and only in this circuit.
    bool Plain() const { return (device_ & kFlagBits) == kReceives; }

private:
    static constexpr int32_t kReceives = 1 << 30;
    static constexpr int32_t kDelayed = 1 << 29;
    static constexpr int32_t kIntoSubCircuit = 1 << 28;
    static constexpr int32_t kFlagBits = kReceives | kDelayed | kIntoSubCircuit;

    int32_t pin_;
    int32_t device_;
};

// A queue of a circuit's nets or devices, oldest first. An entry is the record's index in the
// wiring; one that joined while the wiring was out of date stands for a record kept aside, and one
// taken off in the middle of a walk leaves kGone behind, so that the walk's places hold.
template <typename Record>
class WorkQueue {
public:
    static constexpr int32_t kGone = -1;
    static bool IsAside(int32_t entry) { return entry < kGone; }

    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    int32_t* Entries() { return entries_.data(); }
    int32_t& operator[](size_t place) { return entries_[place]; }
    Record* Aside(int32_t entry) const { return aside_[static_cast<size_t>(kGone - 1 - entry)]; }

    [[gnu::always_inline]] void Push(int32_t index) {
        if (entries_.size() == entries_.capacity()) [[unlikely]]
            return Grow(index);
        entries_.push_back(index);
    }
    void PushAside(Record& record) {
        entries_.push_back(kGone - 1 - static_cast<int32_t>(aside_.size()));
        aside_.push_back(&record);
    }
    void Clear() {
        entries_.clear();
        aside_.clear();
        if (places_.made) [[unlikely]]
            places_ = {};
    }

    // Where the records stand in the queue, so that taking many off costs no walk each. It is made
    // when the first record is taken off, covers the entries that joined since whenever it is
    // asked for, and goes with the entries. Its owner keeps it true of the entries it covers.
    struct Places {
        QueuePlaces chains;
        size_t covered = 0;  // The places at the queue's start that the chains hold.
        size_t live = 0;     // Of those, the ones not taken off.
        bool made = false;
        uint64_t wiredEdition = 0;  // The indices' wiring.
    };
    Places& PlacesOfRecords() { return places_; }
    // Gives back what the places hold, for an edit that is over.
    void ForgetPlaces() {
        if (places_.made) places_ = {};
    }

    // Held by each walk over the queue by places, for as long as it goes.
    class Walk {
    public:
        explicit Walk(WorkQueue& queue) : queue_(queue) { ++queue_.walks_; }
        ~Walk() { --queue_.walks_; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        WorkQueue& queue_;
    };
    bool Walked() const { return walks_ > 0; }

    // Drops the kGone entries and gives back what they held, keeping the others in their order.
    // The places go with them, to be made again when asked for. Never while the queue is walked.
    void DropGone() {
        std::vector<int32_t> entries;
        std::vector<Record*> aside;
        entries.reserve(places_.live);
        std::vector<int32_t> renumbered(aside_.size(), kGone);
        for (const int32_t entry : entries_) {
            if (entry == kGone) continue;
            if (IsAside(entry)) {
                int32_t& now = renumbered[static_cast<size_t>(kGone - 1 - entry)];
                if (now == kGone) {
                    now = kGone - 1 - static_cast<int32_t>(aside.size());
                    aside.push_back(Aside(entry));
                }
                entries.push_back(now);
            } else {
                entries.push_back(entry);
            }
        }
        entries_.swap(entries);
        aside_.swap(aside);
        places_ = {};
    }

private:
    [[gnu::noinline]] void Grow(int32_t index) { entries_.push_back(index); }

    std::vector<int32_t> entries_;
    std::vector<Record*> aside_;
    Places places_;
    int walks_ = 0;
};

// How a step treats a device.
enum class Evaluation : uint8_t {
    General,
    Clock,  // A clock of one pin, which a step ticks from the wiring alone.
    // From here on, the kinds that a step evaluates from the wiring alone.
    Gate,         // A plain gate whose pins fit it.
    SingleInput,  // A NOT, or a buffer of one bit without an enable.
};

// PinValues::copies. It lies beyond every value, so that a value and the copy together can index
// a table.
inline constexpr uint8_t kInvertedCopy = 0x10;
static_assert(kEvlValueCount <= kInvertedCopy);

// What a step reads of a device's wiring, kept with its DeviceState; the two fill 32 bytes.
struct WiredDevice {
    int32_t firstPin = 0;  // Its place among the devices' pins.
    int16_t pinCount = 0;
    int16_t inputCount = 0;
    Function function = Function::None;
    int16_t delay1 = 0;
    // Of its last pin, which is the output of a device that Evaluation fits.
    int32_t outputNet = -1;   // Its net's index.
    int16_t outputDelay = 0;  // Its own, as PinState::delay, which wiring keeps to 16 bits.
    int16_t delay2 = 0;
    int16_t outputIndex = 0;
    uint8_t outputType = 0;  // A PinType.
    Evaluation evaluation = Evaluation::General;
};
static_assert(sizeof(WiredDevice) + sizeof(DeviceState) <= 32);

// What a step reads of a net's wiring, kept with its NetState; the two fill 32 bytes.
struct WiredNet {
    int32_t firstPin = 0;  // Its place in netPins and netFanOut.
    int32_t pinCount = 0;
    int32_t driver = -1;  // The place among the devices' pins of the first that can drive it.
    // That pin again, as its device's index and its number there, so that an event of the driver
    // finds the pin without reading the device's entry.
    int32_t driverDevice = -1;
    int16_t driverPin = 0;
    // It has one driver, and no switch or port joins it to another.
    bool followsDriver : 1 = false;
    bool readsOldInputs : 1 = false;
    // An instance net, which passes nothing on when it stays as it was.
    bool quietWhenSame : 1 = false;
};
static_assert(sizeof(WiredNet) + sizeof(NetState) <= 32);

// The events of each net and device, for edits of many records at once. A chain may name events
// that have gone since; one that lacks some is made again, and a step drops them all.
struct EventLookup {
    RecordChains<EvlEvent*> ofNets;
    RecordChains<EvlEvent*> ofDevices;

    bool empty() const { return ofNets.Empty() && ofDevices.Empty(); }
};

struct CircuitEngine {
    EventPool pool;
    TimeIndex pending;
    EventLookup eventsOfRecords;

    // The nets that a step passes on, those of them that it resolves, and the devices that it
    // evaluates. A net that only follows its driver is resolved as soon as the driver changes,
    // and then needs no place among those resolved.
    WorkQueue<AnySignal> netQueue;
    WorkQueue<AnySignal> resolveQueue;
    WorkQueue<AnyDevice> deviceQueue;
    size_t devicesDone = 0;  // The places at the queue's start that evaluation has taken off.
    std::vector<AnyDevice*> changedDevices;  // Those whose sub-circuits kept history this step.

    uint64_t wiredEdition = 0;
    bool hasSubCircuits = false;

    // By index, in the order of the wiring.
    std::vector<AnySignal*> nets;
    ValueStore<NetState, WiredNet> netStates;
    std::vector<AnyDevice*> devices;
    ValueStore<DeviceState, WiredDevice> deviceStates;

    // The devices' pins, device by device, and the nets' pins, net by net.
    std::vector<PinState*> devicePins;
    ValueStore<PinValues, NoWiring> pinValues;  // One for each of devicePins, empty slots too.
    std::vector<PinState*> netPins;
    std::vector<FanOut> netFanOut;  // One for each of netPins.
    PinState absentPin;             // Stands in for an empty slot of a device.

    std::list<TTRIG> triggers;  // Newest first; only a design has any.
    int lastEditedTrigger = 1;

    int32_t IndexOf(const AnySignal& net) const { return netStates.IndexOf(net.state); }
    int32_t IndexOf(const AnyDevice& device) const { return deviceStates.IndexOf(device.state); }
    // The index, if the wiring holds the record there; else -1.
    int32_t WiredIndexOf(const AnySignal& net) const { return Checked(IndexOf(net), nets, &net); }
    int32_t WiredIndexOf(const AnyDevice& device) const {
        return Checked(IndexOf(device), devices, &device);
    }
    int32_t IndexOf(const PinState& pin) const { return pinValues.IndexOf(pin.values); }
    WiredNet& WiredNetAt(size_t index) { return netStates.WiredAt(index); }
    WiredDevice& WiredDeviceAt(size_t index) { return deviceStates.WiredAt(index); }
    AnySignal* RecordAt(const WorkQueue<AnySignal>& queue, int32_t entry) const {
        return entry >= 0                             ? nets[static_cast<size_t>(entry)]
               : WorkQueue<AnySignal>::IsAside(entry) ? queue.Aside(entry)
                                                      : nullptr;
    }
    AnyDevice* RecordAt(const WorkQueue<AnyDevice>& queue, int32_t entry) const {
        return entry >= 0                             ? devices[static_cast<size_t>(entry)]
               : WorkQueue<AnyDevice>::IsAside(entry) ? queue.Aside(entry)
                                                      : nullptr;
    }
    const WiredNet& WiredNetAt(size_t index) const { return netStates.WiredAt(index); }
    const WiredDevice& WiredDeviceAt(size_t index) const { return deviceStates.WiredAt(index); }

private:
    template <typename Record>
    static int32_t Checked(int32_t index, const std::vector<Record*>& records,
                           const Record* record) {
        return index >= 0 && static_cast<size_t>(index) < records.size() &&
                       records[static_cast<size_t>(index)] == record
                   ? index
                   : -1;
    }
};

// The runs of an engine that a step's loops read, at addresses that hold while the step runs; see
// ValueStore::Entries.
struct Runs {
    explicit Runs(CircuitEngine& engine)
        : nets(engine.netStates.Entries()),
          devices(engine.deviceStates.Entries()),
          pins(engine.pinValues.Entries()),
          fanOut(engine.netFanOut.data()),
          netRecords(engine.nets.data()),
          deviceRecords(engine.devices.data()) {}

    NetState& Net(int32_t index) const { return nets[index].values; }
    const WiredNet& WiredNetAt(int32_t index) const { return nets[index].wired; }
    DeviceState& Device(int32_t index) const { return devices[index].values; }
    const WiredDevice& WiredDeviceAt(int32_t index) const { return devices[index].wired; }
    PinValues& Pin(int32_t place) const { return pins[place].values; }

    ValueStore<NetState, WiredNet>::Entry* nets;
    ValueStore<DeviceState, WiredDevice>::Entry* devices;
    ValueStore<PinValues, NoWiring>::Entry* pins;
    const FanOut* fanOut;
    AnySignal* const* netRecords;
    AnyDevice* const* deviceRecords;
};

CircuitEngine& MakeEngine(CircuitRec& circuit);

inline CircuitEngine& EngineOf(CircuitRec& circuit) {
    return circuit.sim.engine ? *circuit.sim.engine : MakeEngine(circuit);
}

}  // namespace simulator
