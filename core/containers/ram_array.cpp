#include "core/containers/ram_array.h"

#include <algorithm>
#include <new>

#include "core/errors/pending_error.h"

namespace {

constexpr uint32_t kSmallestBlock = 16;
constexpr uint32_t kLargestBlock = 32768;
constexpr uint32_t kPreferredMaxBlocks = 4096;
constexpr uint32_t kCostOfBlock = 4;
constexpr uint32_t kLargestTotal = 1 << 30;  // Only a damaged file asks for more.

uint32_t BlocksFor(uint32_t total, uint32_t blockSize) {
    return total / blockSize + (total % blockSize != 0);
}

// Blocks shrink while the slack in the last one is more than having so many of them costs.
uint32_t BlockSizeFor(uint32_t total) {
    uint32_t size = kSmallestBlock;
    while (size < total && size < kLargestBlock) size *= 2;
    for (; size > kSmallestBlock; size /= 2) {
        const uint32_t count = BlocksFor(total, size);
        if (count > kPreferredMaxBlocks || kCostOfBlock * count >= count * size - total) break;
    }
    return size;
}

}  // namespace

std::unique_ptr<RamArray> RamArray::Holding(TskVornModule* module, std::span<const uint8_t> bytes) {
    auto array = std::make_unique<RamArray>();
    array->RAMINIT(module, static_cast<uint32_t>(bytes.size()));
    if (array->total_ != bytes.size() || !array->RAMALLOCATE()) return nullptr;
    std::copy(bytes.begin(), bytes.end(), array->bytes_.begin());
    return array;
}

void RamArray::RAMINIT(TskVornModule* module, uint32_t total) {
    module_ = module;
    total_ = total;
    blockSize_ = BlockSizeFor(total);
    blockCount_ = BlocksFor(total, blockSize_);
    bytes_ = std::vector<uint8_t>();
}

bool RamArray::RAMALLOCATE() {
    if (total_ > kLargestTotal) return false;
    try {
        bytes_.assign(size_t{blockCount_} * blockSize_, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::unique_ptr<RamArray> RamArray::RAMDUPLICATE() const {
    return Bytes().size() == total_ ? Holding(module_, Bytes()) : nullptr;
}

size_t RamArray::RAMGETTYPESIZE() const {
    return size_t{blockCount_} * (blockSize_ + kCostOfBlock) + sizeof(RamArray);
}

std::span<uint8_t> RamArray::RAMGETBUFFER(uint32_t block) {
    if (block >= blockCount_ || bytes_.empty()) return {};
    const uint32_t start = block * blockSize_;
    return Bytes().subspan(start, std::min(total_ - start, blockSize_));
}

std::span<uint8_t> RamArray::RAMSCRATCHAREAALLOCATE(size_t size) {
    scratch_.assign(size, 0);
    return scratch_;
}

const uint8_t& RamArray::OutOfRange(uint32_t index) const {
    ERRSET(module_, static_cast<ErrorNumber>(index), 0);
    if (bytes_.empty()) return dummy_ = 0;
    return bytes_[bytes_.size() - blockSize_ + index % blockSize_];
}
