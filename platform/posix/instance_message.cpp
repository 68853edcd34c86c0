#include "platform/instance_message.h"

#include <cstdint>
#include <utility>

namespace platform {
namespace {

constexpr uint32_t kEmptyName = 0xFFFFFFFF;
constexpr size_t kWordBytes = 4;

void AppendWord(std::string& message, uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8) message += static_cast<char>(word >> shift);
}

uint32_t WordAt(std::string_view bytes) {
    uint32_t word = 0;
    for (size_t i = 0; i < kWordBytes; ++i)
        word = (word << 8) | static_cast<unsigned char>(bytes[i]);
    return word;
}

}  // namespace

std::string InstanceMessage(const std::vector<std::string>& paths) {
    std::string message;
    AppendWord(message, static_cast<uint32_t>(paths.size()));
    for (const std::string& path : paths) {
        AppendWord(message, static_cast<uint32_t>(path.size()));
        message += path;
    }
    return message;
}

MessageReading ReadInstanceMessage(std::string_view message, std::vector<std::string>* paths) {
    if (message.size() < kWordBytes) return MessageReading::Incomplete;
    std::vector<std::string> names;
    const uint32_t count = WordAt(message);
    message.remove_prefix(kWordBytes);
    for (uint32_t name = 0; name < count; ++name) {
        if (message.size() < kWordBytes) return MessageReading::Incomplete;
        uint32_t length = WordAt(message);
        message.remove_prefix(kWordBytes);
        if (length == kEmptyName) length = 0;
        if (length > kMaxInstanceMessageBytes) return MessageReading::Invalid;
        if (message.size() < length) return MessageReading::Incomplete;
        if (paths) names.emplace_back(message.substr(0, length));
        message.remove_prefix(length);
    }
    if (!message.empty()) return MessageReading::Invalid;
    if (paths) *paths = std::move(names);
    return MessageReading::Complete;
}

}  // namespace platform
