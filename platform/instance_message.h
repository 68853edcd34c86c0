// The message in which a later start of the program hands its files to the running copy: a count
// of names, then each name as its length and bytes, all counts as 32-bit big-endian words. A length
// of all ones stands for an empty name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The running copy takes no message longer than this.
inline constexpr size_t kMaxInstanceMessageBytes = 1 << 20;

std::string InstanceMessage(const std::vector<std::string>& paths);

enum class MessageReading { Incomplete, Complete, Invalid };

// Nothing is trusted before its bytes have come: a message that may still go on is Incomplete.
// The names are given only with a Complete one.
MessageReading ReadInstanceMessage(std::string_view message,
                                   std::vector<std::string>* paths = nullptr);

}  // namespace platform
