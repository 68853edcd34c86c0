/*
 * Turns a text of pin names into a chain of entries. ParsePinText first checks the bracket counts;
 * then a Parser takes tokens from a Tokenizer, one ahead, and appends entries as it reads. Numbers
 * in parentheses are handed out afterwards to the entries of the name or range just before them,
 * with `nextToNumber_` marking the next to be served. So "D[0..1] CLK(5)" gives the bus D, its
 * members D0 and D1, and the pin CLK with number 5. Problems go to the caller's function, and a
 * refusal or a syntax error ends the parse without a result.
 */
#include "modules/symboleditor/pins/pin_text_parser.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "core/strings/ascii.h"
#include "core/strings/names.h"
#include "framework/dialogs/message_box.h"

namespace symboleditor {
namespace {

constexpr size_t kMaxTokenLength = 255;
constexpr size_t kMaxEntries = 32767;
// Of the text where a syntax error stops the parse.
constexpr size_t kMaxShownText = 20;

// Counts the two sorts separately, so "([)]" passes here and fails later in the parser. ")(" fails
// at once, because the count drops below zero.
bool BracketsMatch(std::string_view text) {
    int round = 0;
    int square = 0;
    for (const char c : text) {
        round += (c == '(') - (c == ')');
        square += (c == '[') - (c == ']');
        if (round < 0 || square < 0) return false;
    }
    return round == 0 && square == 0;
}

// A single comma only separates, like a blank, and has no token. Gap is a comma with another one
// after it: "A,,B" reads as Name, Gap, Name. EndAfterComma keeps a trailing comma from passing as
// a regular end.
enum class Token {
    Name,
    Range,
    Gap,
    OpenBus,
    CloseBus,
    OpenNumbers,
    CloseNumbers,
    End,
    EndAfterComma,
};

// Looks one token ahead.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : rest_(text), token_(Read()) {}

    bool Take(Token token) {
        if (token_ != token) return false;
        token_ = Read();
        return true;
    }

    // The text from the token ahead on.
    std::string_view Ahead() const { return ahead_; }

    std::optional<std::string> TakeName() {
        // Copied before Take, which reads the next token and may overwrite `name_`.
        const std::string_view name = name_;
        if (!Take(Token::Name)) return std::nullopt;
        return std::string(name.substr(0, kMaxTokenLength));
    }

private:
    // Accented letters are no part of pin names.
    static bool IsBlank(char c) { return static_cast<signed char>(c) <= ' '; }
    // A single dot belongs to the name: "A.1" is one name, while "A0..A3" is two with a Range
    // between them.
    static bool EndsName(std::string_view rest) {
        return rest.empty() || IsBlank(rest[0]) || rest.starts_with("..") ||
               std::string_view(",[]()").find(rest[0]) != std::string_view::npos;
    }

    void SkipBlanks() {
        while (!rest_.empty() && IsBlank(rest_[0])) rest_.remove_prefix(1);
    }
    bool Skip(std::string_view text) {
        if (!rest_.starts_with(text)) return false;
        rest_.remove_prefix(text.size());
        return true;
    }

    Token Read() {
        SkipBlanks();
        ahead_ = rest_;
        if (rest_.empty()) return Token::End;
        if (Skip("..")) return Token::Range;
        if (Skip(",")) {
            SkipBlanks();
            if (rest_.empty()) return Token::EndAfterComma;
            // The second comma stays unread, so "A,,,B" gives two gaps.
            if (rest_[0] == ',') return Token::Gap;
        }
        if (Skip("[")) return Token::OpenBus;
        if (Skip("]")) return Token::CloseBus;
        if (Skip("(")) return Token::OpenNumbers;
        if (Skip(")")) return Token::CloseNumbers;

        size_t length = 1;
        while (!EndsName(rest_.substr(length))) ++length;
        name_ = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return Token::Name;
    }

    std::string_view rest_;
    std::string_view ahead_;
    std::string_view name_;
    // Declared last: Read() runs as its initializer and uses the views above, which must be
    // initialized by then.
    Token token_;
};

// The texts from one to another, of which only the number counts.
class Series {
public:
    // "D08..D11" has equal digits at both ends and gives D08, D09, D10, D11; "D8..D11" has not, so
    // leading zeros are dropped on the way. "D3..D0" counts down. Both ends are included, so there
    // is at least one text.
    Series(std::string first, std::string_view last) : current_(std::move(first)) {
        const NameParts from = STRSPLITNAME(current_);
        const NameParts to = STRSPLITNAME(last);
        remaining_ = std::abs(to.number - from.number) + 1;
        step_ = to.number < from.number ? -1 : 1;
        keepWidth_ = from.digits == to.digits;
    }

