// The formatting engine behind every message, title and menu text.
//
// A directive is %[-0+ #][width|*][.precision|.*][l][h] and one of:
//   d u o x X   an integer of 32 bits (16 when the argument is an int16_t or uint16_t and there is
//   no l) c           a character              s   a text              %   a per cent sign p a text
//   with its length in the first byte r           a string resource; takes two arguments, the
//   module (null: the core) and the id
// Any other letter, a missing argument or one of the wrong kind ends the formatting there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

class TskVornModule;
namespace platform {
class File;
}

// One argument. It refers to a text without copying it.
struct FormatArg {
    enum class Kind : uint8_t { Integer, ShortInteger, Text, Module };

    template <typename T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    FormatArg(T value)
        : kind(sizeof(T) == sizeof(int16_t) ? Kind::ShortInteger : Kind::Integer),
          integer(static_cast<int64_t>(value)) {}
    FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArg(const std::string& value) : kind(Kind::Text), text(value) {}
    FormatArg(const char* value) : kind(Kind::Text), text(value ? value : "") {}
    FormatArg(const TskVornModule* value) : kind(Kind::Module), module(value) {}
    FormatArg(std::nullptr_t) : kind(Kind::Module) {}

    Kind kind;
    int64_t integer = 0;
    std::string_view text;
    const TskVornModule* module = nullptr;
};

using FormatArgs = std::span<const FormatArg>;

// For variadic wrappers: `Show(format, PackFormatArgs(args...))`.
template <typename... Args>
std::array<FormatArg, sizeof...(Args)> PackFormatArgs(const Args&... args) {
    return {FormatArg(args)...};
}

constexpr int kFormatFailed = -1;

// After a bad directive the result is what came before it.
[[nodiscard]] std::string StrVFormat(std::string_view format, FormatArgs args);
// Cuts to fit and always terminates. Answers the bytes stored, with the zero, or kFormatFailed.
int STRVSPRINTF(std::span<char> target, std::string_view format, FormatArgs args);
// Answer the characters written, or kFormatFailed.
int STRVFPRINTF(platform::File& stream, std::string_view format, FormatArgs args);
int STRVPRINTF(std::string_view format, FormatArgs args);

template <typename... Args>
[[nodiscard]] std::string StrFormat(std::string_view format, const Args&... args) {
    return StrVFormat(format, PackFormatArgs(args...));
}
template <typename... Args>
int STRSPRINTF(std::span<char> target, std::string_view format, const Args&... args) {
    return STRVSPRINTF(target, format, PackFormatArgs(args...));
}
template <typename... Args>
int STRFPRINTF(platform::File& stream, std::string_view format, const Args&... args) {
    return STRVFPRINTF(stream, format, PackFormatArgs(args...));
}
template <typename... Args>
int STRPRINTF(std::string_view format, const Args&... args) {
    return STRVPRINTF(format, PackFormatArgs(args...));
}
