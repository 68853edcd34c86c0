// Making devices with their pins and pin signals, and finding a signal's pin under a point.
#include "modules/drawing/editing/construction.h"

#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "tests/modules/drawing/editing/edit_fixture.h"

namespace drawing {
namespace {

using Construction = EditTest;

// The type's 0x00020005 holds 5 in its low half and 2 in its high half. Most functions take these
// as delay1 and delay2, but Clock expects 5 for both and OneShot expects 1 and 5. The start value
// depends on the pin type for a Nand and on the function for the other rows, which all use an
// output pin.
TEST_F(Construction, APlacedDeviceTakesItsParametersAndPinValuesFromItsType) {
    const struct {
        Function function;
        PinType pin;
        EvlValue value;
        int16_t delay1, delay2;
    } cases[] = {
        {Function::Nand, PinType::Input, EvlValue::HighZ, 5, 2},
        {Function::Nand, PinType::Output, EvlValue::Unknown, 5, 2},
        {Function::Nand, PinType::Low, EvlValue::Low, 5, 2},
        {Function::Nand, PinType::High, EvlValue::High, 5, 2},
        {Function::Nand, PinType::OpenCollector, EvlValue::LowOrZ, 5, 2},
        {Function::Nand, PinType::OpenEmitter, EvlValue::HighOrZ, 5, 2},
        {Function::Switch, PinType::Output, EvlValue::Low, 5, 2},
        {Function::Pullup, PinType::Output, EvlValue::WeakHigh, 5, 2},
        {Function::Unknown, PinType::Output, EvlValue::High, 5, 2},
        {Function::SubCircuit, PinType::Output, EvlValue::HighZ, 5, 2},
        {Function::Clock, PinType::Output, EvlValue::Unknown, 5, 5},
        {Function::OneShot, PinType::Output, EvlValue::Unknown, 1, 5},
    };
    for (const auto& c : cases) {
        DevTypeRec& type = MakeType("T" + std::to_string(static_cast<int>(c.function)), c.function,
                                    {{"P", c.pin}});
        type.defaultParams = 0x00020005;
        const DeviceRec& device = *PlaceDevice(*design, type, {0, 0});
        const PinRec& pin = *device.Pin(1);
        // The label names the failing row, since all rows share these four checks: the function's
        // number times 100 plus the pin type's number.
        const auto label = static_cast<int>(c.function) * 100 + static_cast<int>(c.pin);
        EXPECT_EQ(pin.values->driven, c.value) << label;
        // The pin and its signal must agree from the start: the value the pin drives is also the
        // new value of the signal made for it.
        EXPECT_EQ(pin.signal->state->values.newValue, c.value) << label;
        EXPECT_EQ(device.delay1, c.delay1) << label;
        EXPECT_EQ(device.delay2, c.delay2) << label;
    }
    DevTypeRec& gate = MakeType("Pass", Function::TransGate, {{"A"}});
    EXPECT_TRUE(PlaceDevice(*design, gate, {0, 0})->flags.HasAll(kDeviceStateFlags));
}

TEST_F(Construction, AStubWithoutLengthStaysOutOfTheSegments) {
    DevTypeRec& type = MakeType("Stubs", Function::Nand, {{"A"}, {"B"}, {"Y", PinType::Output}});
    // The lengths are set before the device is placed, because placing is what gives the pins
    // their stubs and flags.
    type.pins[0].stubLength = 0;
    type.pins[1].stubLength = 1;
    const DeviceRec& device = *PlaceDevice(*design, type, {0, 0});

    const PinRec& none = *device.Pin(1);
    EXPECT_TRUE(none.segFlags.Has(SegmentFlag::NoLength));
    // The pin still has a signal, but that signal's segment list is empty; with a length of 1 the
    // pin itself is the list's first entry.
    EXPECT_EQ(none.signal->segments, nullptr);
    const PinRec& short_ = *device.Pin(2);
    EXPECT_FALSE(short_.segFlags.Has(SegmentFlag::NoLength));
    EXPECT_EQ(short_.signal->segments, &short_);
    EXPECT_EQ(short_.end2.h - short_.end1.h, 1);
}

TEST_F(Construction, APinStubIsHitAwayFromItsWireEndAndNeverOnTheBody) {
    const DeviceRec& gate = Place(GateType(), {0, 0});
    const PinRec& input = *gate.Pin(1);  // Its stub runs left from the body.
    const int32_t v = input.end1.v;
    const HitSearch stubs = {{HitFlag::PlainSignals, HitFlag::PinStubs}};

    // Points are {v, h}. For this input end1 is the wire end and end2 the body end, so adding to
    // end1.h moves along the stub towards the body.
    const SignalHit onStub = HitTestSignals(*design, 1, {v, input.end1.h + 100}, stubs);
    EXPECT_EQ(onStub.signal, input.signal);
    EXPECT_EQ(onStub.pin, &input);
    // Only 10 from the wire end the signal is still found, but no pin is reported.
    const SignalHit atWireEnd = HitTestSignals(*design, 1, {v, input.end1.h + 10}, stubs);
    EXPECT_EQ(atWireEnd.signal, input.signal);
    EXPECT_EQ(atWireEnd.pin, nullptr);
    EXPECT_FALSE(HitTestSignals(*design, 1, {v, input.end2.h + 20}, stubs));
    // The default search does find something at the same point, so the miss above comes from the
    // stub flags and not from an empty spot.
    EXPECT_TRUE(HitTestSignals(*design, 1, {v, input.end2.h + 20}));
}

TEST_F(Construction, PreferringEndsTakesTheMiddleOfAWireOnlyWhenNothingEndsThere) {
    SignalRec& level = WireStep({{0, 0}, {0, 700}});
    SignalRec& upright = WireStep({{40, 350}, {700, 350}});
    const HitSearch ends = {{HitFlag::PlainSignals, HitFlag::NearMiss, HitFlag::PreferEnds}};

    // The point lies 20 from both wires: beside the middle of the level one (v 0) and beside the
    // upper end of the upright one (v 40).
    EXPECT_EQ(HitTestSignals(*design, 1, {20, 350}).signal, &level);
    EXPECT_EQ(HitTestSignals(*design, 1, {20, 350}, ends).signal, &upright);
    // No wire ends near this point, so the search with PreferEnds falls back to the middle of the
    // level wire.
    EXPECT_EQ(HitTestSignals(*design, 1, {0, 100}, ends).signal, &level);
}

}  // namespace
}  // namespace drawing
