// Simulates PROM devices.
#pragma once

#include <cstdint>
#include <optional>

struct AnyDevice;

namespace pld {

// The address on the first pins of a memory, pin 1 being bit 0. Nothing if one is undetermined.
std::optional<uint32_t> ReadAddress(AnyDevice& device, int addressLines);

// The device model of Function::Prom. A device that it cannot evaluate is left alone.
bool PROMSIM(void* key, int32_t kind, void* userData, uint32_t events, void* frame);

}  // namespace pld
