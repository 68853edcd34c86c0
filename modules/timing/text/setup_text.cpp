/*
 * Writes a timing window's layout as one nested, bracketed text and reads it back. Writing joins a
 * head, an item for each row and a closing bracket; fitting to a limit measures those same pieces
 * and drops rows from the end. Reading is a single forward pass: a letter picks the item, and a
 * running bracket depth tells where the item ends and whether the text was cut. Trouble inside the
 * text gives flags and a partial setup, not an error.
 */
#include "modules/timing/text/setup_text.h"

#include <algorithm>

#include "core/strings/ascii.h"
#include "core/strings/format.h"
#include "modules/timing/rows/timing_record.h"

namespace timing {
namespace {

constexpr int kVersion = 2;
// Keeps the width and height of a window read from text within 2 to the power 21, far from
// overflow.
constexpr int32_t kMaxCoordinate = 1 << 20;

// The length stands before the name, so brackets and quotes in it need no escape: CLK becomes
// (N3"CLK).
std::string NameItem(const std::string& name) {
    return "(N" + std::to_string(name.size()) + '"' + name + ')';
}

class SetupReader {
public:
    explicit SetupReader(std::string_view afterOpening) : rest_(afterOpening) {}

    SavedSetup Read() {
        while (!rest_.empty()) {
            switch (TakeCharacter()) {
                // A missing number differs from kVersion too and leaves the setup legacy. The
                // version has to come before W, which looks at the flag.
                case 'V': isLegacy_ &= Number() != kVersion; break;
                case 'R': setup_.timeRes = ValidResolution(Number().value_or(0)); break;
                case 'T':
                    setup_.retainSpan = std::clamp(Number().value_or(0), 0, kMaxRetainSpan);
                    break;
                case 'L': setup_.paletteShown = true; break;
                case 'O': setup_.leftOut = std::max(Number().value_or(0), 0); break;
                case 'W': ReadWindow(); break;
                case 'S': ReadSignal(nullptr); break;
                case 'G': ReadGroup(); break;
                default: break;
            }
        }
        // A text that a file cut at its limit ends inside the setup.
        setup_.cutShort |= depth_ > 0;
        setup_.damaged |= depth_ < 0;
        return std::move(setup_);
    }

private:
    // Brackets count only when taken here. Name() steps over a name's characters directly, so a
    // bracket in a name does not shift the depth.
    char TakeCharacter() {
        const char c = rest_.front();
        rest_.remove_prefix(1);
        depth_ += (c == '(') - (c == ')');
        return c;
    }

    bool IsWithin(int itemDepth) const { return !rest_.empty() && depth_ >= itemDepth; }

