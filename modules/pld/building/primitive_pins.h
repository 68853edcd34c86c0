// The pin numbers of the library parts that a fitted device is built from; those of the register
// and the buffer are shared with the simulator.
#pragma once

#include "modules/clients/abel_pins.h"

namespace pld {

namespace reg = register_pin;
namespace buffer = buffer_pin;

namespace inverter {
enum Pin { kInput = 1, kOutput };
}

namespace and_gate {
enum Pin { kFirstInput = 1, kSecondInput, kOutput };
}

inline constexpr int kPortPin = 1;

}  // namespace pld
