// How device inputs read the value on a pin: as low, high or unknown.
#pragma once

#include <array>

#include "modules/clients/device_records.h"
#include "modules/simulator/engine/logic_values.h"

namespace simulator {

inline constexpr ValueMap kDefaultView = {0, 1, 2, 2, 2, 2, 2, 0, 1, 2, 2, 2, 2};
inline ValueMap InputView = kDefaultView;

// InputView for a value, and from 16 on for the value through an inversion: a step indexes it
// with a pin's value and its copy of the pin's inversion together.
using PinViews = std::array<EvlValue, 32>;
constexpr PinViews ViewsOf(const ValueMap& view) {
    PinViews views{};
    views.fill(kUnknown);
    for (int code = 0; code < kEvlValueCount; ++code) {
        const auto value = static_cast<EvlValue>(code);
        views[static_cast<size_t>(code)] = view[value];
        views[static_cast<size_t>(code) + 16] = view[kInverted[value]];
    }
    return views;
}
inline PinViews WiredInputViews = ViewsOf(kDefaultView);

// A value as it is on the device's side of a pin.
inline EvlValue ThroughInversion(const PinState& pin, EvlValue value) {
    return pin.flags.Has(PinFlag::Inverted) ? kInverted[value] : value;
}
inline EvlValue ViewOf(const PinState& pin) {
    return InputView[ThroughInversion(pin, pin.values->newInput)];
}

// Until the map is next loaded, whatever is not high reads as low.
void ReadUnknownsAsLow();
// Sets the view from the design's "Evl.InputMap", unless it is the design that was loaded last.
void EvlLoadInputMap(const CircuitRec& design);
void EvlForgetInputMap();

}  // namespace simulator
