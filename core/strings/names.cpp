/*
 * Takes names apart at their last run of digits, counts that number up or down within the text,
 * orders names and matches them against wildcard patterns. The functions share no state. Ordering
 * runs in two stages, a natural comparison and then an exact one that settles ties.
 */
#include "core/strings/names.h"

#include <limits>
#include <vector>

#include "core/strings/ascii.h"

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr int kMaxNumberDigits = 5;

// Where the last run of digits ends; 0 when there is none.
size_t EndOfNumber(std::string_view name) { return name.find_last_of(kDigits) + 1; }

char Folded(char c, LetterCase letterCase) {
    return letterCase == LetterCase::Ignore ? AsciiUpper(c) : c;
}

// Takes the whole run off the front. The value wraps at 32 bits, and leading zeros leave no trace
// in it.
uint32_t TakeNumber(std::string_view& text) {
    uint32_t value = 0;
    for (; !text.empty() && IsAsciiDigit(text[0]); text.remove_prefix(1)) {
        value = value * 10 + static_cast<uint32_t>(text[0] - '0');
    }
    return value;
}

int CompareNaturally(std::string_view a, std::string_view b, LetterCase letterCase) {
    while (!a.empty() && !b.empty()) {
        if (IsAsciiDigit(a[0]) && IsAsciiDigit(b[0])) {
            const uint32_t x = TakeNumber(a);
            const uint32_t y = TakeNumber(b);
            if (x != y) return x > y ? 1 : -1;
            continue;
        }
        const auto x = static_cast<signed char>(Folded(a[0], letterCase));
        const auto y = static_cast<signed char>(Folded(b[0], letterCase));
        if (x != y) return x > y ? 1 : -1;
        a.remove_prefix(1);
        b.remove_prefix(1);
    }
    return a.empty() ? (b.empty() ? 0 : -1) : 1;
}

}  // namespace

NameParts STRSPLITNAME(std::string_view name) {
    name = name.substr(0, static_cast<size_t>(STRLENGTH(name)));
    size_t start = EndOfNumber(name);
    NameParts parts;
    parts.suffix = name.substr(start);
    for (int place = 1; start > 0 && IsAsciiDigit(name[start - 1]); place *= 10, --start) {
        // Digits are taken from the right, each place worth ten times the last. For "A40000" the 4
        // would make 40000, so it stays behind: prefix "A4", number 0, digits 4.
        const int number = parts.number + (name[start - 1] - '0') * place;
        if (parts.digits == kMaxNumberDigits || number > std::numeric_limits<int16_t>::max()) break;
        parts.number = static_cast<int16_t>(number);
        ++parts.digits;
    }
    parts.prefix = name.substr(0, start);
    return parts;
}

std::string STRINCNAME(std::string_view name, int step, LeadingZeros zeros, size_t capacity) {
    std::string next = StrCut(name, capacity);
    const size_t end = EndOfNumber(next);
    if (end == 0) {
        STRAPPEND("1", next, capacity);
        return next;
    }

    size_t start = end;
    int carry = step;
    for (; start > 0 && IsAsciiDigit(next[start - 1]); --start) {
        // With a step of -9 to 9 the sum lies between -9 and 18, so a carry or borrow of one is
        // enough.
        const int sum = next[start - 1] - '0' + carry;
        carry = sum > 9 ? 1 : sum < 0 ? -1 : 0;
        next[start - 1] = static_cast<char>('0' + sum - 10 * carry);
    }
    if (carry == 1) {
        // A carry past the first digit makes the number longer: "A99" becomes "A00", then "A100".
        STRINSERT("1", next, capacity, start);
    } else if (zeros == LeadingZeros::DropOne && next[start] == '0' && end - start >= 2) {
        // Stepping "A10" down gives "A09", then "A9". A lone 0 stays, and of several leading zeros
        // just one goes.
        next.erase(start, 1);
    }
    return next;
}

bool STRCOMPAREPATTERN(std::string_view pattern, std::string_view text, LetterCase letterCase) {
    pattern = StrText(pattern);
    const auto length = static_cast<size_t>(STRLENGTH(text));

    // matched[n]: the pattern so far matches the first n characters.
    std::vector<char> matched(length + 1);
    std::vector<char> next(length + 1);
    matched[0] = true;
    for (const char wanted : pattern) {
        // Drops the state in which the text is already used up, so that no further pattern
        // character can build on it: for "A*" and "A" the star finds nothing to extend.
        matched[length] = false;
        next[0] = wanted == '*' && matched[0];
        for (size_t n = 1; n <= length; ++n) {
            const char c = text[n - 1];
            switch (wanted) {
                // The star either takes nothing, keeping an earlier match, or takes one more
                // character.
                case '*': next[n] = next[n - 1] || matched[n]; break;
                case '?': next[n] = matched[n - 1]; break;
                case '#': next[n] = IsAsciiDigit(c) && (matched[n - 1] || next[n - 1]); break;
                default:
                    next[n] = matched[n - 1] && Folded(c, letterCase) == Folded(wanted, letterCase);
            }
        }
        matched.swap(next);
    }
    return matched[length];
}

int STRCOMPARENAME(std::string_view a, std::string_view b, LetterCase letterCase) {
    a = a.substr(0, static_cast<size_t>(STRLENGTH(a)));
    b = StrText(b);
    if (a.empty() != b.empty()) return a.empty() ? 1 : -1;
    const int order = CompareNaturally(a, b, letterCase);
    // A natural tie may still be "A01" against "A1"; the exact comparison tells them apart.
    return order != 0 ? order : STRCOMPARE(a, b);
}
