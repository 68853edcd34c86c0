/*
 * Estimates text sizes from a table of glyph advances, without loading a font. TextWidth and
 * LineCount both measure through LineWidth, so a text given its own TextWidth does not wrap. Both
 * cut the text with Split, whose pieces are views into it.
 */
#include "tools/resource_compiler/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace resources {
namespace {

constexpr double kFontPixels = 13;
constexpr int kSlack = 3;

// In thousandths of the font's size, from the blank to the tilde.
constexpr short kAdvances[] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584,
};
// Beyond the tilde, the few glyphs that are wider than the rest; those take this much at most.
constexpr short kOtherAdvance = 750;
constexpr struct {
    unsigned char byte;
    short advance;
} kWideGlyphs[] = {
    {0x85, 1000}, {0x89, 1000}, {0x8C, 1000}, {0x97, 1000}, {0x99, 1000}, {0x9C, 944},
    {0xBC, 834},  {0xBD, 834},  {0xBE, 834},  {0xC6, 1000}, {0xE6, 889},
};

// Takes an unsigned byte, since codes from 0x80 up would be negative in a signed char and miss the
// table of wide glyphs.
short AdvanceOf(unsigned char byte) {
    if (byte >= ' ' && byte <= '~') return kAdvances[byte - ' '];
    for (const auto& glyph : kWideGlyphs) {
        if (glyph.byte == byte) return glyph.advance;
    }
    return kOtherAdvance;
}

int LineWidth(std::string_view line) {
    double width = 0;
    for (const char c : line) {
        const short advance = AdvanceOf(static_cast<unsigned char>(c));
        const double exact = advance * kFontPixels / 1000;
        // Rounds up to a whole pixel where that is nearer but never below the exact advance. In
        // "OK", 10.114 stays and 8.671 becomes 9; the sum 19.114 rounds up to 20, and the slack
        // makes it 23. An empty line still takes the 3 pixels of slack.
        width += std::max(exact, std::round(exact));
    }
    return static_cast<int>(std::ceil(width)) + kSlack;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // Yields one piece more than there are separators, so an empty text is one empty line and a
    // final line break adds another.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

int TextWidth(std::string_view text) {
    int width = 0;
    for (const std::string_view line : Split(text, '\n')) width = std::max(width, LineWidth(line));
    return width;
}

int LineCount(std::string_view text, int width) {
    int count = 0;
    for (const std::string_view paragraph : Split(text, '\n')) {
        ++count;
        const char* lineStart = paragraph.data();
        for (const std::string_view word : Split(paragraph, ' ')) {
            // Measures from the start of the line to the end of this word, which works because the
            // pieces lie in one buffer. "aa bb" needs 36 pixels, so a width of 30 gives two lines.
            const std::string_view line(lineStart, word.data() + word.size());
            // A word at the start of a line is accepted unmeasured: one wider than the whole width
            // gets a line to itself and is not broken.
            if (lineStart == word.data() || LineWidth(line) <= width) continue;
            ++count;
            lineStart = word.data();
        }
    }
    return count;
}

}  // namespace resources
