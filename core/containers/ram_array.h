// A large byte array: a file read into memory, or the contents of a programmable part. Its bytes
// are contiguous, and can also be visited in equal blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TskVornModule;

class RamArray {
public:
    // An allocated array that holds a copy of the bytes; null when there is no memory.
    static std::unique_ptr<RamArray> Holding(TskVornModule* module, std::span<const uint8_t> bytes);

    // Fixes the length and drops any contents. Errors are recorded in the module's name.
    void RAMINIT(TskVornModule* module, uint32_t total);
    // The bytes start as zeros. False when there is no memory for them.
    bool RAMALLOCATE();
    // Without the scratch area; null when there is no memory.
    std::unique_ptr<RamArray> RAMDUPLICATE() const;

    uint32_t RAMGETTOTALDATALENGTH() const { return total_; }
    uint32_t RAMGETNUMBLOCKS() const { return blockCount_; }
    // The memory that the array takes.
    size_t RAMGETTYPESIZE() const;

    // Empty until allocated.
    std::span<uint8_t> Bytes() { return {bytes_.data(), bytes_.empty() ? 0 : total_}; }
    std::span<const uint8_t> Bytes() const { return {bytes_.data(), bytes_.empty() ? 0 : total_}; }
    // The data of one block; empty when there is no such block.
    std::span<uint8_t> RAMGETBUFFER(uint32_t block);

    // An index past the last block records an error and gives a byte of the last block, or a dummy.
    uint8_t& operator[](uint32_t index) {
        return index < bytes_.size() ? bytes_[index] : const_cast<uint8_t&>(OutOfRange(index));
    }
    uint8_t operator[](uint32_t index) const {
        return index < bytes_.size() ? bytes_[index] : OutOfRange(index);
    }

    // Working storage for the array's user, which starts as zeros.
    bool RAMSCRATCHAREAEXIST() const { return !scratch_.empty(); }
    std::span<uint8_t> RAMSCRATCHAREAALLOCATE(size_t size);
    std::span<uint8_t> RAMSCRATCHAREAGET() { return scratch_; }
    void RAMSCRATCHAREADELETE() { scratch_ = std::vector<uint8_t>(); }

private:
    const uint8_t& OutOfRange(uint32_t index) const;

    TskVornModule* module_ = nullptr;
    uint32_t total_ = 0;
    uint32_t blockSize_ = 0;
    uint32_t blockCount_ = 0;
    std::vector<uint8_t> bytes_;
    std::vector<uint8_t> scratch_;
    mutable uint8_t dummy_ = 0;
};
