/*
 * Each device first checks that its pins fit a layout, then looks at its clock and any clear, and
 * works out new outputs from values as they were before the step. Counter does this as an object
 * that lives for one evaluation: Evaluate finds the pins, Act changes bits_ and moves reached_,
 * and only the outputs below reached_ are driven. An unclear clock or clear makes outputs unknown
 * rather than leaving them as they were.
 */
#include "modules/simulator/devices/registers.h"

#include <array>
#include <span>

namespace simulator {
namespace {

bool HasRoomFor(DevicePins& pins, int width, int pinsNeeded, Location location) {
    // The limit of kMaxWidth keeps a counter's bit numbers inside bits_.
    return pins.Require(
        pins.Count() >= 3 && width >= 0 && width <= kMaxWidth && pinsNeeded <= pins.Count(),
        location);
}

class Counter {
public:
    explicit Counter(DevicePins& pins) : pins_(pins) {}

    void Evaluate() {
        if (!FindPins()) return;
        up_ = upPin_ ? pins_.View(upPin_) : kHigh;
        halted_ = enablePin_ ? pins_.View(enablePin_) : kLow;
        for (int bit = 0; bit < width_; ++bit) bits_[bit] = pins_.OldRaw(firstOutput_ + bit);

        const EvlValue ripple = Act();
        for (int bit = 0; bit < reached_; ++bit) pins_.Drive(firstOutput_ + bit, bits_[bit]);
        // The direction and enable pins change the ripple carry without any clock, so it is driven
        // for them even when no bit was reached.
        if (hasRipple_ && (reached_ > 0 || Changed(upPin_) || Changed(enablePin_))) {
            pins_.Drive(pins_.Count(), halted_ == kHigh ? kHigh : ripple);
        }
    }

private:
    bool FindPins() {
        // This first check needs only the three pins, so that the pin types can be read; the full
        // check at the end needs the width.
        if (!HasRoomFor(pins_, 0, 0, Location::CounterPinCount)) return false;
        hasRipple_ = PinTypeDrives(pins_.TypeOf(pins_.Count()));
        width_ = pins_.Outputs() - hasRipple_;
        const bool hasData = PinTypeReceives(pins_.TypeOf(1));
        firstOutput_ = (hasData ? width_ : 0) + 1;
        int next = firstOutput_ + width_;
        // Pin 0 means absent. Four bits with data and a ripple carry fill 14 pins: data 1 to 4,
        // outputs 5 to 8, clock 9, load 10, clear 11, up/down 12, enable 13, ripple 14. With fewer
        // pins the last controls drop out first.
        const auto take = [&] { return next <= pins_.Count() - hasRipple_ ? next++ : 0; };
        clockPin_ = take();
        loadPin_ = hasData ? take() : 0;
        clearPin_ = take();
        upPin_ = take();
        enablePin_ = take();
        return HasRoomFor(pins_, width_, firstOutput_ + width_ + hasRipple_,
                          Location::CounterPinCount);
    }

    bool Changed(int pin) { return pin != 0 && pins_.Edge(pin).Changed(); }

    // Works out the bits, and answers the ripple carry of a counter that is enabled.
    EvlValue Act() {
        const EvlValue clear = clearPin_ ? pins_.Raw(clearPin_) : kLow;
        const EvlValue load = loadPin_ ? pins_.Raw(loadPin_) : kHigh;
        const Transition clock = {pins_.OldRaw(clockPin_), pins_.View(clockPin_)};
        if (clear == kHigh) {
            Fill(kLow);
            return Level(up_ == kHigh);
        }
        const bool unclearClock =
            clock.before == kUnknown || (clock.before == kLow && clock.now == kUnknown);
        // An unclear load matters only when the clock rises, but an unclear clear or clock spoils
        // every bit at once.
        if (clear == kUnknown || unclearClock || (clock.Rose() && !IsLowOrHigh(load))) {
            Fill(kUnknown);
        } else if (clock.Rose() && load == kLow) {
            for (; reached_ < width_; ++reached_) bits_[reached_] = pins_.OldRaw(reached_ + 1);
        } else if (clock.Rose()) {
            Count();
        }
        return Ripple();
    }

    void Fill(EvlValue value) {
        bits_.fill(value);
        reached_ = width_;
    }

