// Reads the numbers and words of a short text from left to right.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/strings/ascii.h"

namespace simulator {

constexpr std::optional<int> HexDigit(char c) {
    if (IsAsciiDigit(c)) return c - '0';
    if (AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'F') return AsciiUpper(c) - 'A' + 10;
    return std::nullopt;
}

class TextReader {
public:
    explicit TextReader(std::string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }
    std::string_view Rest() const { return rest_; }

    // As many as remain, at most.
    std::string_view Take(size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }
    // Zero at the end.
    char Next() { return AtEnd() ? '\0' : Take(1).front(); }
    bool Skip(std::string_view expected) {
        if (!rest_.starts_with(expected)) return false;
        Take(expected.size());
        return true;
    }

    template <typename Test>
    std::string_view TakeWhile(Test test) {
        size_t count = 0;
        while (count < rest_.size() && test(rest_[count])) ++count;
        return Take(count);
    }
    void SkipBlanks() {
        TakeWhile([](char c) { return c == ' ' || c == '\t'; });
    }

    // Without a sign. A larger number gives the limit.
    std::optional<int64_t> Decimal(int64_t limit = UINT32_MAX) { return Number(10, limit); }
    std::optional<int64_t> Hexadecimal() { return Number(16, UINT32_MAX); }

private:
    std::optional<int64_t> Number(int base, int64_t limit) {
        const std::string_view digits =
            TakeWhile([&](char c) { return HexDigit(c).value_or(base) < base; });
        if (digits.empty()) return std::nullopt;
        int64_t number = 0;
        for (const char c : digits) number = std::min(number * base + *HexDigit(c), limit);
        return number;
    }

    std::string_view rest_;
};

// The number that a dialog's field begins with, if it lies within the two.
inline std::optional<int32_t> NumberInField(std::string_view text, int32_t least, int32_t most) {
    TextReader reader(text);
    reader.SkipBlanks();
    reader.Skip("+");
    const std::optional<int64_t> number = reader.Decimal();
    if (!number || *number < least || *number > most) return std::nullopt;
    return static_cast<int32_t>(*number);
}

}  // namespace simulator
