#include "modules/simulator/engine/work_queues.h"

#include <algorithm>

#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/structure.h"

namespace simulator {
namespace {

void Unlink(AnySignal*& queue, AnySignal& object, AnySignal* successor) {
    AnySignal** link = &queue;
    while (*link && *link != &object) link = &(*link)->nextQueued;
    if (!*link) return;
    if (successor) successor->nextQueued = object.nextQueued;
    *link = successor ? successor : object.nextQueued;
    object.nextQueued = nullptr;
}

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
    if (net.flags.Has(SignalFlag::Queued) && net.circuit) {
        if (successor && successor->flags.Has(SignalFlag::Queued)) successor = nullptr;
        Unlink(net.circuit->sim.netQueue, net, successor);
        if (successor) successor->flags.Set(SignalFlag::Queued);
    }
    net.flags.Clear({SignalFlag::Queued, SignalFlag::Marked});
}

void UnqueueDevice(AnyDevice& device) {
    if (device.flags.Has(DeviceFlag::Queued) && device.circuit &&
        HasQueuedDevices(*device.circuit)) {
        std::vector<AnyDevice*>& queue = device.circuit->sim.engine->deviceQueue;
        std::ranges::replace(queue, &device, nullptr);
        if (std::ranges::none_of(queue, [](const AnyDevice* queued) { return queued; })) {
            queue.clear();
        }
    }
    device.flags.Clear({DeviceFlag::Queued, DeviceFlag::Marked});
}

void EvlMarkNet(AnySignal& signal, SetUpAgain again) {
    AnySignal& net = NetHead(signal);
    if (again == SetUpAgain::Yes) net.flags.Clear(SignalFlag::SetUp);
    if (net.flags.Has(SignalFlag::Marked) || !net.circuit) return;
    EvlQueueNet(*net.circuit, net);
    net.flags.Set(SignalFlag::Marked);
    if (AnyDevice* owner = net.circuit->parentDevice) {
        MarkOuterNets(net, *owner, again);
        EvlMarkDevice(*owner);
    }
}

void EvlMarkDevice(AnyDevice& device, SetUpAgain again) {
    if (again == SetUpAgain::Yes) device.flags.Clear(DeviceFlag::SetUp);
    if (device.flags.Has(DeviceFlag::Marked) || !device.circuit) return;
    EvlQueueDevice(*device.circuit, device);
    device.flags.Set(DeviceFlag::Marked);
    if (AnyDevice* owner = device.circuit->parentDevice) EvlScheduleWake(*owner, 0);
}

}  // namespace simulator