    void Count() {
        EvlValue carry = Complement(halted_);
        if (up_ == kUnknown && carry != kLow) return Fill(kUnknown);
        // Going up from 0011, bits 0 and 1 turn low and pass the carry on; bit 2 was low, turns
        // high and absorbs it. That gives 0100 with reached_ at 3, so bit 3 is not driven. Going
        // down, a bit that was high absorbs the borrow.
        for (; reached_ < width_ && carry != kLow; ++reached_) {
            EvlValue& bit = bits_[reached_];
            const EvlValue before = bit;
            bit = carry == kHigh ? Complement(before) : kUnknown;
            if (before == Complement(up_)) carry = kLow;
            if (before == kUnknown) carry = kUnknown;
        }
    }

    // Low at the last count: all ones going up, all zeros going down.
    EvlValue Ripple() const {
        bool known = halted_ == kLow && up_ != kUnknown;
        for (const EvlValue bit : std::span(bits_).first(static_cast<size_t>(width_))) {
            // One bit that is not at its last value settles the answer, whatever unknown bits came
            // before it: going up, a low bit anywhere means high.
            if (up_ != kUnknown && bit == Complement(up_)) return kHigh;
            known = known && IsLowOrHigh(bit);
        }
        return known ? kLow : kUnknown;
    }

    DevicePins& pins_;
    bool hasRipple_ = false;
    int width_ = 0;
    int firstOutput_ = 0;
    int clockPin_ = 0;
    int loadPin_ = 0;
    int clearPin_ = 0;
    int upPin_ = 0;
    int enablePin_ = 0;

    EvlValue up_ = kHigh;
    EvlValue halted_ = kLow;
    std::array<EvlValue, kMaxWidth> bits_{};
    int reached_ = 0;  // The bits above these are not driven.
};

}  // namespace

void EvaluateRegister(DevicePins& pins) {
    const int width = pins.Outputs();
    if (!HasRoomFor(pins, width, 2 * width, Location::RegisterPinCount)) return;
    // Data and outputs take an even number of pins together, so the parity tells whether a clear
    // follows the clock. Four bits have the clock on pin 9, and a tenth pin is the clear.
    const bool hasClear = pins.Count() % 2 == 0;
    const Transition clock = pins.Edge(pins.Count() - hasClear);
    const Transition clear = hasClear ? pins.Edge(pins.Count()) : Transition{};
    const auto acts = [](Transition pin) { return pin.now != kLow && pin.Changed(); };
    if (!acts(clear) && !acts(clock)) return;

    // A high clear drives lows and an unknown one unknowns. Either way the clock is ignored until
    // the clear is low.
    if (clear.now != kLow) {
        pins.DriveAll(width + 1, width, Complement(clear.now));
    } else if (clock.Rose()) {
        for (int bit = 1; bit <= width; ++bit) pins.Drive(width + bit, pins.OldView(bit));
    } else if (clock.MayHaveRisen()) {
        pins.DriveAll(width + 1, width, kUnknown);
    }
}

void EvaluateCounter(DevicePins& pins) { Counter(pins).Evaluate(); }

void EvaluateShiftRegister(DevicePins& pins) {
    const int width = pins.Outputs();
    if (!HasRoomFor(pins, width, width, Location::ShiftRegisterPinCount)) return;
    const int serial = pins.Count();
    const bool loads = !PinTypeDrives(pins.TypeOf(1));
    const int firstOutput = (loads ? width : 0) + 1;
    if (!HasRoomFor(pins, width, firstOutput + width - 1, Location::ShiftRegisterPinCount)) return;
    // Four bits with data have the clock on 9, mode on 10 and serial input on 11; without data the
    // clock is on 5 and the serial input on 6.
    const Transition clock = pins.Edge(serial - (loads ? 2 : 1));
    if (clock.MayHaveRisen()) return pins.DriveAll(firstOutput, width, kUnknown);
    if (!clock.Rose()) return;

    const EvlValue shifts = loads ? pins.View(serial - 1) : kHigh;
    for (int bit = 0; bit < width; ++bit) {
        const int from = bit == 0 ? serial : firstOutput + bit - 1;
        EvlValue value = kUnknown;
        if (shifts == kHigh) {
            value = bit == 0 ? pins.OldRaw(from) : pins.OldView(from);
        } else if (shifts == kLow || pins.OldRaw(bit + 1) == pins.OldRaw(from)) {
            value = pins.OldView(bit + 1);
        }
        pins.Drive(firstOutput + bit, value);
    }
}

}  // namespace simulator
