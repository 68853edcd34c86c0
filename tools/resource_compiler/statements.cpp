/*
 * Turns source text into a tree of statements and then lets callers take each statement apart
 * piece by piece. Parser works in one pass over a string_view, with Block and OneStatement calling
 * each other for nested braces. A StatementReader starts with copies of the arguments and options
 * and removes what is asked for; Finish, called last, refuses whatever is left. Errors from both
 * halves are SourceErrors that carry a file and line.
 */
#include "tools/resource_compiler/statements.h"

#include <algorithm>
#include <charconv>

namespace resources {
namespace {

// The base is a parameter pack because std::from_chars takes an integer base for integers but not
// for floating point. Empty words, trailing characters as in "12px", and values out of the type's
// range all give nullopt.
template <typename Number, typename... Base>
std::optional<Number> ParseWhole(std::string_view word, Base... base) {
    Number value{};
    const char* const begin = word.data();
    const char* const end = begin + word.size();
    const auto result = std::from_chars(begin, end, value, base...);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

class Parser {
public:
    Parser(std::string_view fileName, std::string_view source) : file_(fileName), rest_(source) {}

    // The owner is the statement whose block this is, or null at file level. It decides whether
    // the end of the file or a '}' is the proper end, and an unclosed block is reported at the
    // line where its owner started.
    std::vector<Statement> Block(const Statement* owner) {
        std::vector<Statement> statements;
        while (true) {
            Skip(" \t\r\n;");
            if (rest_.empty()) {
                if (owner) owner->Fail("this block is never closed");
                return statements;
            }
            if (Take('}')) {
                if (!owner) Fail("this '}' closes nothing");
                return statements;
            }
            statements.push_back(OneStatement());
        }
    }

private:
    std::string Place() const { return file_ + ":" + std::to_string(line_); }
    [[noreturn]] void Fail(const std::string& message) const {
        throw SourceError(Place() + ": " + message);
    }

    bool At(char c) const { return rest_.starts_with(c); }
    // Counts the lines. Code that calls remove_prefix directly must therefore never step over a
    // line break; Word and the skipping of comments both stop in front of it.
    char Next() {
        if (rest_.empty()) Fail("the file ends inside a text");
        const char c = rest_.front();
        rest_.remove_prefix(1);
        if (c == '\n') ++line_;
        return c;
    }
    bool Take(char c) { return At(c) && Next() == c; }

    // Comments are skipped too, up to their line's end.
    void Skip(std::string_view characters) {
        while (!rest_.empty()) {
            if (At('#')) {
                rest_.remove_prefix(std::min(rest_.find('\n'), rest_.size()));
            } else if (characters.find(rest_.front()) != std::string_view::npos) {
                Next();
            } else {
                return;
            }
        }
    }

    Statement OneStatement() {
        // Members are initialised in order, so the place is taken before the keyword is consumed.
        Statement statement{.place = Place(), .keyword = Word()};
        if (statement.keyword.empty()) Fail("a statement starts with a keyword");
        while (true) {
            Skip(" \t\r");
            // The terminator stays unread: a '}' has to reach Block, which closes the enclosing
            // block with it. After a block of its own the statement ends at once, so another may
            // follow on the same line.
            if (rest_.empty() || At('\n') || At(';') || At('}')) return statement;
            if (Take('{')) {
                statement.block = Block(&statement);
                return statement;
            }
            // Blanks, comments, terminators and braces are dealt with by now, so Word below takes
            // at least one character and the loop moves on.
            if (At('"')) {
                statement.arguments.push_back({JoinedTexts(), true});
            } else if (const std::string word = Word(); word.find('=') != std::string::npos) {
                // Splits at the first '=', so "a=b=c" gives the key "a" the value "b=c". A key
                // that is repeated keeps its last value.
                const size_t equals = word.find('=');
                statement.options[word.substr(0, equals)] = word.substr(equals + 1);
            } else {
                statement.arguments.push_back({word});
            }
        }
    }

    std::string Word() {
        const std::string word(rest_.substr(0, rest_.find_first_of(" \t\r\n;{}\"#")));
        rest_.remove_prefix(word.size());
        return word;
    }

    std::string JoinedTexts() {
        std::string text;
        while (Take('"')) {
            while (!Take('"')) text += Character();
            // Looks ahead with a copy of the parser, because the next text may stand on a later
            // line. Without a further quote the copy is dropped, line count included, and the line
            // break still ends the statement.
            Parser ahead = *this;
            ahead.Skip(" \t\r\n");
            if (ahead.At('"')) *this = ahead;
        }
        return text;
    }

    char Character() {
        // A text cannot run over a line's end; a line break inside it is written \n.
        if (At('\n')) Fail("this text is never closed");
        const auto byte = static_cast<unsigned char>(Next());
        if (byte == '\\') return Escape();
        if (byte < 0x80) return static_cast<char>(byte);
        // UTF-8's two-byte forms that start so are the Latin-1 half of the code page.
        if (byte != 0xC2 && byte != 0xC3) Fail("write this character as \\xHH");
        // The cast keeps the low eight bits: for C3 A9, 0xC3 << 6 is 0x30C0, joined with 0x29 it
        // is 0x30E9, and 0xE9 remains.
        return static_cast<char>((byte << 6) | (Next() & 0x3F));
    }

    char Escape() {
        switch (const char c = Next()) {
            case 'n': return '\n';
            case 'r': return '\r';
            case 't': return '\t';
            case '"':
            case '\\': return c;
            case 'x': {
                // Braces evaluate from left to right, which keeps the two digits in order.
                const std::string digits{Next(), Next()};
                if (const auto value = ParseWhole<int>(digits, 16))
                    return static_cast<char>(*value);
                Fail("\\x takes two hexadecimal digits");
            }
            default: Fail(std::string("unknown escape \\") + c);
        }
    }

    std::string file_;
    std::string_view rest_;
    int line_ = 1;
};

}  // namespace

void Statement::Fail(const std::string& message) const {
    throw SourceError(place + ": " + message);
}

std::vector<Statement> ParseStatements(std::string_view fileName, std::string_view source) {
    return Parser(fileName, source).Block(nullptr);
}

// "0x" with nothing after it is no number, since ParseWhole refuses the empty rest.
std::optional<long> ParseInteger(std::string_view word) {
    return word.starts_with("0x") ? ParseWhole<long>(word.substr(2), 16) : ParseWhole<long>(word);
}

std::vector<int> SplitNumbers(std::string_view word, char separator, size_t count) {
    std::vector<int> numbers;
    // The bound includes the word's end, so a trailing separator yields an empty last piece and
    // the word is refused. Pieces must fit 16 signed bits: "20x10" gives 20 and 10, while
    // "40000x10" gives nothing.
    for (size_t start = 0; start <= word.size();) {
        const size_t end = std::min(word.find(separator, start), word.size());
        const auto number = ParseWhole<int16_t>(word.substr(start, end - start));
        if (!number) return {};
        numbers.push_back(*number);
        start = end + 1;
    }
    return numbers.size() == count ? numbers : std::vector<int>();
}

// Works on copies, so one statement can be read again by another reader. The statement itself is
// kept by reference for its error messages and has to outlive the reader.
StatementReader::StatementReader(const Statement& statement)
    : statement_(statement), arguments_(statement.arguments), options_(statement.options) {}

// An empty view means that no argument is left or that a quoted one is next. The view points into
// arguments_, so it must not be used after the argument is removed.
std::string_view StatementReader::PeekWord() const {
    if (arguments_.empty() || arguments_.front().quoted) return {};
    return arguments_.front().text;
}

std::optional<std::string> StatementReader::Word() {
    std::string word(PeekWord());
    if (word.empty()) return std::nullopt;
    arguments_.erase(arguments_.begin());
    return word;
}

// An empty quoted text is still a text; only an absent one gives nullopt.
std::optional<std::string> StatementReader::Text() {
    if (arguments_.empty() || !arguments_.front().quoted) return std::nullopt;
    std::string text = arguments_.front().text;
    arguments_.erase(arguments_.begin());
    return text;
}

// Consumes the argument only when it is a number, so a caller can go on to try another form.
std::optional<long> StatementReader::Integer() {
    const auto value = ParseInteger(PeekWord());
    if (value) Word();
    return value;
}

std::optional<double> StatementReader::Real() {
    const auto value = ParseWhole<double>(PeekWord());
    if (value) Word();
    return value;
}

bool StatementReader::Flag(std::string_view name) {
    // Removes the word wherever it stands and however often. A quoted argument with the same text
    // is left alone, so a title may read "disabled".
    return std::erase_if(arguments_, [&](const Argument& argument) {
               return !argument.quoted && argument.text == name;
           }) > 0;
}

std::optional<std::string> StatementReader::Option(std::string_view name) {
    const auto found = options_.find(name);
    if (found == options_.end()) return std::nullopt;
    // Taking the entry out of the map is what marks the option as known to Finish.
    return options_.extract(found).mapped();
}

std::optional<int> StatementReader::IntegerOption(std::string_view name) {
    const auto word = Option(name);
    if (!word) return std::nullopt;
    const auto value = ParseInteger(*word);
    if (!value) Fail(std::string(name) + " takes a number");
    return static_cast<int>(*value);
}

std::vector<int> StatementReader::Numbers(std::string_view name, char separator, size_t count) {
    const auto word = Option(name);
    if (!word) return {};
    std::vector<int> numbers = SplitNumbers(*word, separator, count);
    // An option that is present but malformed fails here, so an empty result tells callers that it
    // was absent.
    if (numbers.empty()) {
        Fail(std::string(name) + " takes " + std::to_string(count) + " numbers joined by '" +
             separator + "'");
    }
    return numbers;
}

void StatementReader::Finish() const {
    const std::string start = statement_.keyword + " does not take '";
    if (!arguments_.empty()) Fail(start + arguments_.front().text + "'");
    if (!options_.empty()) Fail(start + options_.begin()->first + "='");
}

}  // namespace resources
