/*
 * Checks how text is broken into rows, with a measuring function that counts characters so that
 * widths can be worked out by hand. The rows are written out with a bar after each, and newlines
 * do not appear in them. A table fixes the wrapping rules, and a long run of random edits then
 * compares the incrementally updated store with one laid out afresh.
 */
#include "framework/editors/line_store.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Every character is one unit wide.
EdtLineStore Store(std::string_view text, int32_t width) {
    EdtLineStore store([](std::string_view piece) { return static_cast<int32_t>(piece.size()); });
    store.SetText(text);
    store.EdtReflow(width);
    return store;
}

std::string Rows(const EdtLineStore& store) {
    std::string rows;
    for (int row = 0; row <= store.LastRow(); ++row) rows.append(store.EdtRowText(row)) += '|';
    return rows;
}

TEST(LineStore, WrapsAfterTheLastBlankThatFits) {
    // A blank may fill the last place of a row, but a letter may not: width 8 holds "one two ",
    // while width 4 holds only "abc" of a longer word. A row takes at least one character, and a
    // width of zero or less turns wrapping off.
    const struct {
        std::string_view text;
        int32_t width;
        std::string_view rows;
    } cases[] = {
        {"one two three", 8, "one two |three|"},
        {"abcdefgh", 4, "abc|def|gh|"},
        {"a\n\nb\n", 4, "a||b||"},
        {"abc \nd", 4, "abc |d|"},
        {"ab", 1, "a|b||"},
        {"one two", 0, "one two|"},
        {"one two", -5, "one two|"},
    };
    for (const auto& c : cases) EXPECT_EQ(Rows(Store(c.text, c.width)), c.rows);
}

TEST(LineStore, AfterAnyEditTheRowsAreThoseOfAFreshLayout) {
    constexpr std::string_view kAlphabet = "aaaaaaaaaaaa    \n";
    std::mt19937 random(1);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    for (const int32_t width : {1, 3, 9, 100}) {
        EdtLineStore store = Store("", width);
        std::string model;
        for (int step = 0; step < 1000; ++step) {
            // The one added lets an edit start at the very end and keeps the divisor above zero
            // for an empty text.
            const int first = below(store.Count() + 1);
            const int count = std::min(below(6), store.Count() - first);
            std::string text(below(6), ' ');
            for (char& c : text) c = kAlphabet[below(kAlphabet.size())];
            store.Select(store.PositionAt(first + count, AtSoftBreak::UpperRow), false);
            // Extending back from the end leaves the caret at first, and it is still expected
            // there after the replacement, not behind the new text.
            store.Select(store.PositionAt(first), true);
            store.EdtReplace(text);
            model.replace(first, count, text);
            ASSERT_EQ(Rows(store), Rows(Store(model, width))) << width << " " << step;
            ASSERT_EQ(store.OffsetOf(store.EdtCaretGet()), first);
        }
    }
}

}  // namespace
