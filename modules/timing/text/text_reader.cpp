/*
 * Turns pasted, tab-separated text into timed signal events. Cells starting with $ set what their
 * column means, and that meaning holds for the lines below until another command replaces it;
 * other cells are read as a time, a delay or values. A line is read from left to right against a
 * current time that never goes back, and its delay takes effect once the line is done. Values are
 * split into bits, and only changes become events. Format troubles are gathered as flags while
 * reading goes on.
 */
#include "modules/timing/text/text_reader.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <optional>
#include <utility>

#include "core/containers/ram_array.h"
#include "core/parser/par_source.h"
#include "core/strings/ascii.h"
#include "modules/timing/module/alerts.h"

namespace timing {
namespace {

constexpr size_t kMaxToken = 255;
constexpr size_t kBitsPerDigit = 4;
constexpr SimTime kDefaultLineTime = 2;

enum class Command { Unsupported, Inputs, Time, Delay, Expected, Unknown };

struct Keyword {
    std::string_view word;
    Command command;
    // END needs two letters, so E alone passes it by and means EXPECTED, while EN still means END.
    // An empty word matches nothing.
    size_t shortest = 1;
};

// The first that begins with the given word counts.
constexpr Keyword kKeywords[] = {
    {"REPEAT", Command::Unsupported}, {"END", Command::Unsupported, 2},
    {"INPUTS", Command::Inputs},      {"OUTPUTS", Command::Inputs},
    {"WAIT", Command::Unsupported},   {"TIME", Command::Time},
    {"DELAY", Command::Delay},        {"STOP", Command::Unsupported},
    {"EXPECTED", Command::Expected},
};

Command CommandOf(std::string_view word) {
    for (const Keyword& keyword : kKeywords) {
        if (word.size() >= keyword.shortest && keyword.word.starts_with(word))
            return keyword.command;
    }
    return Command::Unknown;
}

// The functions below take what they read off the front of `text`.

bool Take(std::string_view& text, char c) {
    if (!text.starts_with(c)) return false;
    text.remove_prefix(1);
    return true;
}

void SkipBlanks(std::string_view& text) {
    while (Take(text, ' ')) {
    }
}

std::string_view TakeUntil(std::string_view& text, std::string_view stops) {
    const std::string_view taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

// Quotes let a name hold blanks and brackets; without its closing quote the name is refused. A
// bare name ends before a bracket or a blank.
std::optional<std::string_view> TakeName(std::string_view& text) {
    std::string_view name;
    if (Take(text, '"')) {
        name = TakeUntil(text, "\"");
        if (!Take(text, '"')) return std::nullopt;
    } else if (Take(text, '\'')) {
        name = TakeUntil(text, "'");
        if (!Take(text, '\'')) return std::nullopt;
    } else {
        name = TakeUntil(text, "[] ");
    }
    if (name.empty() || name.size() > kMaxToken) return std::nullopt;
    return name;
}

// Decimal, or hexadecimal or binary with an H or a B after it.
std::optional<SimTime> NumberOf(std::string_view cell) {
    std::string_view token = TakeUntil(cell, " ");
    // The last letter picks the radix: 1AH is 26 and 101B is 5. So 1B is a binary 1, and the
    // hexadecimal needs 1BH.
    const int radix = token.ends_with('H') ? 16 : token.ends_with('B') ? 2 : 10;
    if (radix != 10) token.remove_suffix(1);
    SimTime number = 0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), number, radix);
    return result.ec == std::errc{} ? std::optional(number) : std::nullopt;
}

// Digits that a token lacks are zeros, or repeat its leading X or Z.
std::optional<EvlValue> BitOfToken(std::string_view token, size_t bit) {
    if (Take(token, '.')) {
        if (EqualIgnoringCase(token, "Z")) return EvlValue::HighZ;
        if (EqualIgnoringCase(token, "X")) return EvlValue::Unknown;
        return std::nullopt;
    }
    // Each digit covers four bits, counted from the right. In 1A, bit 1 falls in A, binary 1010,
    // and is High; bit 4 falls in 1 and is High; bit 8 has no digit and is Low. In Z3, bit 8
    // repeats the Z. An empty token must not get here, as its front is read.
    const size_t place = bit / kBitsPerDigit;
    const bool lacking = place >= token.size();
    const char digit = AsciiUpper(lacking ? token.front() : token[token.size() - 1 - place]);
    const size_t number = std::string_view("0123456789ABCDEF").find(digit);
    if (number != std::string_view::npos) {
        return !lacking && (number >> bit % kBitsPerDigit & 1) ? EvlValue::High : EvlValue::Low;
    }
    // Every letter past F but Z counts as Unknown, not just X.
    if (!IsAsciiLetter(digit)) return std::nullopt;
    return digit == 'Z' ? EvlValue::HighZ : EvlValue::Unknown;
}

TDISPSIG* Named(const DispSigList& list, std::string_view name, bool groupsOnly = false) {
    for (const auto& entry : list) {
        if (entry->name == name && (entry->isGroup || !groupsOnly)) return entry.get();
    }
    return nullptr;
}

struct Bit {
    TDISPSIG* entry;  // Null for a name that matched nothing; it still takes its place.
    std::optional<EvlValue> lastValue = {};
};
// What one token of a cell sets, the least significant bit first.
using Field = std::vector<Bit>;

struct Column {
    enum class Use { None, Ignored, Inputs, Time, Delay };
    Use use = Use::None;
    std::vector<Field> fields;
};

class PasteSource : private ParSource {
public:
    PasteSource(const TTIMINGREC& record, SimTime start)
        : ParSource(theModule), record_(record), start_(start), time_(start), target_(start) {}

