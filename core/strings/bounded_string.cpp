/*
 * Handles texts that end at the first NUL or at the end of their buffer. Store fills fixed buffers
 * and StrCut makes strings; both cut what does not fit and record that in errorFlag. The flag is
 * shared by all callers and overwritten by later calls, so STRSTRINGERROR must be asked directly
 * after the call in question. Measured clears the flag but StrText does not, so a function has to
 * set it after its last use of Measured.
 */
#include "core/strings/bounded_string.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "core/strings/ascii.h"
#include "core/strings/format.h"

namespace {

constexpr size_t kMaxPrefixedLength = 255;

bool errorFlag = false;
bool started = false;

// Measuring a text is what clears the flag.
std::string_view Measured(std::string_view text) {
    errorFlag = false;
    return text.substr(0, text.find('\0'));
}

// The text may lie in the target.
void Store(std::string_view text, BoundedString target) {
    // A text that exactly fills the target is no error and gets no NUL: in 4 characters "abcd"
    // fits, while "abcde" is stored as "abcd" and sets the flag.
    errorFlag = text.size() > target.size();
    const size_t count = std::min(text.size(), target.size());
    // An empty view may hold a null pointer, which memmove must not be given even for 0 bytes.
    if (count > 0) std::memmove(target.data(), text.data(), count);
    if (count < target.size()) target[count] = '\0';
}

std::string Joined(std::string_view a, std::string_view b) {
    return std::string(Measured(a)).append(Measured(b));
}

}  // namespace

bool STRINIT() {
    // True for the first call only, as STREXIT does not reset it.
    if (std::exchange(started, true)) return false;
    errorFlag = false;
    return true;
}

void STREXIT() {}

bool STRSTRINGERROR() { return std::exchange(errorFlag, false); }

std::string_view StrText(std::span<const char> buffer) {
    const std::string_view all(buffer.data(), buffer.size());
    return all.substr(0, all.find('\0'));
}

std::string StrCut(std::string_view text, size_t limit) {
    text = Measured(text);
    errorFlag = text.size() > limit;
    return std::string(text.substr(0, limit));
}

std::string STRNEW(std::string_view text) { return std::string(StrText(text)); }

int STRLENGTH(std::string_view text) { return static_cast<int>(Measured(text).size()); }

void STRASSIGN(std::string_view source, BoundedString target) { Store(Measured(source), target); }

void STRASSIGN(std::string_view source, std::string& target, size_t capacity) {
    // StrCut builds a new string before the target changes, so the source may be a view of the
    // target.
    target = StrCut(source, capacity);
}

void STRAPPEND(std::string_view source, BoundedString target) {
    // Starts at the target's NUL, so that it is overwritten. With "ab" in a buffer of 5, room for
    // 3 characters is left.
    Store(Measured(source), target.subspan(StrText(target).size()));
}

void STRAPPEND(std::string_view source, std::string& target, size_t capacity) {
    target = StrCut(Joined(target, source), capacity);
}

void STRCONCAT(std::string_view a, std::string_view b, BoundedString target) {
    Store(Joined(a, b), target);
}

void STRCOPY(std::string_view source, size_t start, size_t count, BoundedString target) {
    // A start beyond the end would make substr throw; cut back, it gives an empty text. The source
    // is not measured, so a NUL inside it does not end the copy.
    Store(source.substr(std::min(start, source.size()), count), target);
}

void STRINSERT(std::string_view source, std::string& target, size_t capacity, size_t position) {
    source = Measured(source);
    // All or nothing, unlike appending: what does not fit leaves the target as it was. A position
    // equal to the size is valid and adds at the end.
    errorFlag = position > target.size() || source.size() + target.size() > capacity;
    if (!errorFlag) target.insert(position, source);
}

void STRINSERT(std::string_view source, BoundedString target, size_t position) {
    std::string text(StrText(target));
    STRINSERT(source, text, target.size(), position);
    if (!errorFlag) Store(text, target);
}

