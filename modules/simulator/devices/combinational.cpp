/*
 * Computes the outputs of devices whose result depends on their present inputs alone. Each
 * evaluator first derives the layout of its pins from the counts of inputs and outputs, then reads
 * views through DevicePins and drives the results. The adder and the subtractor share one ripple
 * loop and differ only in the rule for the next carry. Unknown inputs give unknown outputs except
 * where the known ones settle the result.
 */
#include "modules/simulator/devices/combinational.h"

#include <algorithm>

namespace simulator {
namespace {

using CarryRule = EvlValue (*)(EvlValue a, EvlValue b, EvlValue carry);

// Two lows among the three settle a low carry, even if the third is unknown. Failing that, one
// unknown makes the carry unknown.
EvlValue AdderCarry(EvlValue a, EvlValue b, EvlValue carry) {
    if (a == kLow && b == kLow) return kLow;
    if (carry == kLow && (a == kLow || b == kLow)) return kLow;
    return a == kUnknown || b == kUnknown || carry == kUnknown ? kUnknown : kHigh;
}

// The borrow out of a - b - borrow. A high a with a low b never borrows, whatever comes in;
// otherwise an unknown borrow stays unknown. For 0 - 1 with no borrow in, the result is high.
EvlValue SubtractorBorrow(EvlValue a, EvlValue b, EvlValue borrow) {
    if (a == kHigh && b == kLow) return kLow;
    if (borrow == kLow) {
        if (a == kHigh || b == kLow) return kLow;
        return a == kLow && b == kHigh ? kHigh : kUnknown;
    }
    return borrow == kHigh && (a == kLow || b == kHigh) ? kHigh : kUnknown;
}

void EvaluateRipple(DevicePins& pins, CarryRule nextCarry) {
    const int last = pins.Count();
    if (!pins.Require(last >= 2, Location::AdderPinCount)) return;
    const bool hasCarryIn = last >= 3 && PinTypeReceives(pins.TypeOf(last));
    // A carry out is an output without operands, hence the 2 taken off. Four bits with both
    // carries have 9 inputs and 5 outputs: 9 >= 8, so two operands, and 9 / 2 drops the carry in
    // to give width 4. One operand with both carries has 5 and 5, and 5 - 1 gives 4.
    const bool twoOperands = pins.Inputs() >= 2 * pins.Outputs() - 2;
    const int width = twoOperands ? pins.Inputs() / 2 : pins.Inputs() - hasCarryIn;
    const int operandPins = twoOperands ? 2 * width : width;
    if (!pins.Require(operandPins + width <= last, Location::AdderPinCount)) return;

    // A lone operand without a carry in starts with a high carry and a low b, which adds or
    // subtracts one: 0111 becomes 1000 in the adder, and 1000 becomes 0111 in the subtractor.
    EvlValue carry = hasCarryIn ? pins.View(last) : Level(!twoOperands);
    for (int bit = 1; bit <= width; ++bit) {
        const EvlValue a = pins.View(bit);
        const EvlValue b = twoOperands ? pins.View(width + bit) : kLow;
        pins.Drive(operandPins + bit, ExclusiveOr(ExclusiveOr(a, b), carry));
        carry = nextCarry(a, b, carry);
    }
    // An output beyond the result is the carry out; it stands just before the carry in if there is
    // one.
    if (width < pins.Outputs()) pins.Drive(hasCarryIn ? last - 1 : last, carry);
}

bool HasSelectorCounts(DevicePins& pins) {
    return pins.Count() >= 2 && pins.Inputs() >= 1 && pins.Outputs() >= 1 &&
           pins.Outputs() <= kMaxWidth;
}

}  // namespace

// The gate of one input. A part drawn with an input for its output does not fit it, as for the
// other gates.
void EvaluateNot(DevicePins& pins) {
    // With a single pin this test is passed over, and Drive records the missing pin 2 itself.
    if (pins.Count() >= 2 && PinTypeInputOnly(pins.TypeOf(2))) {
        return RecordError(Location::GatePinCount);
    }
    pins.Drive(2, Complement(pins.View(1)));
}

void EvaluateBuffer(DevicePins& pins) {
    const int width = pins.Outputs();
    const int last = pins.Count();
    if (!pins.Require(2 * width <= last, Location::PinOutOfRange)) return;
    const bool hasEnable = last != 2 * width;
    // If the last pin is an output, the odd pin must be the first. With 4 outputs and 9 pins, that
    // puts the enable on 1, inputs on 2 to 5 and outputs on 6 to 9; otherwise inputs start at 1
    // and the enable is 9.
    const bool enableIsFirst = hasEnable && PinTypeDrives(pins.TypeOf(last));
    const EvlValue off = hasEnable ? pins.View(enableIsFirst ? 1 : last) : kLow;
    for (int input = 1 + enableIsFirst; input <= width + enableIsFirst; ++input) {
        const EvlValue data = pins.View(input);
        pins.Drive(input + width, off == kHigh ? kHighZ : off == kLow ? data : kUncertain[data]);
    }
}

void EvaluateDecoder(DevicePins& pins) {
    if (!pins.Require(HasSelectorCounts(pins), Location::DecoderPinCount)) return;
    const int outputs = pins.Outputs();
    // Rounds up to enough lines for all outputs: 10 outputs need 4. An input beyond these is the
    // enable, on the last pin.
    int selectBits = 0;
    while (1 << selectBits < outputs) ++selectBits;
    const EvlValue off = selectBits < pins.Inputs() ? pins.View(pins.Count()) : kLow;
    const int32_t select = pins.Number(outputs + 1, std::min(selectBits, pins.Inputs()));

    if (off != kHigh && select == kEvlUnknownBits) return pins.DriveAll(1, outputs, kUnknown);
    for (int output = 0; output < outputs; ++output) {
        // The chosen output copies the enable: low when enabled, high when disabled, unknown when
        // that is unknown. A number past the last output, such as 12 of 10, leaves all of them
        // high.
        pins.Drive(output + 1, output == select ? off : kHigh);
    }
}

void EvaluateMultiplexor(DevicePins& pins) {
    if (!pins.Require(HasSelectorCounts(pins), Location::MultiplexorPinCount)) return;
    const int width = pins.Outputs();
    const int inputs = pins.Inputs();
    // Finds the fewest select lines that account for the inputs, allowing one for an enable. For
    // width 1, both 6 and 7 inputs give 2 lines and 4 data pins; the seventh is the enable.
    int selectBits = 0;
    while (selectBits + (width << selectBits) + 1 < inputs) ++selectBits;
    const int dataPins = width << selectBits;
    const bool hasEnable = selectBits + dataPins < inputs;
    const EvlValue off = hasEnable ? pins.View(dataPins + selectBits + 1) : kLow;
    // Without an enable, the select lines are counted back from the last input, which finds them
    // even if some data words are absent: 5 inputs of width 1 have them on 4 and 5.
    const int32_t select =
        pins.Number((hasEnable ? dataPins : inputs - selectBits) + 1, selectBits);

    for (int bit = 1; bit <= width; ++bit) {
        const int output = pins.Count() - width + bit;
        if (off == kHigh) {
            pins.Drive(output, pins.TypeOf(output) == PinType::ThreeState ? kHighZ : kHigh);
        } else if (off == kUnknown || select == kEvlUnknownBits) {
            pins.Drive(output, kUnknown);
        } else {
            pins.Drive(output, pins.View(select * width + bit));
        }
    }
}

void EvaluateAdder(DevicePins& pins) { EvaluateRipple(pins, AdderCarry); }

void EvaluateSubtractor(DevicePins& pins) { EvaluateRipple(pins, SubtractorBorrow); }

}  // namespace simulator