    void Prepend(std::string_view prefix) { current_.insert(0, prefix); }
    bool Done() const { return remaining_ == 0; }
    const std::string& Current() const { return current_; }
    void Advance() {
        --remaining_;
        StepNameNumber(current_, step_, keepWidth_);
    }

private:
    std::string current_;
    int remaining_;
    int step_;
    bool keepWidth_;
};

bool StripTilde(std::string& name) {
    if (!name.starts_with('~')) return false;
    name.erase(0, 1);
    return true;
}

// Each of its steps answers false to end the parse with failure.
class Parser {
public:
    Parser(std::string_view text, const PinTextQuestion& ask) : tokens_(text), ask_(ask) {}

    std::optional<PinChain> Parse() {
        while (!tokens_.Take(Token::End)) {
            if (ReadElement()) continue;
            // A question answered with no has had its say.
            if (!declined_) {
                // A failed step doesn't say why it failed, so a full chain is what tells the limit
                // from a syntax error.
                const bool tooMany = chain_.size() == kMaxEntries;
                ask_(tooMany ? PinTextProblem::TooManyPins : PinTextProblem::SyntaxError,
                     tooMany ? std::string_view{} : tokens_.Ahead().substr(0, kMaxShownText));
            }
            return std::nullopt;
        }
        return std::move(chain_);
    }

private:
    bool ReadElement() {
        if (tokens_.Take(Token::Gap)) return MakePinEntry({}, false, PinKind::Gap);
        // Members without a bus name get neither a Bus entry nor a prefix.
        if (tokens_.Take(Token::OpenBus)) return ReadMembers({});
        const auto name = tokens_.TakeName();
        if (!name) return false;
        if (tokens_.Take(Token::OpenBus)) {
            // The name is passed on with its tilde: in "~D[0..3]" the members are built as "~D0"
            // and so on, and so become inverted like the bus.
            return MakePinEntry(*name, false, PinKind::Bus) && ReadMembers(*name);
        }
        return ReadPins(*name, PinKind::Pin, {});
    }

    bool ReadMembers(std::string_view bus) {
        // "D[]" makes a bus without members. "D[A,,B]" is accepted, but "D[,,A]" and "D[A,,,B]"
        // are syntax errors, since a Gap is taken only right after a name.
        while (!tokens_.Take(Token::CloseBus)) {
            const auto name = tokens_.TakeName();
            if (!name) return false;
            // A bus has no gaps, but a plain member may be followed by a second comma.
            const bool read = tokens_.Take(Token::Gap)
                                  ? MakePinEntry(*name, false, PinKind::BusMember)
                                  : ReadPins(*name, PinKind::BusMember, bus);
            if (!read) return false;
        }
        return true;
    }

    // What follows a name: the end of its range, and its numbers.
    bool ReadPins(const std::string& name, PinKind kind, std::string_view bus) {
        // Numbering starts at the first entry made here, so entries of earlier names are out of
        // reach.
        nextToNumber_ = chain_.size();
        const bool made = tokens_.Take(Token::Range) ? ReadNameRange(name, kind, bus)
                                                     : MakePinEntry(name, false, kind);
        return made && (!tokens_.Take(Token::OpenNumbers) || ReadNumbers());
    }

    bool ReadNameRange(std::string first, PinKind kind, std::string_view bus) {
        const auto last = tokens_.TakeName();
        if (!last) return false;
        // Taken off before the series is built, so that all of "~A0..A3" is inverted and a tilde
        // before a bare number doesn't count as a prefix.
        const bool inverted = StripTilde(first);
        Series names(first, *last);
        // "D[0..3]" gives D0 to D3, while "D[X0..X3]" keeps X0 to X3.
        if (STRSPLITNAME(first).prefix.empty()) names.Prepend(bus);
        for (; !names.Done(); names.Advance()) {
            if (!MakePinEntry(names.Current(), inverted, kind)) return false;
        }
        return true;
    }

    bool ReadNumbers() {
        // One number after a range means that the others are to have none.
        bool afterSingleNumber = false;
        while (!tokens_.Take(Token::CloseNumbers)) {
            afterSingleNumber = false;
            if (tokens_.Take(Token::Gap)) {
                // "A0..A2(1,,3)" leaves A1 without a number. The index may run past the end of the
                // chain, which is why it is tested with >=.
                ++nextToNumber_;
                continue;
            }
            const auto number = tokens_.TakeName();
            if (!number) return false;
            if (tokens_.Take(Token::Range)) {
                if (!ReadNumberRange(*number)) return false;
                continue;
            }
            // A yes drops the number and goes on: for "A(1 2)" the question is about 2.
            if (!AssignNumber(*number) && !Ask(PinTextProblem::SpareNumber, *number)) return false;
            afterSingleNumber = true;
        }
        // "A0..A3(1)" raises no question, while "A0..A3(1..2)" asks about A2.
        return afterSingleNumber || nextToNumber_ >= chain_.size() ||
               Ask(PinTextProblem::UnnumberedPins, chain_[nextToNumber_]->name);
    }

