// Builds big-endian records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace resources {

struct RecordWriter {
    std::string bytes;

    void Byte(uint64_t value) { bytes += static_cast<char>(value); }
    void Word(uint64_t value) {
        Byte(value >> 8);
        Byte(value);
    }
    void Long(uint64_t value) {
        Word(value >> 16);
        Word(value);
    }
    // A title, and the table of keyed texts that follows it and that sources leave empty.
    void Title(std::string_view text) {
        Word(text.size());
        bytes += text;
        Word(0);
    }
};

}  // namespace resources
