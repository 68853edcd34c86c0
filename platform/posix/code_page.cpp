/*
 * Converts text between Windows-1252 bytes and UTF-16 or UTF-8. One table covers the bytes 0x80 to
 * 0x9F, indexed to decode and searched to encode. Characters without a byte become a question
 * mark, while bytes that form no UTF-8 sequence pass through unchanged.
 */
#include "platform/code_page.h"

namespace platform {
namespace {

constexpr char kMissing = '?';

// The bytes 0x80 to 0x9F; all others are their own code points. The five that the code page leaves
// undefined map to themselves, so that every text survives the round trip.
constexpr unsigned kFirstSpecial = 0x80;
constexpr std::u16string_view kSpecials =
    u"\x20AC\x0081\x201A\x0192\x201E\x2026\x2020\x2021\x02C6\x2030\x0160\x2039\x0152\x008D\x017D"
    u"\x008F\x0090\x2018\x2019\x201C\x201D\x2022\x2013\x2014\x02DC\x2122\x0161\x203A\x0153\x009D"
    u"\x017E\x0178";

bool IsSpecial(char32_t code) {
    return code >= kFirstSpecial && code < kFirstSpecial + kSpecials.size();
}

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

struct Sequence {
    char32_t character = 0;
    size_t length = 0;
};

// The UTF-8 sequence of two or more bytes that the text starts with, if any.
std::optional<Sequence> DecodeSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // Below 0xC2 lie ASCII, continuation bytes and two leads that could only spell ASCII in two
    // bytes; leads above 0xF4 would exceed U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return std::nullopt;
    const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text.size() < length) return std::nullopt;
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for two, three or four bytes.
    char32_t character = lead & (0x7Fu >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | (byte & 0x3F);
    }
    if (length > 2 && character < 0x800) return std::nullopt;
    return Sequence{character, length};
}

}  // namespace

char16_t UnicodeOfByte(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return IsSpecial(code) ? kSpecials[code - kFirstSpecial] : code;
}

std::optional<char> ByteOfUnicode(char32_t character) {
    // Code points 0x80 to 0x9F must go through the table: 0x81 is found there as itself, but 0x80
    // is not, since that byte means 0x20AC.
    if (character <= 0xFF && !IsSpecial(character)) return static_cast<char>(character);
    for (size_t i = 0; i < kSpecials.size(); ++i) {
        if (kSpecials[i] == character) return static_cast<char>(kFirstSpecial + i);
    }
    return std::nullopt;
}

std::u16string TextToUtf16(std::string_view text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (const char byte : text) wide += UnicodeOfByte(byte);
    return wide;
}

std::string TextFromUtf16(std::u16string_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (const char16_t unit : text) {
        // A surrogate pair gives one question mark, from its high half; the low half adds nothing.
        if (!IsLowSurrogate(unit)) narrow += ByteOfUnicode(unit).value_or(kMissing);
    }
    return narrow;
}

std::string TextToUtf8(std::string_view text) {
    std::string encoded;
    for (const char byte : text) {
        const char16_t code = UnicodeOfByte(byte);
        if (code < 0x80) {
            encoded += byte;
            continue;
        }
        if (code < 0x800) {
            encoded += static_cast<char>(0xC0 | code >> 6);
        } else {
            // Table values fit in 16 bits, so three bytes are the most: byte 0x80 becomes 0x20AC
            // and is written E2 82 AC.
            encoded += static_cast<char>(0xE0 | code >> 12);
            encoded += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        }
        encoded += static_cast<char>(0x80 | (code & 0x3F));
    }
    return encoded;
}

std::string TextFromUtf8(std::string_view text) {
    std::string narrow;
    while (!text.empty()) {
        const std::optional<Sequence> sequence = DecodeSequence(text);
        // No sequence means ASCII or malformed input, and either way one byte is copied and
        // consumed: C3 A9 becomes E9, and a lone E9 stays E9.
        narrow += sequence ? ByteOfUnicode(sequence->character).value_or(kMissing) : text[0];
        text.remove_prefix(sequence ? sequence->length : 1);
    }
    return narrow;
}

}  // namespace platform
