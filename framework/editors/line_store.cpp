/*
 * Holds the text as one string and its rows as a sorted list of start offsets, so that positions
 * and offsets convert into each other. Changes to the text or the width end in FlowFrom, which
 * asks NextRowStart for one row after another; that in turn asks FittingLength how much fits. The
 * anchor and the caret are stored as row and column, so they go out of date when rows move. Code
 * that changes rows must therefore reset them or carry them over as offsets.
 */
#include "framework/editors/line_store.h"

#include <algorithm>

namespace {

constexpr int kNoRow = -1;

bool IsGap(char c) { return c == ' ' || c == '\n'; }

}  // namespace

// The view points into text_ and holds only until the text changes. A final line feed opens an
// empty row: "ab\n" has rows starting at 0 and 3.
std::string_view EdtLineStore::EdtRowText(int row) const {
    if (row < 0 || row > LastRow()) return {};
    const int end = row == LastRow() ? Count() : RowStart(row + 1);
    std::string_view text(text_.data() + RowStart(row), text_.data() + end);
    if (text.ends_with('\n')) text.remove_suffix(1);
    return text;
}

EdtPosition EdtLineStore::EdtPosClamp(EdtPosition position) const {
    if (position.row < 0) return {};
    if (position.row > LastRow()) return {LastRow(), EdtRowLength(LastRow())};
    return {position.row, std::clamp(position.column, 0, EdtRowLength(position.row))};
}

EdtPosition EdtLineStore::PositionAt(int offset, AtSoftBreak side) const {
    offset = std::clamp(offset, 0, Count());
    // Finds the first row that starts after the offset; the row before it holds the offset. With
    // starts 0, 5 and 9, offset 5 gives row 1, column 0.
    const auto after = std::upper_bound(rowStarts_.begin(), rowStarts_.end(), offset);
    int row = static_cast<int>(after - rowStarts_.begin()) - 1;
    // In that example UpperRow gives row 0, column 5, but only if the row was wrapped. After a
    // line feed the two rows share no offset, so the lower one is right.
    if (side == AtSoftBreak::UpperRow && row > 0 && offset == RowStart(row) &&
        text_[offset - 1] != '\n') {
        --row;
    }
    return {row, offset - RowStart(row)};
}

// Skips gaps first and then the word, so from the end of "one two  " it goes from 9 to 7 and then
// to 4.
int EdtLineStore::EdtWordStart(int offset) const {
    while (offset > 0 && IsGap(text_[offset - 1])) --offset;
    while (offset > 0 && !IsGap(text_[offset - 1])) --offset;
    return offset;
}

int EdtLineStore::EdtWordEnd(int offset) const {
    while (offset < Count() && !IsGap(text_[offset])) ++offset;
    while (offset < Count() && IsGap(text_[offset])) ++offset;
    return offset;
}

std::string_view EdtLineStore::SelectedText() const {
    return {text_.data() + OffsetOf(SelectionStart()), text_.data() + OffsetOf(SelectionEnd())};
}

bool EdtLineStore::Select(EdtPosition caret, bool extend) {
    caret = EdtPosClamp(caret);
    const EdtPosition anchor = extend ? anchor_ : caret;
    const bool changed = caret != caret_ || anchor != anchor_;
    anchor_ = anchor;
    caret_ = caret;
    return changed;
}

void EdtLineStore::EdtReplace(std::string_view text) {
    // The offsets must be taken while rowStarts_ still matches the old text.
    const EdtPosition start = SelectionStart();
    const int first = OffsetOf(start);
    const int last = OffsetOf(SelectionEnd());
    // Negative when the text shrinks. Putting 5 characters in place of 3 gives 2, and a later row
    // start at 12 moves to 14.
    const int growth = static_cast<int>(text.size()) - (last - first);
    text_.replace(static_cast<size_t>(first), static_cast<size_t>(last - first), text);

    // The text from these starts onwards is unchanged, so FlowFrom can take them over once it
    // reaches one of them.
    std::vector<int> laterStarts(std::upper_bound(rowStarts_.begin(), rowStarts_.end(), last),
                                 rowStarts_.end());
    for (int& later : laterStarts) later += growth;
    // Where a row breaks depends on how the following row starts, and may on the one after it.
    FlowFrom(std::max(start.row - 2, 0), laterStarts);
    anchor_ = caret_ = PositionAt(first);
}

