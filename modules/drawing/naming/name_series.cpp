#include "modules/drawing/naming/name_series.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace drawing {
namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kListSeparators = ", ";

struct DigitRun {
    size_t begin = 0;
    size_t end = 0;
};

// Empty, at the start, for a name without digits.
DigitRun LastDigitRun(std::string_view name) {
    const size_t last = name.find_last_of(kDigits);
    if (last == std::string_view::npos) return {};
    const size_t before = name.find_last_not_of(kDigits, last);
    return {before == std::string_view::npos ? 0 : before + 1, last + 1};
}

int ValueOfLast(std::string_view digits, size_t count) {
    int value = 0;
    for (const char digit : digits.substr(digits.size() - std::min(count, digits.size()))) {
        value = value * 10 + (digit - '0');
    }
    return value;
}

// Returns what is carried out of, or (negative) borrowed from beyond, the first digit.
int AddToDigits(std::string& name, DigitRun run, int step) {
    int carry = step;
    for (size_t i = run.end; i > run.begin && carry != 0; --i) {
        const int sum = name[i - 1] - '0' + carry;
        const int digit = (sum % 10 + 10) % 10;
        name[i - 1] = static_cast<char>('0' + digit);
        carry = (sum - digit) / 10;
    }
    return carry;
}

}  // namespace

NumberedName FindNumericSuffix(std::string_view name) {
    const DigitRun run = LastDigitRun(name);
    const std::string_view digits = name.substr(run.begin, run.end - run.begin);
    const int fiveDigits = ValueOfLast(digits, 5);
    const bool fits = fiveDigits <= std::numeric_limits<int16_t>::max();
    return {.prefix = std::string(name.substr(0, run.begin)),
            .number = fits ? fiveDigits : ValueOfLast(digits, 4),
            .digits = static_cast<int>(digits.size()),
            .tail = std::string(name.substr(run.end))};
}

std::string NextNumberedName(std::string_view name, size_t capacity, int step, bool keepZeros) {
    std::string next(name);
    const DigitRun run = LastDigitRun(name);
    if (run.begin == run.end) {
        next += '1';
    } else if (AddToDigits(next, run, step) > 0) {
        next.insert(run.begin, 1, '1');
    } else if (!keepZeros && next[run.begin] == '0' && run.end - run.begin > 1) {
        next.erase(run.begin, 1);
    }
    return next.substr(0, capacity);
}

std::string_view NextListItem(std::string_view text, size_t& position) {
    const size_t begin = std::min(text.find_first_not_of(kListSeparators, position), text.size());
    position = std::min(text.find_first_of(kListSeparators, begin), text.size());
    return text.substr(begin, position - begin);
}

}  // namespace drawing
