// Texts in memory and in files are Windows-1252 bytes; the desktop speaks Unicode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

char16_t UnicodeOfByte(char byte);
std::optional<char> ByteOfUnicode(char32_t character);

// Characters that the code page lacks become '?'.
std::u16string TextToUtf16(std::string_view text);
std::string TextFromUtf16(std::u16string_view text);
std::string TextToUtf8(std::string_view text);
// Bytes that are not UTF-8 stay as they are. Also the way to show a path or a file name.
std::string TextFromUtf8(std::string_view text);

}  // namespace platform