// Loses the selection: caret and anchor return to the start of the text.
void EdtLineStore::SetText(std::string_view text) {
    text_ = std::string(text);
    anchor_ = caret_ = {};
    FlowFrom(0, {});
}

void EdtLineStore::EdtLineEndsStrip() {
    std::string text = text_;
    std::erase(text, '\n');
    SetText(text);
}

// The caret moves to the start only if the text has to be cut.
void EdtLineStore::EdtLimitApply(int limit) {
    limit_ = limit;
    if (Count() > limit) SetText(text_.substr(0, static_cast<size_t>(limit)));
}

// The selection is counted out because it will be replaced. With a limit of 10, 9 characters and 3
// of them selected, there is room for 4.
bool EdtLineStore::HasRoomFor(size_t count) const {
    return text_.size() - SelectedText().size() + count <= static_cast<size_t>(limit_);
}

// Offsets survive the new division while positions do not. A caret at the end of a wrapped row
// comes back at the start of the next one.
void EdtLineStore::EdtReflow(int32_t width) {
    const int anchor = OffsetOf(anchor_);
    const int caret = OffsetOf(caret_);
    width_ = width;
    FlowFrom(0, {});
    anchor_ = PositionAt(anchor);
    caret_ = PositionAt(caret);
}

// The longest beginning of the line that is narrower than the width, or 0 if not even one
// character fits. The search relies on longer text not being narrower.
size_t EdtLineStore::FittingLength(std::string_view line) const {
    if (width_ <= 0) return line.size();
    const auto fits = [&](size_t length) { return measure_(line.substr(0, length)) < width_; };

    // Doubling first keeps a row's cost independent of the length of its paragraph.
    size_t fitting = 0;
    // If 150 of 1000 characters fit, 64 and 128 pass and 256 fails, which leaves 128 to 256 to
    // bisect.
    size_t tooLong = std::min<size_t>(line.size(), 64);
    while (fits(tooLong)) {
        if (tooLong == line.size()) return tooLong;
        fitting = tooLong;
        tooLong = std::min(line.size(), tooLong * 2);
    }
    while (tooLong - fitting > 1) {
        const size_t middle = (fitting + tooLong) / 2;
        (fits(middle) ? fitting : tooLong) = middle;
    }
    return fitting;
}

int EdtLineStore::NextRowStart(int start) const {
    const std::string_view rest = std::string_view(text_).substr(static_cast<size_t>(start));
    const std::string_view line = rest.substr(0, rest.find('\n'));
    size_t length = FittingLength(line);
    if (length < line.size()) {
        // The blank at a break may hang over the edge. A word wider than a row is broken.
        const size_t blank = line.rfind(' ', length);
        // At least one character is taken, or a very narrow width would give the same start for
        // ever.
        length = blank == line.npos ? std::max<size_t>(length, 1) : blank + 1;
    } else if (line.size() == rest.size()) {
        return kNoRow;
    }
    // If the hanging blank ends the line, its line feed goes with it, so no empty row appears in
    // between.
    const bool takesLineFeed = length == line.size() && line.size() < rest.size();
    return start + static_cast<int>(length) + takesLineFeed;
}

// Once a row starts where one is known to, the rest of the text divides as it did before.
void EdtLineStore::FlowFrom(int row, const std::vector<int>& knownStarts) {
    // Keeps the starts up to this row, which must already exist, and drops the later ones.
    rowStarts_.resize(static_cast<size_t>(row) + 1);
    for (int start = 0; (start = NextRowStart(rowStarts_.back())) != kNoRow;) {
        const auto known = std::lower_bound(knownStarts.begin(), knownStarts.end(), start);
        if (known != knownStarts.end() && *known == start) {
            // The flow has met an old row start, so the remaining starts are copied without
            // measuring. With no known starts, the flow runs to the end of the text.
            rowStarts_.insert(rowStarts_.end(), known, knownStarts.end());
            return;
        }
        rowStarts_.push_back(start);
    }
}
