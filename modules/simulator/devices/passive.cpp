#include "modules/simulator/devices/passive.h"

#include "modules/simulator/engine/resolution.h"

namespace simulator {

void EvaluatePullup(DevicePins& pins) {
    if (pins.Raw(1) != pins.OldRaw(1)) pins.DriveUnmapped(1, EvlValue::WeakHigh, 0);
}

void EvaluateResistor(DevicePins& pins) {
    const auto through = [&](int from) {
        return kWeakened[EvlResolveExcluding(pins.Pin(from).wiring.net, &pins.Device())];
    };
    pins.DriveUnmapped(1, through(2));
    pins.DriveUnmapped(2, through(1));
}

void EvaluateTransGate(DevicePins& pins) {
    AnyDevice& gate = pins.Device();
    const Transition control = pins.Edge(2);
    if (!control.Changed() && !(gate.state->work & kMarkedWork)) return;
    gate.flags.Set(DeviceFlag::State, control.now != kLow);
    gate.flags.Set(DeviceFlag::Uncertain, control.now == kUnknown);
    EvlScheduleWake(gate, pins.Delay1());
}

}  // namespace simulator
