/*
 * Each evaluator picks the Layout for the device's number of inputs, reads set, clear and clock as
 * transitions, and returns early when none of them calls for new outputs. Otherwise it works out
 * the state that the clock leads to and hands it to DriveOutputs, where set and clear have the
 * last word. No state is kept here: the old one is read back from the Q pin, and a held state is
 * driven again.
 */
#include "modules/simulator/devices/flip_flops.h"

#include <span>

namespace simulator {
namespace {

// Where the inputs are; 0 for one that the type lacks.
struct Layout {
    int inputs = 0;
    int set = 0;
    int data = 0;  // D, or J.
    int clock = 0;
    int second = 0;  // The enable, or K.
    int clear = 0;
};

constexpr Layout kDLayouts[] = {
    {.inputs = 2, .data = 1, .clock = 2},
    {.inputs = 3, .data = 1, .clock = 2, .clear = 3},
    {.inputs = 4, .set = 1, .data = 2, .clock = 3, .clear = 4},
};
constexpr Layout kEnabledDLayouts[] = {
    {.inputs = 2, .data = 1, .clock = 2},
    {.inputs = 3, .data = 1, .clock = 2, .second = 3},
    {.inputs = 4, .data = 1, .clock = 2, .second = 3, .clear = 4},
    {.inputs = 5, .set = 1, .data = 2, .clock = 3, .second = 4, .clear = 5},
};
// With one input, J and K are both missing and count as high, so a falling edge toggles the state.
// With three or four, data and second name the same pin: high toggles and low holds.
constexpr Layout kJkLayouts[] = {
    {.inputs = 1, .clock = 1},
    {.inputs = 2, .clock = 1, .clear = 2},
    {.inputs = 3, .data = 1, .clock = 2, .second = 1, .clear = 3},
    {.inputs = 4, .set = 1, .data = 2, .clock = 3, .second = 2, .clear = 4},
    {.inputs = 5, .set = 1, .data = 2, .clock = 3, .second = 4, .clear = 5},
};

// With a count that fits none, the clock is pin 0, which the pins refuse.
Layout LayoutOf(const DevicePins& pins, std::span<const Layout> layouts) {
    for (const Layout& layout : layouts) {
        if (layout.inputs == pins.Inputs()) return layout;
    }
    return {};
}

// Set and clear, with high meaning active.
struct Overrides {
    Transition set;
    Transition clear;

    bool Changed() const { return set.Changed() || clear.Changed(); }
    bool MayBeActive() const { return set.now != kLow || clear.now != kLow; }
    bool OneWasActive() const { return set.before == kHigh || clear.before == kHigh; }
    bool BothWereActive() const { return set.before == kHigh && clear.before == kHigh; }
};

Overrides ReadOverrides(DevicePins& pins, const Layout& layout) {
    const Function function = pins.Device().wiring.function;
    const bool activeHigh =
        function == Function::DFlipFlopNonInverting || function == Function::JkFlipFlopNonInverting;
    // Active-low pins are inverted here, so that the code after this sees high as active for every
    // type. An index of 0 gives an empty transition in place of a pin that the type lacks.
    const auto read = [&](int index) {
        if (index == 0) return Transition{};
        return activeHigh ? pins.Edge(index) : pins.Edge(index).Inverted();
    };
    return {read(layout.set), read(layout.clear)};
}

int QPin(const DevicePins& pins) { return pins.Outputs() >= 2 ? pins.Count() - 1 : pins.Count(); }

// An output that its own override raises, and that the other one lowers.
EvlValue Overridden(EvlValue own, EvlValue other) {
    // With set and clear both high, each output is raised by its own, so Q and its complement are
    // both high. An unknown override leaves an output unknown unless that output's own override is
    // high.
    return own == kHigh ? kHigh : own == kLow && other == kHigh ? kLow : kUnknown;
}

// `next` is the state that the clock leads to; it counts only while nothing overrides it.
void DriveOutputs(DevicePins& pins, const Overrides& overrides, EvlValue next) {
    // When set and clear are released in the same step, nothing tells which state wins, so Q
    // becomes unknown. If either may still be active, the block below replaces this.
    EvlValue q = overrides.BothWereActive() ? kUnknown : next;
    EvlValue notQ = Complement(q);
    if (overrides.MayBeActive()) {
        q = Overridden(overrides.set.now, overrides.clear.now);
        notQ = Overridden(overrides.clear.now, overrides.set.now);
    }
    pins.Drive(QPin(pins), q);
    if (pins.Outputs() >= 2) pins.Drive(pins.Count(), notQ);
}

EvlValue NextJkState(EvlValue state, EvlValue j, EvlValue k) {
    // With the state low and J high, an unknown K does not matter: setting and toggling both lead
    // to high. With J and K both high a known state toggles and an unknown one stays unknown. The
    // caller handles J and K both low.
    if (j == kHigh && (state == kLow || k == kLow)) return kHigh;
    if (k == kHigh && (state == kHigh || j == kLow)) return kLow;
    return kUnknown;
}

}  // namespace

void EvaluateDFlipFlop(DevicePins& pins) {
    const Function function = pins.Device().wiring.function;
    const bool isLatch = function == Function::Latch;
    const Layout layout = function == Function::DFlipFlopEnable ? LayoutOf(pins, kEnabledDLayouts)
                                                                : LayoutOf(pins, kDLayouts);
    const Overrides overrides = ReadOverrides(pins, layout);
    const Transition clock = pins.Edge(layout.clock);
    // A latch goes on whenever its clock is not low, changed or not, since Q has to follow the
    // data. A change of set or clear always gets past this, because a release must be driven too.
    if (!overrides.Changed() && (clock.now == kLow || (!isLatch && !clock.Changed()))) return;

    const EvlValue state = pins.View(QPin(pins));
    EvlValue next = kUnknown;
    // A clock edge in the same step as the release of set or clear is ignored, and the state on Q
    // stays.
    if (clock.now == kLow || (!isLatch && (clock.before == kHigh || overrides.OneWasActive()))) {
        next = state;
    } else if (isLatch ? clock.now == kHigh : clock.Rose()) {
        // A flip-flop takes the data from before the step, so that of two in a row on one clock
        // the second gets the old Q of the first. A latch is transparent and takes the present
        // value.
        const EvlValue data = isLatch ? pins.View(layout.data) : pins.OldView(layout.data);
        const EvlValue enable = layout.second ? pins.OldView(layout.second) : kHigh;
        next = enable == kHigh ? data : enable == kLow ? state : kUnknown;
    }
    DriveOutputs(pins, overrides, next);
}

void EvaluateJkFlipFlop(DevicePins& pins) {
    const Layout layout = LayoutOf(pins, kJkLayouts);
    const Overrides overrides = ReadOverrides(pins, layout);
    const Transition clock = pins.Edge(layout.clock);
    if (!overrides.Changed() && (clock.now == kHigh || !clock.Changed())) return;

    const EvlValue j = layout.data ? pins.OldView(layout.data) : kHigh;
    const EvlValue k = layout.second ? pins.OldView(layout.second) : kHigh;
    const EvlValue state = pins.View(QPin(pins));
    // A clock that is high now or was low before cannot have fallen. What remains is a definite
    // fall, or a clock that is unknown before or after, which makes the state unknown.
    const bool holds = clock.now == kHigh || clock.before == kLow || (j == kLow && k == kLow) ||
                       overrides.OneWasActive();
    DriveOutputs(pins, overrides,
                 holds          ? state
                 : clock.Fell() ? NextJkState(state, j, k)
                                : kUnknown);
}

}  // namespace simulator
