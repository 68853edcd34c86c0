/*
 * Checks bounded strings, numbered names, pattern matching, name order and formatting against
 * exact results. The string routines report a cut or refused text through one shared flag, which
 * STRSTRINGERROR clears as it reads it. An expectation of the flag therefore speaks for the calls
 * since the last reading, and its place among them matters.
 */
#include <gmock/gmock.h>

#include <array>

#include "core/strings/bounded_string.h"
#include "core/strings/format.h"
#include "core/strings/names.h"
#include "core/util/framework_hooks.h"

namespace {

TEST(BoundedString, AFullBufferHasNoZeroAndACutRaisesTheFlag) {
    // The '#' behind the five usable bytes shows up a write past the limit.
    char storage[] = "######";
    const BoundedString five(storage, 5);
    STRASSIGN("ABCDE", five);
    EXPECT_FALSE(STRSTRINGERROR());
    EXPECT_STREQ(storage, "ABCDE#");

    STRDELETE(five, 1, 2);
    EXPECT_STREQ(storage, "ADE");
    // Three more characters would make six, so the insertion is refused as a whole and "ADE"
    // stays; position 4 lies past the end, while 3 appends.
    STRINSERT("xyz", five, 1);
    EXPECT_TRUE(STRSTRINGERROR());
    STRINSERT("x", five, 4);
    EXPECT_TRUE(STRSTRINGERROR());
    STRINSERT("x", five, 3);
    EXPECT_STREQ(storage, "ADEx");

    STRAPPEND("12", five);
    EXPECT_TRUE(STRSTRINGERROR());
    EXPECT_FALSE(STRSTRINGERROR());
    EXPECT_STREQ(storage, "ADEx1#");
    STRDELETE(five, 1, 99);
    STRCONCAT(StrText(five), "BC", five);
    EXPECT_STREQ(storage, "ABC");
}

TEST(BoundedString, LengthPrefixedTextsMayBeLongerThan127) {
    std::array<char, 256> prefixed{};
    std::array<char, 300> plain{};
    // The 280 characters are cut to 255, the most that a length byte holds.
    STRMOD2PAS(std::string(280, 'a'), prefixed);
    STRPAS2MOD(prefixed, plain);
    EXPECT_EQ(StrText(plain), std::string(255, 'a'));
}

TEST(BoundedString, DecimalTextsStopAtABlankAndFlagAnythingElse) {
    // 65537 wraps to 1 in 16 bits without raising the flag, whereas StrToLong below stops at the
    // smallest value.
    const struct {
        std::string_view text;
        int16_t value;
        bool flagged;
    } cases[] = {{"  -42", -42, false}, {"12a", 12, true},   {"12 a", 12, false},
                 {"   ", 0, false},     {"65537", 1, false}, {"+1", 0, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(STRDEC2BIN(c.text), c.value) << c.text;
        EXPECT_EQ(STRSTRINGERROR(), c.flagged) << c.text;
    }
    EXPECT_EQ(STRBIN2DEC(7, true), "00007");
    EXPECT_EQ(StrToLong(" -99999999999999999999"), INT32_MIN);
    EXPECT_THAT(STRTOK("a,,b,", ','), testing::ElementsAre("a", "", "b", ""));
}

TEST(Names, SplitAtTheLastNumberThatFits) {
    // Digits are taken from the right while there are at most five and the value stays within
    // 32767: in X40000 the 4 would make 40000, so it joins the prefix and leaves 0000.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"U12A", "U|12|2|A"},         {"ABC", "|0|0|ABC"},   {"12", "|12|2|"},
        {"R123456", "R1|23456|5|"},   {"X40000", "X4|0|4|"}, {"32767", "|32767|5|"},
        {"A1B32768", "A1B3|2768|4|"}, {"0000001", "00|1|5|"}};
    for (const auto& [name, expected] : cases) {
        const NameParts p = STRSPLITNAME(name);
        EXPECT_EQ(StrFormat("%s|%d|%d|%s", p.prefix, p.number, p.digits, p.suffix), expected);
    }
}

TEST(Names, CountUpAndDown) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "1"},     {"Net", "Net1"}, {"X99b", "X100b"},
        {"U01", "U2"}, {"U001", "U02"}, {"09", "10"}};
    for (const auto& [name, next] : cases) EXPECT_EQ(STRINCNAME(name), next);
    EXPECT_EQ(STRINCNAME("U01", 1, LeadingZeros::Keep), "U02");
    EXPECT_EQ(STRINCNAME("A0", -1), "A9");
    EXPECT_EQ(STRINCNAME("A10", -1), "A9");
    // U100 would need four characters where three are allowed, so the digits wrap to 00 and the
    // flag goes up.
    EXPECT_EQ(STRINCNAME("U99", 1, LeadingZeros::DropOne, 3), "U00");
    EXPECT_TRUE(STRSTRINGERROR());
}

