/*
 * Moves through a form's text by characters, words and arguments, resolving escapes on the way.
 * Steps that move the place end in SkipComments, so At and Peek can look at the text directly. Two
 * flags about the current line decide whether its end closes a statement or is passed over with
 * its comments.
 */
#include "modules/report/form/form_reader.h"

#include "core/strings/ascii.h"
#include "modules/clients/design_codes.h"

namespace report {
namespace {

// Moves on past the character and, for an escape, the one after it.
char Unescape(std::string_view text, size_t& position) {
    const char c = text[position++];
    // An escape character at the very end stands for itself. Otherwise "\{" gives a brace that
    // opens no comment, and "^L" gives 76 - 64 = 12, a form feed.
    if ((c != '\\' && c != '^') || position == text.size()) return c;
    const char next = text[position++];
    return c == '^' ? static_cast<char>(next - '@') : next;
}

}  // namespace

FormReader::FormReader(std::string text) : text_(std::make_shared<std::string>(std::move(text))) {
    SkipComments();
}

void FormReader::SkipComments() {
    // Comments nest: in "{a{b}c}X" the depth goes 1, 2, 1, 0 and the place stops at X. One that is
    // never closed runs to the end of the text.
    for (int depth = 0; !AtEnd(); ++position_) {
        if (At('{')) {
            ++depth;
            commentSeen_ = true;
        } else if (depth > 0) {
            if (At('}')) --depth;
        } else if (!At('\n') || !commentSeen_ || characterSeen_) {
            return;  // A line of nothing but comments is no statement.
        }
    }
}

void FormReader::Advance() {
    if (AtEnd()) return;
    // Leaving a line end clears both flags, for the next statement starts there.
    characterSeen_ = !At('\n');
    if (!characterSeen_) commentSeen_ = false;
    ++position_;
    SkipComments();
}

void FormReader::SkipBlanks() {
    while (At(' ') || At('\t')) Advance();
}

// Goes by TakeCharacter, not Advance, so that an escaped line end does not end the statement.
void FormReader::SkipToStatementEnd() {
    while (!AtStatementEnd()) TakeCharacter();
}

char FormReader::TakeCharacter() {
    if (AtEnd()) return '\0';
    const char c = Unescape(*text_, position_);
    characterSeen_ = true;
    SkipComments();
    return c;
}

// Compares the raw text, so a word with an escape or a comment inside it is not found.
bool FormReader::Peek(std::string_view word) const {
    return std::string_view(*text_).substr(position_).starts_with(word);
}

bool FormReader::Take(std::string_view word) {
    if (!Peek(word)) return false;
    // The last character is left to Advance, which sets the flags and passes over comments. An
    // empty word would make the size wrap.
    position_ += word.size() - 1;
    Advance();
    return true;
}

bool FormReader::TakeEndWord() {
    if (!Take("$END")) return false;
    while (!AtEnd() && IsAsciiUpper((*text_)[position_])) Advance();
    return true;
}

// An escaped ")" belongs to the argument, and a missing one ends it with the statement. "()" gives
// an empty argument, unlike no parentheses at all.
std::optional<std::string> FormReader::TakeArgument() {
    if (!Take("(")) return std::nullopt;
    std::string argument;
    while (!AtStatementEnd() && !Take(")")) argument += TakeCharacter();
    return argument;
}

std::string FormReader::TakeAttributeName() {
    const std::string name = At('(') ? *TakeArgument() : TakeName();
    return name.substr(0, kMaxNameLength);
}

// The "&" and the closing parenthesis may be missing. The name may have its own parentheses, as in
// "(&(name))".
std::string FormReader::TakeCondition() {
    if (!Take("(")) return {};
    Take("&");
    const std::string name = TakeAttributeName();
    Take(")");
    return name;
}

std::string FormReader::TakeName() {
    std::string name;
    while (!AtEnd()) {
        const char c = (*text_)[position_];
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') break;
        name += TakeCharacter();
    }
    return name;
}

std::string FormReader::TakeToken() {
    std::string token;
    while (!AtStatementEnd() && !At(' ') && !At('\t')) token += TakeCharacter();
    return token;
}

std::string WithoutEscapes(std::string_view text) {
    std::string plain;
    for (size_t position = 0; position < text.size();) plain += Unescape(text, position);
    return plain;
}

// Works on a copy, so the caller's place stays. The search moves on by whole statements, which
// finds "$NOTES" only at the start of one.
std::optional<std::string> NotesOf(FormReader form) {
    while (!form.Take("$NOTES")) {
        if (form.AtEnd()) return std::nullopt;
        form.SkipToStatementEnd();
        form.Advance();
    }
    form.SkipBlanks();
    // A line end right after "$NOTES" is not part of the notes.
    if (form.AtStatementEnd()) form.Advance();

    std::string notes;
    while (!form.AtEnd() && !form.Peek("$END")) {
        if (form.AtStatementEnd()) {
            notes += '\n';
            form.Advance();
        } else if (const char c = form.TakeCharacter(); static_cast<unsigned char>(c) >= ' ') {
            notes += c;
        }
    }
    return notes;
}

}  // namespace report