void STRDELETE(BoundedString text, size_t position, size_t count) {
    const std::string_view old = StrText(text);
    errorFlag = position >= old.size();
    if (errorFlag) return;
    // Moves the tail down over the gap: deleting 2 at position 1 of "abcdef" stores "def" at index
    // 1, giving "adef". Limiting count to the rest first keeps the sum from overflowing.
    Store(old.substr(position + std::min(count, old.size() - position)), text.subspan(position));
}

void STRMOD2PAS(std::string_view source, std::span<char> target) {
    if (target.empty()) return;
    // The first byte holds the length, so one place is lost and the text cannot exceed 255
    // characters.
    const size_t room = std::min(target.size() - 1, kMaxPrefixedLength);
    target[0] = static_cast<char>(StrText(source).copy(target.data() + 1, room));
}

void STRPAS2MOD(std::span<const char> source, BoundedString target) {
    const std::string_view all(source.data(), source.size());
    // Without the cast a length above 127 could turn negative and become a huge count. A length
    // beyond the bytes present is cut by substr.
    Store(all.empty() ? all : all.substr(1, static_cast<unsigned char>(all[0])), target);
}

int STRPOS(std::string_view pattern, std::string_view text) {
    const size_t index = Measured(text).find(Measured(pattern));
    return index == text.npos ? -1 : static_cast<int>(index);
}

int STRVERIFY(std::string_view text, std::string_view set) {
    text = Measured(text);
    // When all characters are in the set the search gives npos, which min turns into the text's
    // length.
    return static_cast<int>(std::min(text.find_first_not_of(Measured(set)), text.size()));
}

int STRCOMPARE(std::string_view a, std::string_view b) {
    a = Measured(a);
    b = Measured(b);
    const auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (x == a.end()) return y == b.end() ? 0 : -1;
    if (y == b.end()) return 1;
    // Signed on purpose of order: bytes from 0x80 up sort before the ASCII characters, whatever
    // the platform's plain char is.
    return static_cast<signed char>(*x) < static_cast<signed char>(*y) ? -1 : 1;
}

bool STREQUALSTR(std::string_view a, std::string_view b, LetterCase letterCase) {
    a = Measured(a);
    b = Measured(b);
    return letterCase == LetterCase::Match ? a == b : EqualIgnoringCase(a, b);
}

int16_t STRDEC2BIN(std::string_view text) {
    text = Measured(text).substr(static_cast<size_t>(STRVERIFY(text, " ")));
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    uint16_t value = 0;
    for (; !text.empty() && IsAsciiDigit(text[0]); text.remove_prefix(1)) {
        // Wraps at 16 bits without setting the flag: "40000" comes out as -25536.
        value = static_cast<uint16_t>(value * 10 + (text[0] - '0'));
    }
    // Only the character right after the digits is judged, so "12 x" passes and "12x" sets the
    // flag. An empty text gives 0 without an error.
    errorFlag = !text.empty() && text[0] != ' ';
    return static_cast<int16_t>(negative ? -value : value);
}

std::string STRBIN2DEC(int16_t value, bool zeroPad) {
    errorFlag = false;
    return StrFormat(zeroPad ? "%05d" : "%d", value);
}

int32_t StrToLong(std::string_view text) {
    text = TrimSpace(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // The negative range reaches one further, so the bool adds 1 to allow -2147483648.
    const int64_t largest = int64_t{std::numeric_limits<int32_t>::max()} + negative;
    int64_t value = 0;
    for (; !text.empty() && IsAsciiDigit(text[0]); text.remove_prefix(1)) {
        // Limiting at each digit keeps value from overflowing however long the number is;
        // "99999999999" gives 2147483647.
        value = std::min(value * 10 + (text[0] - '0'), largest);
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// Gives one token more than there are delimiters, empty ones included: "a,,b" has three, and an
// empty text has one. The tokens point into the caller's text and must not outlive it.
std::vector<std::string_view> STRTOK(std::string_view text, char delimiter) {
    std::vector<std::string_view> tokens;
    for (;;) {
        const size_t end = text.find(delimiter);
        tokens.push_back(text.substr(0, end));
        if (end == text.npos) return tokens;
        text.remove_prefix(end + 1);
    }
}
