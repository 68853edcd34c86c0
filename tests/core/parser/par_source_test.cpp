/*
 * Runs the statement parser on short texts written to a scratch file. The fixture derives from the
 * parser itself, so tests call its methods directly. Open loads a text, and the token, number and
 * statement calls then advance one shared position.
 */
#include "core/parser/par_source.h"

#include <gtest/gtest.h>

#include "core/paths/file_path.h"
#include "tests/support/scratch_folder.h"

namespace {

class Parser : public testing::Test, public ParSource {
protected:
    Parser() : ParSource(nullptr) {}

    void Open(std::string_view text, PARMODE mode = PARMODE::Lines) {
        FilePath path(folder_.Write("source.txt", text));
        ASSERT_TRUE(PAROPEN(path, false, mode));
    }

    // Each statement's characters, and a bar.
    std::string Statements(std::string_view text, PARMODE mode) {
        std::string all;
        // PARCHARNEXT works within a statement and PARSTMTNEXT moves on to the next, so an empty
        // statement leaves a bare bar.
        for (Open(text, mode); !PARFILEEND(); PARSTMTNEXT()) {
            for (; !PARSTMTEND(); PARCHARNEXT()) all += PARCHARCURRENT();
            all += '|';
        }
        return all;
    }

private:
    ScratchFolder folder_;
};

TEST_F(Parser, ReadsTokensAndNumbersPastNestedComments) {
    Open("A {x{y}z} 1FH\r\n101B -12 12A - x");
    EXPECT_EQ(PARTOKEN(PARCHARSSRCNAMEGET()), "A");
    // The suffix gives the base: 1FH is 16 + 15 = 31, and 101B below is 4 + 1 = 5.
    EXPECT_EQ(PARLONG(), 31);
    EXPECT_TRUE(PARSTMTEND());
    EXPECT_FALSE(PARFILEEND());
    PARSTMTNEXT();
    EXPECT_EQ(PARLONG(), 5);
    EXPECT_EQ(PARSHORT(), -12);
    EXPECT_EQ(PARLONG(), 12);
    EXPECT_EQ(PARLONG(), 0);
    // Finding no number is kept distinct from reading a zero.
    EXPECT_EQ(PARLONG(), std::nullopt);
}

TEST_F(Parser, DividesStatements) {
    // A tab reads as a blank. The empty line and the line with just a comment leave one empty
    // statement between them.
    EXPECT_EQ(Statements("A\tB\n\n{note}\nC\n", PARMODE::Lines), "A B||C|");
    EXPECT_EQ(Statements("A{note}\nB", PARMODE::Lines), "A|B|");
    // Here a line end is a mere blank, a semicolon inside a comment does not count, and an
    // unclosed comment runs to the end of the file.
    EXPECT_EQ(Statements("A\r\nB;{;}C;D{open;", PARMODE::Semicolons), "A B|C|D|");
}

TEST_F(Parser, GoesBack) {
    Open("ab\xE9 {c} cd{");
    EXPECT_EQ(PARTOKEN(PARCHARSSRCNAMEGET()), "ab");
    // Goes back over the whole token, not one character, so the wider character set reads ab again
    // together with the byte E9.
    PARBACKSPACE();
    EXPECT_EQ(PARTOKEN(PARCHARSALLGET()), "ab\xE9");
    // Moves without skipping the comment, which starts at offset 4.
    PARCHARNEXTESCAPE();
    EXPECT_EQ(PARCHARCURRENT(), '{');
    EXPECT_EQ(PARTELL(), 4u);

    PARSEEK(8);
    EXPECT_EQ(PARTOKEN(PARCHARSALLGET()), "cd");
    EXPECT_TRUE(PARFILEEND());
    PARSEEK(0);
    EXPECT_EQ(PARTOKEN(PARCHARSALLGET(), 1), "a");
    // Beyond the end the position stays at the end, even after a step back.
    PARSEEK(1000);
    PARBLANKSSKIP();
    PARBACKSPACE();
    EXPECT_TRUE(PARFILEEND());
}

TEST_F(Parser, StaysClosedWhenTheFileIsMissing) {
    Open("A");
    FilePath missing("/nowhere/a.txt");
    // A failed open also closes the earlier file, so seeking to 0 does not bring back A.
    EXPECT_FALSE(PAROPEN(missing, false, PARMODE::Lines));
    PARSEEK(0);
    EXPECT_TRUE(PARFILEEND());
}

}  // namespace
