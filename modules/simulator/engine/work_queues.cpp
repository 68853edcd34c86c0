#include "modules/simulator/engine/work_queues.h"

#include <algorithm>
#include <utility>

#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/structure.h"

namespace simulator {
namespace {

// The nets outside that this one drives through port connectors.
void MarkOuterNets(AnySignal& net, AnyDevice& owner, SetUpAgain again) {
    for (const PinRec& pin : PinsOfNet(net.Source())) {
        if (FunctionCodeOf(pin.device) != Function::PortConnector) continue;
        if (!PinTypeDrives(TypeOfPin(owner, pin.portIndex))) continue;
        if (AnySignal* outer = NetOfPin(owner, pin.portIndex)) EvlMarkNet(*outer, again);
    }
}

size_t WiredCount(const CircuitEngine& engine, const WorkQueue<AnySignal>&) {
    return engine.nets.size();
}
size_t WiredCount(const CircuitEngine& engine, const WorkQueue<AnyDevice>&) {
    return engine.devices.size();
}

// The places of the queue's records, brought up to its end.
template <typename Record>
typename WorkQueue<Record>::Places& PlacesOf(const CircuitEngine& engine,
                                             WorkQueue<Record>& queue) {
    typename WorkQueue<Record>::Places& places = queue.PlacesOfRecords();
    if (!places.made || places.wiredEdition != engine.wiredEdition) {
        places = {};
        // Records kept aside are found by address; after an undo or a paste they may be many.
        const size_t aside = static_cast<size_t>(
            std::count_if(queue.Entries(), queue.Entries() + queue.Size(),
                          [](int32_t entry) { return WorkQueue<Record>::IsAside(entry); }));
        places.chains.Reset(WiredCount(engine, queue), aside);
        places.made = true;
        places.wiredEdition = engine.wiredEdition;
    }
    for (; places.covered < queue.Size(); ++places.covered) {
        const int32_t entry = queue[places.covered];
        if (const Record* record = engine.RecordAt(queue, entry)) {
            // An entry of the wiring is the record's index there.
            const int32_t index = entry >= 0 ? entry : engine.WiredIndexOf(*record);
            places.chains.Add(record, index, static_cast<uint32_t>(places.covered));
            ++places.live;
        }
    }
    return places;
}

// A queue no smaller than this whose entries are mostly kGone drops them, so that a design edited
// while the simulation stands still does not keep the entries of every record it took off.
constexpr size_t kGoneBeforeDropping = 64;

// Puts the replacement, an entry for the successor or kGone, where the record's entries were, so
// that the others keep their order. A queue left with nothing in it starts again empty; one that is
// walked, or of whose start a step has taken off some, keeps its places.
template <typename Record>
void Replace(const CircuitEngine& engine, WorkQueue<Record>& queue, const Record& record,
             int32_t replacement, const Record* successor, bool stepUnderWay = false) {
    if (queue.Empty()) return;
    typename WorkQueue<Record>::Places& places = PlacesOf(engine, queue);
    // The successor's places are added once the record's have all been read, since adding may
    // move them.
    std::vector<uint32_t> taken;
    places.chains.TakeAll(&record, engine.WiredIndexOf(record), [&](uint32_t place) {
        queue[place] = replacement;
        if (successor) {
            taken.push_back(place);
        } else {
            --places.live;
        }
    });
    for (const uint32_t place : taken) {
        places.chains.Add(successor, engine.WiredIndexOf(*successor), place);
    }
    if (places.live == 0) {
        queue.Clear();
    } else if (!stepUnderWay && !queue.Walked() &&
               queue.Size() - places.live > std::max(places.live, kGoneBeforeDropping)) {
        queue.DropGone();
    }
}

// The entry that a record takes in a queue.
template <typename Record>
int32_t EntryFor(const CircuitEngine& engine, WorkQueue<Record>& queue, Record& record) {
    const int32_t index = engine.IndexOf(record);
    if (index >= 0) return index;
    queue.PushAside(record);
    const int32_t entry = queue[queue.Size() - 1];
    queue[queue.Size() - 1] = WorkQueue<Record>::kGone;
    return entry;
}

}  // namespace

void EvlUnqueueNet(AnySignal& net, AnySignal* successor) {
    uint8_t& work = net.state->work;
    if (work & kQueuedWork && net.circuit && HasQueuedNets(*net.circuit)) {
        CircuitEngine& engine = *net.circuit->sim.engine;
        if (successor && successor->state->work & kQueuedWork) successor = nullptr;
        // A net resolved early has no entry among those to resolve, but its successor needs one.
        const bool resolvedEarly = (work & kResolvedWork) != 0;
        for (WorkQueue<AnySignal>* queue : {&engine.netQueue, &engine.resolveQueue}) {
            const int32_t replacement =
                successor ? EntryFor(engine, *queue, *successor) : WorkQueue<AnySignal>::kGone;
            Replace(engine, *queue, net, replacement, successor);
        }
        if (successor && resolvedEarly) {
            const int32_t index = engine.IndexOf(*successor);
            if (index >= 0) {
                engine.resolveQueue.Push(index);
            } else {
                engine.resolveQueue.PushAside(*successor);
            }
        }
        if (successor) successor->state->work |= kQueuedWork;
    }
    work &= static_cast<uint8_t>(~(kQueuedWork | kMarkedWork | kResolvedWork));
}

void UnqueueDevice(AnyDevice& device) {
    uint8_t& work = device.state->work;
    if (work & kQueuedWork && device.circuit && HasQueuedDevices(*device.circuit)) {
        CircuitEngine& engine = *device.circuit->sim.engine;
        Replace<AnyDevice>(engine, engine.deviceQueue, device, WorkQueue<AnyDevice>::kGone, nullptr,
                           engine.devicesDone > 0);
    }
    work &= static_cast<uint8_t>(~(kQueuedWork | kMarkedWork));
}

void ForgetEditLookups(CircuitRec& circuit) {
    if (!circuit.sim.engine) return;
    CircuitEngine& engine = *circuit.sim.engine;
    engine.netQueue.ForgetPlaces();
    engine.resolveQueue.ForgetPlaces();
    engine.deviceQueue.ForgetPlaces();
    engine.eventsOfRecords = {};
}

void EvlMarkNet(AnySignal& signal, SetUpAgain again) {
    AnySignal& net = NetHead(signal);
    if (again == SetUpAgain::Yes) SetFlag(net, SignalFlag::SetUp, false);
    if (net.state->work & kMarkedWork || !net.circuit) return;
    EvlQueueNet(*net.circuit, net);
    net.state->work |= kMarkedWork;
    if (AnyDevice* owner = net.circuit->parentDevice) {
        MarkOuterNets(net, *owner, again);
        EvlMarkDevice(*owner);
    }
}

void EvlMarkDevice(AnyDevice& device, SetUpAgain again) {
    if (again == SetUpAgain::Yes) SetFlag(device, DeviceFlag::SetUp, false);
    if (device.state->work & kMarkedWork || !device.circuit) return;
    EvlQueueDevice(*device.circuit, device);
    device.state->work |= kMarkedWork;
    if (AnyDevice* owner = device.circuit->parentDevice) EvlScheduleWake(*owner, 0);
}

}  // namespace simulator
