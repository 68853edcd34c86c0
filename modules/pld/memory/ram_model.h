// Simulates RAM devices.
#pragma once

#include <cstdint>

namespace pld {

// The device model of Function::Ram. A device whose type block is damaged drives Unknown.
bool RAMSIM(void* key, int32_t kind, void* userData, uint32_t events, void* frame);

}  // namespace pld
