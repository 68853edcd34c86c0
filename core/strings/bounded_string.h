// Copying, editing, searching and comparing texts within a capacity.
//
// An operation that cuts its result or refuses its work raises one process-wide flag, which is only
// meaningful right after the call. A source text ends at its first zero byte, if it has one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A buffer whose size is its capacity in characters. A full buffer carries no terminating zero.
using BoundedString = std::span<char>;

enum class LetterCase { Ignore, Match };

// True for the first call only.
bool STRINIT();
void STREXIT();
// Whether the last operation cut or refused; asking clears the flag.
bool STRSTRINGERROR();

// The text that a buffer holds.
std::string_view StrText(std::span<const char> buffer);
// The first `limit` characters; raises the flag when there were more.
[[nodiscard]] std::string StrCut(std::string_view text, size_t limit);
[[nodiscard]] std::string STRNEW(std::string_view text);
int STRLENGTH(std::string_view text);

void STRASSIGN(std::string_view source, BoundedString target);
void STRASSIGN(std::string_view source, std::string& target, size_t capacity);
void STRAPPEND(std::string_view source, BoundedString target);
void STRAPPEND(std::string_view source, std::string& target, size_t capacity);
void STRCONCAT(std::string_view a, std::string_view b, BoundedString target);
void STRCOPY(std::string_view source, size_t start, size_t count, BoundedString target);
// Refused, not cut, when the result would not fit or the position is past the end.
void STRINSERT(std::string_view source, BoundedString target, size_t position);
void STRINSERT(std::string_view source, std::string& target, size_t capacity, size_t position);
// Refused when the position is at or past the end.
void STRDELETE(BoundedString text, size_t position, size_t count);

// To and from the form that has its length in the first byte.
void STRMOD2PAS(std::string_view source, std::span<char> target);
void STRPAS2MOD(std::span<const char> source, BoundedString target);

// The index of the first occurrence, or -1.
int STRPOS(std::string_view pattern, std::string_view text);
// The index of the first character that is not in the set, or the length.
int STRVERIFY(std::string_view text, std::string_view set);
// -1, 0 or 1. Characters compare as signed values, so accented letters come first.
int STRCOMPARE(std::string_view a, std::string_view b);
bool STREQUALSTR(std::string_view a, std::string_view b, LetterCase letterCase);

// Reads blanks, an optional minus sign and digits, wrapping at 16 bits. Raises the flag when
// anything but a blank or the end stops it.
int16_t STRDEC2BIN(std::string_view text);
// Zero padding gives a width of five.
[[nodiscard]] std::string STRBIN2DEC(int16_t value, bool zeroPad = false);
// Reads white space, an optional sign and digits, saturating at 32 bits; 0 when there are none.
int32_t StrToLong(std::string_view text);

// The pieces between the delimiters, empty ones included. They point into the text.
[[nodiscard]] std::vector<std::string_view> STRTOK(std::string_view text, char delimiter);
