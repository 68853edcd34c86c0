#include "modules/simulator/devices/passive.h"

#include "modules/simulator/engine/resolution.h"

namespace simulator {

// A pull-up's pin drives its weak high from the moment it is placed, but a net it is joined to, or
// one read from a file, need not hold that yet; nothing else drives such a net, so it would never
// change. The first evaluation after a reset or an edit therefore has the net take the pin's drive
// again, as a change.
void EvaluatePullup(DevicePins& pins) {
    const bool marked = pins.Device().state->work & kMarkedWork;
    if (!marked && pins.Raw(1) == pins.OldRaw(1)) return;
    PinState* pin = WiredPin(pins.Device(), 1);
    if (marked && pin && pin->wiring.net) pin->values->driven = kHighZ;
    pins.DriveUnmapped(1, EvlValue::WeakHigh, 0);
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