    // After any blanks.
    bool Take(char c) {
        rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t"), rest_.size()));
        if (!rest_.starts_with(c)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    std::optional<int32_t> Number() {
        const bool negative = Take('-');
        if (rest_.empty() || !IsAsciiDigit(rest_.front())) return std::nullopt;
        int64_t number = 0;
        while (!rest_.empty() && IsAsciiDigit(rest_.front())) {
            // Capped at each digit, so that a long run of digits cannot overflow the 64-bit
            // number.
            number = std::min<int64_t>(number * 10 + (TakeCharacter() - '0'), INT32_MAX);
        }
        return static_cast<int32_t>(negative ? -number : number);
    }

    // Empty if there is none.
    std::string Name() {
        const int32_t length = Number().value_or(0);
        if (length <= 0 || !Take('"')) return {};
        if (rest_.size() < static_cast<size_t>(length)) {
            // Emptying the rest with the item still open makes EndsInside() report the cut.
            rest_ = {};
            return {};
        }
        const std::string_view name = rest_.substr(0, static_cast<size_t>(length));
        // Skips the full length, even past kMaxRowName; otherwise the tail would be read as items.
        rest_.remove_prefix(name.size());
        return std::string(name.substr(0, kMaxRowName));
    }

    void ReadWindow() {
        LRCT rect;
        bool complete = true;
        for (int32_t* edge : {&rect.top, &rect.left, &rect.bottom, &rect.right}) {
            const std::optional<int32_t> number = Number();
            complete &= number.has_value();
            *edge = std::clamp(number.value_or(0), -kMaxCoordinate, kMaxCoordinate);
        }
        const bool sound = complete && !rect.IsEmpty();
        setup_.damaged |= !sound;
        // A legacy rectangle gives way to the default place, but whether the window was shown is
        // kept. SetupHead() writes the fifth number only for a shown window, so a missing one
        // means hidden.
        setup_.window = {sound && !isLegacy_ ? rect : LRCT{}, Number().value_or(0) != 0};
    }

    // A text cut short ends inside the item; its row is dropped, and what came after is lost.
    bool EndsInside(int itemDepth) {
        if (depth_ >= itemDepth) setup_.cutShort = true;
        return setup_.cutShort;
    }

    // Without a group each name becomes a row of its own. A page counts for the names after it, so
    // P has to precede N.
    void ReadSignal(SavedRow* group) {
        int page = 1;
        const size_t rows = setup_.rows.size();
        const int depth = depth_;
        while (IsWithin(depth)) {
            const char tag = TakeCharacter();
            if (tag == 'P') page = std::clamp(Number().value_or(1), 1, kMaxPages);
            if (tag != 'N') continue;
            std::string name = Name();
            if (name.empty()) continue;
            (group ? *group : setup_.rows.emplace_back())
                .signals.push_back({page, std::move(name)});
        }
        // A cut signal in a group is left to ReadGroup(), which drops the whole group.
        if (EndsInside(depth) && !group) setup_.rows.resize(rows);
    }

    void ReadGroup() {
        bool named = false;
        const size_t rows = setup_.rows.size();
        const int depth = depth_;
        while (IsWithin(depth)) {
            const char tag = TakeCharacter();
            // The pointer into the rows holds because ReadSignal() adds no row when it is given a
            // group.
            if (tag == 'S') ReadSignal(named ? &setup_.rows.back() : nullptr);
            if (tag != 'N') continue;
            setup_.rows.push_back({Name(), {}});
            named = true;
        }
        if (EndsInside(depth)) setup_.rows.resize(rows);
    }

    std::string_view rest_;
    int depth_ = 1;
    bool isLegacy_ = true;  // Its window rectangle is in other units.
    SavedSetup setup_;
};

}  // namespace

namespace {

// A group BUS with signal A on page 1 gives (G(N3"BUS)(S(P1)(N1"A))).
std::string RowItem(const SavedRow& row) {
    std::string text;
    if (row.groupName) text += "(G" + NameItem(*row.groupName);
    for (const SavedSignal& signal : row.signals) {
        text += StrFormat("(S(P%ld)", signal.page) + NameItem(signal.name) + ')';
    }
    if (row.groupName) text += ')';
    return text;
}

std::string LeftOutItem(int count) { return count > 0 ? StrFormat("(O%ld)", count) : ""; }

// All but the rows and the closing bracket.
std::string SetupHead(const SavedSetup& setup) {
    std::string text = StrFormat("(D(V%ld)(R%ld)", kVersion, setup.timeRes);
    if (setup.retainSpan > 0) text += StrFormat("(T%ld)", setup.retainSpan);
    if (setup.window) {
        const auto& [rect, shown] = *setup.window;
        text += StrFormat("(W%ld %ld %ld %ld%s)", rect.top, rect.left, rect.bottom, rect.right,
                          shown ? " 1" : "");
    }
    if (setup.paletteShown) text += "(L)";
    return text + LeftOutItem(setup.leftOut);
}

}  // namespace

std::string FormatSetup(const SavedSetup& setup) {
    std::string text = SetupHead(setup);
    for (const SavedRow& row : setup.rows) text += RowItem(row);
    return text + ')';
}

std::vector<SavedRow> FitSetup(SavedSetup& setup, size_t limit) {
    std::vector<size_t> lengths;
    size_t length = SetupHead(setup).size() + 1;
    for (const SavedRow& row : setup.rows) length += lengths.emplace_back(RowItem(row).size());
    size_t kept = setup.rows.size();
    // The count of dropped rows takes room itself: from a leftOut of 0, the first dropped row adds
    // (O1), four characters, and the tenth makes it five.
    const auto leftOutLength = [&] {
        return LeftOutItem(setup.leftOut + static_cast<int>(setup.rows.size() - kept)).size();
    };
    while (kept > 0 && length + leftOutLength() > limit) length -= lengths[--kept];
    std::vector<SavedRow> leftOut(std::make_move_iterator(setup.rows.begin() + kept),
                                  std::make_move_iterator(setup.rows.end()));
    setup.rows.resize(kept);
    setup.leftOut += static_cast<int>(leftOut.size());
    return leftOut;
}

std::optional<SavedSetup> ParseSetup(std::string_view text) {
    if (text.size() <= 3 || !text.starts_with("(D")) return std::nullopt;
    return SetupReader(text.substr(2)).Read();
}

}  // namespace timing
