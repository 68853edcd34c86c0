// Remembers which signal names the member pins of a device's buses carried, so that they can be
// given to the pins of another type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DeviceRec;

namespace drawing {

struct BusMemberPin {
    std::optional<int32_t> busToken;  // of the signal on the bus pin
    std::string busPinName;
    std::string pinName;
    std::string signalName;
    std::optional<int> number;  // at the end of the pin name, when no other member shares it
};
using BusPinTable = std::vector<BusMemberPin>;

BusPinTable MakeBusPinTable(DeviceRec& device);
// Finds each bus by its signal, else its pin name, and each member by its name, else its number.
bool ApplyBusPinTable(DeviceRec& device, const BusPinTable& table);

}  // namespace drawing