    Stimulus Scan(const RamArray& text) {
        // Tabs have to come through, because ReadLine() splits the cells at them.
        PAROPEN(text, PARMODE::Lines, ControlCharacters::Keep);
        for (std::string line; !PARFILEEND(); PARSTMTNEXT()) {
            for (line.clear(); !PARSTMTEND(); PARCHARNEXT()) line += PARCHARCURRENT();
            ReadLine(line);
        }
        PARCLOSE();
        if (!anyMatched_) {
            result_.problems.Clear(ScanProblem::SomeNamesUnmatched);
            Note(ScanProblem::NoNameMatched);
        }
        result_.end = time_;
        return std::move(result_);
    }

private:
    void Note(ScanProblem problem) { result_.problems.Set(problem); }

    // Whatever would follow a time that cannot be told is dropped.
    void AdvanceTo(int64_t time) {
        // A time in the past leaves the current one as it is. Once the limit is passed, outOfTime_
        // stays set and no later value is read.
        if (time <= INT32_MAX) {
            time_ = std::max(time_, static_cast<SimTime>(time));
        } else {
            outOfTime_ = true;
            Note(ScanProblem::BadFormat);
        }
    }

    void ReadLine(std::string_view line) {
        size_t index = 0;
        do {
            std::string_view cell = TakeUntil(line, "\t");
            SkipBlanks(cell);
            // An empty cell still uses up its place, so that the columns stay aligned.
            if (index == columns_.size()) columns_.emplace_back();
            Column& column = columns_[index++];
            if (Take(cell, '$')) {
                ReadCommand(column, cell);
            } else if (!cell.empty()) {
                ReadData(column, cell);
            }
        } while (Take(line, '\t'));
        EndLine();
    }

    void EndLine() {
        AdvanceTo(target_);
        // Tells the next line that its values need no default step: after a delay, or while no
        // values have come yet. It has to be worked out before the delay is taken out below. From
        // start 100, three plain lines fall on 100, 102 and 104; a delay of 5 on the second puts
        // the third on 107.
        lineTimeSet_ = pendingDelay_ || !anyValues_;
        if (pendingDelay_) AdvanceTo(int64_t{time_} + *std::exchange(pendingDelay_, std::nullopt));
        lineUnusable_ = false;
    }

    void ReadCommand(Column& column, std::string_view cell) {
        const Command command = CommandOf(TakeUntil(cell, " "));
        SkipBlanks(cell);
        // The data below an unsupported or unknown command is skipped without further notes.
        column.use = Column::Use::Ignored;
        switch (command) {
            case Command::Unsupported: return Note(ScanProblem::UnsupportedCommand);
            case Command::Unknown: return Note(ScanProblem::UnknownCommand);
            case Command::Expected: return;
            case Command::Time: column.use = Column::Use::Time; return;
            case Command::Delay:
                // With a number the command is itself a one-time delay, and its column stays
                // ignored; without one it heads a column of delays.
                if (cell.starts_with('-') || (!cell.empty() && IsAsciiDigit(cell.front()))) {
                    return ReadDelay(cell);
                }
                column.use = Column::Use::Delay;
                return;
            case Command::Inputs:
                column.use = Column::Use::Inputs;
                if (!ReadNames(column, cell)) Note(ScanProblem::BadFormat);
                return;
        }
    }

    bool ReadNames(Column& column, std::string_view cell) {
        column.fields.clear();
        for (; !cell.empty(); SkipBlanks(cell)) {
            const auto name = TakeName(cell);
            if (!name) return false;
            Field field;
            if (Take(cell, '[')) {
                if (!ReadMembers(field, Named(record_.rows, *name, true), cell)) return false;
            } else if (TDISPSIG* row = Matched(Named(record_.rows, *name))) {
                for (TDISPSIG* bit : BitsOf(*row)) field.push_back({bit});
            }
            // A plain name that matched nothing adds an empty field, which still takes one token,
            // so that later names keep theirs.
            column.fields.push_back(std::move(field));
        }
        return true;
    }