TEST(Names, MatchPatterns) {
    // A # needs at least one digit but leaves digits to what follows, as in #2 against 122. A *
    // may stand for nothing except at the pattern's end, where it needs a character.
    const struct {
        std::string_view pattern, text;
        bool matches;
    } cases[] = {{"U#", "U12", true},   {"U#", "U", false},   {"#2", "122", true},
                 {"#", "1a1", false},   {"a?c", "ABC", true}, {"A*", "A", false},
                 {"A*B", "AB", true},   {"*A", "A", true},    {"A**", "AB", true},
                 {"A*B", "ABC", false}, {"", "", true},       {"*", "", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(STRCOMPAREPATTERN(c.pattern, c.text, LetterCase::Ignore), c.matches)
            << c.pattern << " " << c.text;
    }
    EXPECT_FALSE(STRCOMPAREPATTERN("a", "A", LetterCase::Match));
    // Backtracking would never finish this one.
    EXPECT_FALSE(
        STRCOMPAREPATTERN(std::string(60, '*') + "b", std::string(200, 'a'), LetterCase::Match));
}

TEST(Names, SortNaturallyAndTotally) {
    // The elements' addresses give the expected sign, so the loops must bind by reference. A1 and
    // a1 differ even with case ignored.
    const std::string_view sorted[] = {"\xE9", "A", "A01", "A1", "a1", "Sig2", "sig3", "Sig10", ""};
    for (const auto& a : sorted) {
        for (const auto& b : sorted) {
            EXPECT_EQ(STRCOMPARENAME(a, b, LetterCase::Ignore), (&a > &b) - (&a < &b)) << a << b;
        }
    }
}

TEST(Format, PadsSignsAndCuts) {
    EXPECT_EQ(StrFormat("%5d|%-5d|%05d|%+ d|% d", 42, 42, -42, 7, 7), "   42|42   |-0042|+7| 7");
    EXPECT_EQ(StrFormat("%.3d|%6.3d|%.0d|%0-3d|", 7, -7, 0, 1), "007|  -007|0|1  |");
    EXPECT_EQ(StrFormat("%#x|%#X|%#o|%#06x", 255, 255, 8, 255), "0xff|0XFF|010|0x00ff");
    EXPECT_EQ(StrFormat("%lu|%lX|%ld", 4000000000u, -1, INT32_MIN),
              "4000000000|FFFFFFFF|-2147483648");
    EXPECT_EQ(StrFormat("%u|%d|%d", int16_t{-1}, uint16_t{0x8000}, 40000), "65535|-32768|40000");
    EXPECT_EQ(StrFormat("%5s|%-3c|%05.1s|%3%", "ab", 'x', "ab"), "   ab|x  |0000a|  %");
    // A negative * width pads nothing here, unlike in printf, and %p takes a text that starts with
    // its length byte.
    EXPECT_EQ(StrFormat("%*d|%.*s|%*d|%p", 4, 1, 2, "abc", -4, 1, "\2abc"), "   1|ab|1|ab");
}

TEST(Format, PullsInResourceStringsWithoutFormattingThem) {
    TheFrameworkHooks().resourceString = [](const TskVornModule*, int id) {
        return std::string(id == 5 ? "100%s" : "");
    };
    EXPECT_EQ(StrFormat("%r|%r|%s", nullptr, 5, nullptr, 6, "%d"), "100%s||%d");
    TheFrameworkHooks() = {};
}

TEST(Format, StopsAtABadDirectiveAndNeverOverruns) {
    char buffer[4];
    for (const char* format : {"a%i", "a%f", "a%", "a%n", "a%s", "a%r", "a%*d"}) {
        EXPECT_EQ(STRSPRINTF(buffer, format, 1), kFormatFailed) << format;
        EXPECT_STREQ(buffer, "a") << format;
    }
    // The count includes the closing zero: 3 for ab, 4 for the cut abc.
    EXPECT_EQ(STRSPRINTF(buffer, "ab"), 3);
    EXPECT_EQ(STRSPRINTF(buffer, "%s", "abcdef"), 4);
    EXPECT_STREQ(buffer, "abc");
}

}  // namespace
