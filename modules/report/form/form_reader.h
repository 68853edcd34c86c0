// A place in the text of a report form. Comments are passed over; a line is a statement. A copy
// remembers the place together with its text, which is how blocks are replayed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace report {

class FormReader {
public:
    // Lines end in LF.
    explicit FormReader(std::string text);

    bool AtEnd() const { return position_ == text_->size(); }
    bool AtStatementEnd() const { return AtEnd() || At('\n'); }
    bool At(char c) const { return !AtEnd() && (*text_)[position_] == c; }

    // Steps past the current character, or past the statement's end.
    void Advance();
    void SkipBlanks();
    void SkipToStatementEnd();
    // The current character, or what the escape that starts here stands for.
    char TakeCharacter();

    // Words are known by their start: "$END" is found at "$ENDIF".
    bool Peek(std::string_view word) const;
    bool Take(std::string_view word);
    // Any word that begins with "$END", whole.
    bool TakeEndWord();
    // The entry whose `word` is the longest that stands here, or null.
    template <typename Table>
    auto TakeWord(const Table& table) -> decltype(&*std::begin(table)) {
        decltype(&*std::begin(table)) best = nullptr;
        if (!At('$')) return best;
        for (const auto& entry : table) {
            if (Peek(entry.word) && (!best || entry.word.size() > best->word.size())) best = &entry;
        }
        if (best) Take(best->word);
        return best;
    }

    // What stands in parentheses here, with its escapes resolved.
    std::optional<std::string> TakeArgument();
    // After "&": a name in parentheses, or a run of name characters.
    std::string TakeAttributeName();
    // After "$IF": the name in "(&name)".
    std::string TakeCondition();
    // Letters, digits and "_".
    std::string TakeName();
    // Up to the next blank.
    std::string TakeToken();

private:
    void SkipComments();

    std::shared_ptr<const std::string> text_;
    size_t position_ = 0;
    bool commentSeen_ = false;  // in this statement
    bool characterSeen_ = false;
};

// A text with only its escapes resolved.
std::string WithoutEscapes(std::string_view text);

// The text between "$NOTES" at the start of a statement and the next end word.
std::optional<std::string> NotesOf(FormReader form);

}  // namespace report
