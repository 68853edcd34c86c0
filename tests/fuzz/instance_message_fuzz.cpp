// Whatever reaches the running copy's socket. A message that reads must read the same when it is
// written again, and no message can be taken before its last byte has come.
#include <cstdlib>

#include "platform/instance_message.h"
#include "tests/fuzz/fuzz_target.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform;
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> paths;
    const MessageReading reading = ReadInstanceMessage(message, &paths);
    if (reading != MessageReading::Complete) {
        if (!paths.empty()) std::abort();
        return 0;
    }
    for (const size_t cut : {size / 2, size - 1}) {
        if (ReadInstanceMessage(message.substr(0, cut)) != MessageReading::Incomplete) std::abort();
    }
    std::vector<std::string> again;
    if (ReadInstanceMessage(InstanceMessage(paths), &again) != MessageReading::Complete ||
        again != paths) {
        std::abort();
    }
    return 0;
}
