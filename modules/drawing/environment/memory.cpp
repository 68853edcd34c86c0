#include "modules/drawing/environment/memory.h"

#include <algorithm>
#include <new>
#include <span>
#include <unordered_map>

#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrUnknownBlock = 0xF007;
constexpr ErrorCode kErrGuardDamaged = 0xF008;

constexpr size_t kGuardSize = 32;
constexpr uint8_t kFillByte = 0xFF;

// The size that was asked for, of each block that the checker handed out.
std::unordered_map<void*, size_t>& TrackedBlocks() {
    static std::unordered_map<void*, size_t> blocks;
    return blocks;
}

std::span<uint8_t> WithGuard(void* block, size_t size) {
    return {static_cast<uint8_t*>(block), size + kGuardSize};
}

void Report(ErrorCode code, std::string_view what) {
    DebugBreak(what);
    ErrorSetCode(code);
}

void CheckAndScrub(std::span<uint8_t> block) {
    const auto guard = block.last(kGuardSize);
    if (std::any_of(guard.begin(), guard.end(), [](uint8_t byte) { return byte != kFillByte; })) {
        Report(kErrGuardDamaged, "************** Memory Error F008");
    }
    std::fill(block.begin(), block.end(), 0);
}

}  // namespace

void* CDMemoryAlloc(size_t size) {
    if (!Settings().memoryChecker) return ::operator new(size);

    void* block = ::operator new(size + kGuardSize);
    TrackedBlocks().emplace(block, size);
    const auto bytes = WithGuard(block, size);
    if (Settings().memoryBugger) std::fill(bytes.begin(), bytes.end(), kFillByte);
    return block;
}

void CDMemoryFree(void* block) {
    if (Settings().memoryChecker) {
        const auto tracked = TrackedBlocks().extract(block);
        if (!tracked) return Report(kErrUnknownBlock, "************** Memory Error F007");
        if (Settings().memoryBugger) CheckAndScrub(WithGuard(block, tracked.mapped()));
    }
    ::operator delete(block);
}

void CDMemoryCleanUp() {
    while (!TrackedBlocks().empty()) CDMemoryFree(TrackedBlocks().begin()->first);
}

}  // namespace drawing
