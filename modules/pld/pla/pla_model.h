// Simulates PLA devices.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "modules/clients/design_codes.h"
#include "modules/pld/pla/pla_block.h"

namespace pld {

// The levels on a PLA's inputs, laid out as its terms are. At first all are unknown.
class PlaInputs {
public:
    // At most kMaxPins.
    explicit PlaInputs(int count) : count_(count) {}

    int Count() const { return count_; }
    // Once for each pin; they count from 1.
    void Set(int pin, EvlValue value);
    // Unknown if that depends on an input that is.
    EvlValue Match(const PlaTerm& term) const;

private:
    int count_;
    std::array<uint8_t, BytesForInputs(kMaxPins)> known_{};
    std::array<uint8_t, BytesForInputs(kMaxPins)> high_{};
};

// Outputs count from 0. Unknown where the block is damaged.
EvlValue EvaluatePlaOutput(std::span<const uint8_t> block, const PlaInputs& inputs, int output);

// The device model of Function::Pla. A device that it cannot evaluate is left alone.
bool PLASIM(void* key, int32_t kind, void* userData, uint32_t events, void* frame);

}  // namespace pld
