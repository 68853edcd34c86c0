// Lists of signal names in their short form, such as "D0..7 CLK".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "modules/clients/record.h"

namespace drawing {

inline constexpr size_t kMaxListedSignals = 199;

// Names beyond the limit are dropped, and the user is told so once.
std::vector<std::string> ParseSignalList(std::string_view text);

// Runs of numbered names become ranges. At most 511 characters.
std::string CompactNameList(const std::vector<std::string>& names);
std::string BuildSignalListText(const SignalRec& bus);
std::string BuildSignalListText(const PinRec& busPin);

// The pins that a device's bus pin stands for.
std::vector<PinRec*> MemberPins(const PinRec& busPin);
// "#unnamed" without a name.
std::string ShownSignalName(const SignalRec& signal);

}  // namespace drawing