    bool ReadNumberRange(const std::string& first) {
        const auto last = tokens_.TakeName();
        if (!last) return false;
        for (Series numbers(first, *last); !numbers.Done(); numbers.Advance()) {
            if (!AssignNumber(numbers.Current())) {
                // One question covers the rest of the range: "A0..A1(1..4)" asks about 3, and a
                // yes drops both 3 and 4.
                return Ask(PinTextProblem::SpareNumberRange, numbers.Current());
            }
        }
        return true;
    }

    // False when no pin is left to take it.
    bool AssignNumber(std::string_view number) {
        if (nextToNumber_ >= chain_.size()) return false;
        chain_[nextToNumber_++]->number = number.substr(0, kMaxPinNumberLength);
        return true;
    }

    bool MakePinEntry(std::string name, bool inverted, PinKind kind) {
        if (chain_.size() == kMaxEntries) return false;
        inverted |= StripTilde(name);
        AppendPin(chain_, kind, name).typePinFlags.Set(TypePinFlag::Inverted, inverted);
        return true;
    }

    bool Ask(PinTextProblem problem, std::string_view subject) {
        declined_ = !ask_(problem, subject);
        return !declined_;
    }

    Tokenizer tokens_;
    // Held by reference, so the caller's function must outlive the parser.
    const PinTextQuestion& ask_;
    PinChain chain_;
    size_t nextToNumber_ = 0;
    bool declined_ = false;
};

bool Confirm(std::string_view title, std::string_view format, std::string_view subject) {
    return MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::OkCancel, 1, title, format, subject) ==
           MsgAnswer::Ok;
}

}  // namespace

// The first three problems are questions, where OK lets the parse go on. The others are notices,
// and the answer to them is false.
bool AskAboutPinText(PinTextProblem problem, std::string_view subject) {
    switch (problem) {
        case PinTextProblem::UnnumberedPins:
            return Confirm("Unnumbered Pins",
                           "There are unnumbered pins.  The first unnumbered pin is '%s'.",
                           subject);
        case PinTextProblem::SpareNumber:
            return Confirm(
                "Pin Number",
                "Exhausted pins to match with pin numbers.  First unused pin number is '%s'.",
                subject);
        case PinTextProblem::SpareNumberRange:
            return Confirm(
                "Pin Number Range",
                "Exhausted pins to match with pin number range.  First unused pin number is '%s'.",
                subject);
        case PinTextProblem::SyntaxError:
            if (subject.empty()) {
                MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, "Pin Names",
                         "Syntax error at the end of the pin names.");
            } else {
                MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, "Pin Names",
                         "Syntax error in the pin names at '%s'.", subject);
            }
            return false;
        case PinTextProblem::TooManyPins:
            MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, "Pin Names",
                     "The pin names make more than %s pins.", std::to_string(kMaxEntries));
            return false;
        case PinTextProblem::UnmatchedBrackets: break;
    }
    MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, "Unmatched brackets",
             "Syntax error.  Number of brackets or order of brackets is not correct.");
    return false;
}

std::optional<PinChain> ParsePinText(std::string_view text, const PinTextQuestion& ask) {
    text = text.substr(0, text.find('\0'));
    if (!BracketsMatch(text)) {
        ask(PinTextProblem::UnmatchedBrackets, {});
        return std::nullopt;
    }
    return Parser(text, ask).Parse();
}

// Steps the last run of digits wherever it stands: "A9B" goes up to "A10B". `step` must be 1 or
// -1, because it is added to a single digit. A name without digits gets one, so "CLK" becomes
// "CLK1".
void StepNameNumber(std::string& name, int step, bool keepWidth) {
    const size_t last = name.find_last_of("0123456789");
    if (last == std::string::npos) {
        name += '1';
        return;
    }
    size_t first = last;
    while (first > 0 && IsAsciiDigit(name[first - 1])) --first;

    // Carries as in written arithmetic: up from "D199" the two nines turn to zeros and the 1
    // becomes 2; down from "D100" comes "D099".
    const char wrapsAt = step > 0 ? '9' : '0';
    size_t end = last + 1;
    while (end > first && name[end - 1] == wrapsAt) name[--end] = step > 0 ? '0' : '9';
    if (end > first) {
        name[end - 1] = static_cast<char>(name[end - 1] + step);
    } else if (step > 0) {
        // All digits were nines, so the number grows even when the width is to be kept: "D99"
        // becomes "D100". Downwards, "D0" wraps to "D9"; the series "D3..D0" takes that step after
        // its last name, where it is not read.
        name.insert(first, 1, '1');
    }

    if (keepWidth) return;
    // Stops before the last digit, so "D10" counted down passes through "D09" to "D9", but "D01"
    // ends as "D0" and not as a bare "D".
    size_t zeros = 0;
    while (first + zeros < last && name[first + zeros] == '0') ++zeros;
    name.erase(first, zeros);
}

}  // namespace symboleditor
