// The syntax of resource sources: statements with arguments, options and a block.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace resources {

// Its text is "file:line: message".
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Argument {
    std::string text;  // Windows-1252, with escapes resolved
    bool quoted = false;
};

struct Statement {
    std::string place;  // "file:line"
    std::string keyword;
    std::vector<Argument> arguments;
    std::map<std::string, std::string, std::less<>> options;  // those written as key=value
    std::vector<Statement> block;

    [[noreturn]] void Fail(const std::string& message) const;
};

std::vector<Statement> ParseStatements(std::string_view fileName, std::string_view source);

// Decimal, or hexadecimal after "0x".
std::optional<long> ParseInteger(std::string_view word);

// Takes a statement apart, so that whatever nobody asked for can be refused at the end.
class StatementReader {
public:
    explicit StatementReader(const Statement& statement);

    [[noreturn]] void Fail(const std::string& message) const { statement_.Fail(message); }

    // The next argument, when it is of that form.
    std::optional<std::string> Word();
    std::optional<std::string> Text();
    std::optional<long> Integer();
    std::optional<double> Real();
    std::string_view PeekWord() const;

    // Options, wherever they stand.
    bool Flag(std::string_view name);
    std::optional<std::string> Option(std::string_view name);
    std::optional<int> IntegerOption(std::string_view name);
    // `count` numbers between separators, as in "size=20x10"; empty when the option is absent.
    std::vector<int> Numbers(std::string_view name, char separator, size_t count);

    void Finish() const;

private:
    const Statement& statement_;
    std::vector<Argument> arguments_;
    std::map<std::string, std::string, std::less<>> options_;
};

// Empty unless the word is exactly `count` decimal numbers between separators.
std::vector<int> SplitNumbers(std::string_view word, char separator, size_t count);

}  // namespace resources
