/*
 * Applies the header's character functions to whole texts, so bytes outside the ASCII letters are
 * compared as they are.
 */
#include "core/strings/ascii.h"

#include <algorithm>

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = AsciiUpper(c);
    return upper;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // Given both ends, std::equal also compares the lengths: "ab" and "abc" differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix fails here on its length.
    return EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}
