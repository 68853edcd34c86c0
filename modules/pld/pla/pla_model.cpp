/*
 * Works out a PLA's output levels from its input levels in three-valued logic. The inputs are
 * packed into bit masks, product terms are matched against them a byte at a time, and the terms of
 * an output are ORed and then inverted if need be. PLASIM fills the masks from all input pins
 * before it evaluates the first output.
 */
#include "modules/pld/pla/pla_model.h"

#include <algorithm>

#include "core/containers/ram_array.h"
#include "modules/clients/simulator_interface.h"
#include "modules/pld/blocks/block_header.h"
#include "modules/pld/blocks/modelled_device.h"

namespace pld {

// Pin 1 gets the highest position: of 10 inputs, pin 1 is bit 1 of byte 1 and pin 10 is bit 0 of
// byte 0. Bits are only set here, so a second call could not take a level back.
void PlaInputs::Set(int pin, EvlValue value) {
    const auto position = static_cast<size_t>(count_ - pin);
    const auto bit = static_cast<uint8_t>(1u << position % 8);
    const bool high = value == EvlValue::High || value == EvlValue::WeakHigh;
    if (high) high_[position / 8] |= bit;
    if (high || value == EvlValue::Low || value == EvlValue::WeakLow) known_[position / 8] |= bit;
}

EvlValue PlaInputs::Match(const PlaTerm& term) const {
    EvlValue match = EvlValue::High;
    for (size_t i = 0; i < term.care.size(); ++i) {
        // One known input that contradicts the term settles it, even after an earlier byte has
        // left it Unknown.
        if (term.care[i] & known_[i] & (term.high[i] ^ high_[i])) return EvlValue::Low;
        // The bits that fill up the last byte stand for no input.
        const int inputsHere = std::min(count_ - 8 * static_cast<int>(i), 8);
        // With 10 inputs, byte 1 holds 2 of them and the mask is 3.
        if (term.care[i] & ~known_[i] & ((1 << inputsHere) - 1)) match = EvlValue::Unknown;
    }
    return match;
}

EvlValue EvaluatePlaOutput(std::span<const uint8_t> block, const PlaInputs& inputs, int output) {
    const std::optional<BlockHeader> header = ReadBlockHeader(block);
    const std::optional<PlaOutput> sum = ReadPlaOutput(block, inputs.Count(), output);
    if (!header || !sum) return EvlValue::Unknown;

    EvlValue value = EvlValue::Low;
    // A High term decides the OR. An Unknown one stays until a High replaces it, and without terms
    // the sum is Low.
    for (size_t term = 0; term < sum->termCount && value != EvlValue::High; ++term) {
        const EvlValue match = inputs.Match(sum->Term(term));
        if (match != EvlValue::Low) value = match;
    }
    // An active-low device and a complemented output cancel each other out; just one of them
    // inverts.
    const bool inverted = ((header->flags & kPlaActiveHigh) != 0) == sum->complemented;
    if (value == EvlValue::Unknown || !inverted) return value;
    return value == EvlValue::High ? EvlValue::Low : EvlValue::High;
}

bool PLASIM(void*, int32_t, void*, uint32_t, void* frame) {
    AnyDevice* device = ModelledDevice(frame);
    if (!device) return true;
    const DevTypeRec& type = device->Type();
    const std::span<const uint8_t> block = type.dataBlock->Bytes();
    const std::optional<BlockHeader> header = ReadBlockHeader(block);
    // A block whose header cannot be read goes on, and its outputs become Unknown.
    if (header && header->version != kBlockVersion) return true;

    PlaInputs inputs(type.inputCount);
    for (int pin = 1; pin <= type.inputCount; ++pin) {
        inputs.Set(pin, EvlGetObjectNewValue(device, pin));
    }
    for (int output = 0; output < type.outputCount; ++output) {
        EvlSetUpPinEvent(device, type.inputCount + 1 + output, device->Source().delay1,
                         EvaluatePlaOutput(block, inputs, output));
    }
    return true;
}

}  // namespace pld