    bool ReadMembers(Field& field, const TDISPSIG* group, std::string_view& cell) {
        for (SkipBlanks(cell); !Take(cell, ']'); SkipBlanks(cell)) {
            const auto name = TakeName(cell);
            if (!name) return false;
            field.push_back({Matched(group ? Named(group->members, *name) : nullptr)});
        }
        // Members are written with the most significant bit first.
        std::reverse(field.begin(), field.end());
        return true;
    }

    TDISPSIG* Matched(TDISPSIG* entry) {
        if (entry) {
            anyMatched_ = true;
            // A member stands for its whole row, so a row can appear here more than once.
            result_.namedRows.push_back(&entry->Row());
        } else {
            Note(ScanProblem::SomeNamesUnmatched);
        }
        return entry;
    }

    void ReadData(Column& column, std::string_view cell) {
        switch (column.use) {
            case Column::Use::None: return Note(ScanProblem::DataWithoutHeader);
            case Column::Use::Ignored: return;
            case Column::Use::Time: return ReadTime(cell);
            case Column::Use::Delay: return ReadDelay(cell);
            case Column::Use::Inputs: return ReadValues(column, cell);
        }
    }

    void ReadTime(std::string_view cell) {
        const std::optional<SimTime> time = NumberOf(cell);
        // Values to the right of an unreadable time are dropped; a time that goes back is noted
        // but leaves the values in.
        if (!time) lineUnusable_ = true;
        if (!time || (lastTime_ && *time < *lastTime_)) return Note(ScanProblem::BadFormat);
        if (!lastTime_) firstTime_ = *time;
        lastTime_ = time;
        // The first time read falls on the start: from 100, times of 50 and 60 give 100 and 110.
        target_ = int64_t{start_} + *time - firstTime_;
        lineTimeSet_ = true;
    }

    void ReadDelay(std::string_view cell) {
        const std::optional<SimTime> delay = NumberOf(cell);
        if (!delay) return Note(ScanProblem::BadFormat);
        // A negative delay is ignored without a note; of several on a line the last counts.
        if (*delay >= 0) pendingDelay_ = delay;
    }

    void ReadValues(Column& column, std::string_view cell) {
        if (lineUnusable_) return;
        // The first value column of a line moves the time and sets the flag; later columns stay at
        // that time unless a time column stands between them.
        AdvanceTo(std::exchange(lineTimeSet_, true) ? target_ : int64_t{time_} + kDefaultLineTime);
        anyValues_ = true;
        if (outOfTime_) return;
        for (Field& field : column.fields) {
            const std::string_view token = TakeUntil(cell, " ");
            // Fields beyond the last token keep their values.
            if (token.empty()) return;
            if (!SetField(field, token)) return Note(ScanProblem::BadFormat);
            SkipBlanks(cell);
        }
    }

    // A bad token sets none of the bits.
    bool SetField(Field& field, std::string_view token) {
        if (token.size() > kMaxToken) return false;
        // One bit in each four is enough, since whether a token is readable depends on the digit
        // alone. After this pass the dereference below has a value for every bit.
        for (size_t i = 0; i < field.size(); i += kBitsPerDigit) {
            if (!BitOfToken(token, i)) return false;
        }
        for (size_t i = 0; i < field.size(); ++i) {
            const EvlValue value = *BitOfToken(token, i);
            if (field[i].entry && std::exchange(field[i].lastValue, value) != value) {
                result_.events.push_back({time_, value, field[i].entry});
            }
        }
        return true;
    }

    const TTIMINGREC& record_;
    Stimulus result_;
    std::vector<Column> columns_;
    bool anyMatched_ = false;
    bool anyValues_ = false;

    const SimTime start_;
    SimTime time_;
    int64_t target_;  // What the time column asks for.
    SimTime firstTime_ = 0;
    std::optional<SimTime> lastTime_;
    std::optional<SimTime> pendingDelay_;
    // True at first, so that the first values fall on the start itself.
    bool lineTimeSet_ = true;
    bool lineUnusable_ = false;
    bool outOfTime_ = false;
};

}  // namespace

Stimulus ScanPasteData(const TTIMINGREC& record, std::string_view text, SimTime start) {
    const auto bytes =
        RamArray::Holding(theModule, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    // The array holds up to a gigabyte; below that, a text that it cannot take has met the end of
    // memory, which is said as such rather than as a text without names.
    constexpr size_t kLargestText = size_t{1} << 30;
    if (!bytes && text.size() <= kLargestText) throw std::bad_alloc();
    if (!bytes) return {ScanProblem::NoNameMatched, {}, {}, start};
    return PasteSource(record, start).Scan(*bytes);
}

}  // namespace timing
