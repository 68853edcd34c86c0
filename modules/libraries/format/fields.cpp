/*
 * Builds fields as strings: a parenthesis, the tag byte, the contents and, except in Opening, the
 * closing parenthesis. Numbers are uppercase hex without a prefix.
 */
#include "modules/libraries/format/fields.h"

#include "core/strings/format.h"

namespace libraries {

std::string Opening(Tag tag) { return {'(', static_cast<char>(tag)}; }

std::string Nested(Tag tag, std::string_view contents) {
    return Opening(tag).append(contents) + ')';
}

std::string UnsignedHex(uint32_t value) { return StrFormat("%lX", value); }

std::string SignedHex(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Negating as unsigned keeps the lowest value defined: -16 gives "-10", and the minimum gives
    // "-80000000".
    return value < 0 ? StrFormat("-%lX", 0 - bits) : UnsignedHex(bits);
}

std::string ShortField(Tag tag, int16_t value) { return Nested(tag, SignedHex(value)); }

std::string LongField(Tag tag, uint32_t value) { return Nested(tag, UnsignedHex(value)); }

std::string PositionField(Tag tag, int32_t offset) {
    return Nested(tag, StrFormat("%08lX", offset));
}

std::string StringField(Tag tag, std::string_view text, size_t limit) {
    text = text.substr(0, limit);
    if (text.empty()) return {};
    // The size is that of the text after cutting, and no quote closes it: "abc" gives 3 "abc.
    return Nested(tag, StrFormat("%lX \"", text.size()).append(text));
}

std::string NameField(std::string_view name) {
    constexpr size_t kWidth = NameFieldWidth(LibraryForm::Current);
    std::string padded(name.substr(0, kWidth));
    // Counted before padding, so that a reader can drop the blanks: "R1" is stored with count 2
    // and 30 blanks.
    const std::string count = StrFormat("%2lX \"", padded.size());
    padded.resize(kWidth, ' ');
    return Nested(Tag::Name, count + padded);
}

}  // namespace libraries
