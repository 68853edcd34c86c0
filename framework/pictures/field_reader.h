// Reads the fields of a picture without ever leaving its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/pictures/picture.h"

namespace pict {

// A read past the end gives zero or nothing, and the reader has failed from then on.
class FieldReader {
public:
    explicit FieldReader(std::span<const uint8_t> bytes, EPICFORMAT format = EPICFORMAT::Internal)
        : next_(bytes.data()), left_(bytes.size()), bigEndian_(format == EPICFORMAT::Macintosh) {}

    uint8_t Byte() {
        const uint8_t* field = Take(1);
        return field ? field[0] : uint8_t{0};
    }
    uint16_t Word() {
        const uint8_t* field = Take(2);
        if (!field) return 0;
        return static_cast<uint16_t>(bigEndian_ ? field[0] << 8 | field[1]
                                                : field[1] << 8 | field[0]);
    }
    // The two words are read in separate statements because their order matters. In internal order
    // the low word comes first: 78 56 34 12 gives 0x5678, then 0x1234, and so 0x12345678.
    uint32_t Long() {
        const uint32_t first = Word();
        const uint32_t second = Word();
        return bigEndian_ ? first << 16 | second : second << 16 | first;
    }
    int8_t SignedByte() { return static_cast<int8_t>(Byte()); }
    int16_t SignedWord() { return static_cast<int16_t>(Word()); }

    std::span<const uint8_t> Bytes(size_t count) {
        const uint8_t* field = Take(count);
        return {field, field ? count : 0};
    }
    std::string_view Text(size_t count) {
        const uint8_t* field = Take(count);
        return {reinterpret_cast<const char*>(field), field ? count : 0};
    }
    void Skip(size_t count) { Take(count); }

    // Also called by code that finds a contradiction in the data. With nothing left, any later
    // read of at least one byte fails too, so callers may read several fields and check Failed
    // once at the end.
    void Fail() {
        failed_ = true;
        left_ = 0;
    }
    bool Failed() const { return failed_; }
    size_t Remaining() const { return left_; }

private:
    const uint8_t* Take(size_t count) {
        // Comparing with what is left, before the pointer moves, keeps even a huge count from
        // carrying it past the end. A read that does not fit takes nothing.
        if (count > left_) {
            Fail();
            return nullptr;
        }
        const uint8_t* field = next_;
        next_ += count;
        left_ -= count;
        return field;
    }

    const uint8_t* next_;
    size_t left_;
    bool bigEndian_;
    bool failed_ = false;
};

}  // namespace pict
