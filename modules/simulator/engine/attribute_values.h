// The attributes that tell the simulator about delays and initial values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"
#include "modules/clients/standard_fields.h"

namespace simulator {

inline constexpr int kMaxDelay = INT16_MAX;

struct DelayTexts {
    std::optional<int16_t> first;   // From the digits that the text begins with.
    std::optional<int16_t> second;  // From the next run of digits.
};
DelayTexts ParseDelays(std::string_view text);

// One of 0, 1, X and Z.
std::optional<EvlValue> EvlReadInitialValue(const Record& object, FieldNumber field);

// From the record into its attribute.
void EvlWriteDeviceDelay(DeviceRec& device);
void EvlWritePinDelay(PinRec& pin);

}  // namespace simulator
