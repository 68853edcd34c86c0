#include "modules/simulator/engine/work_queues.h"

#include <algorithm>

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

}  // namespace

void EvlUnqueueNet(AnySignal& net, AnySignal* successor) {
    uint8_t& work = net.state->work;
    if (work & kQueuedWork && net.circuit && HasQueuedNets(*net.circuit)) {
        CircuitEngine& engine = *net.circuit->sim.engine;
        if (successor && successor->state->work & kQueuedWork) successor = nullptr;
        for (Queued<AnySignal>& entry : engine.netQueue) {
            if (entry.record != &net) continue;
            entry = successor ? Queued<AnySignal>{successor, engine.IndexOf(*successor)}
                              : Queued<AnySignal>{};
        }
        if (successor) successor->state->work |= kQueuedWork;
        if (std::ranges::none_of(engine.netQueue, [](const auto& entry) { return entry.record; })) {
            engine.netQueue.clear();
        }
    }
    work &= static_cast<uint8_t>(~(kQueuedWork | kMarkedWork));
}

void UnqueueDevice(AnyDevice& device) {
    uint8_t& work = device.state->work;
    if (work & kQueuedWork && device.circuit && HasQueuedDevices(*device.circuit)) {
        std::vector<Queued<AnyDevice>>& queue = device.circuit->sim.engine->deviceQueue;
        for (Queued<AnyDevice>& entry : queue) {
            if (entry.record == &device) entry = {};
        }
        if (std::ranges::none_of(queue, [](const auto& entry) { return entry.record; })) {
            queue.clear();
        }
    }
    work &= static_cast<uint8_t>(~(kQueuedWork | kMarkedWork));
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
