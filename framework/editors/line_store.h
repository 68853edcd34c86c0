// The text of an editor, its division into displayed rows, and the selection.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The end of a wrapped row and the start of the next are two positions with one offset.
struct EdtPosition {
    int row = 0;
    int column = 0;

    friend constexpr auto operator<=>(EdtPosition, EdtPosition) = default;
};

// Which of those two positions an offset stands for.
enum class AtSoftBreak { UpperRow, LowerRow };

// A row ends with a line feed, or without one where it was wrapped. There is always at least one
// row, and the last never ends with a line feed.
class EdtLineStore {
public:
    static constexpr int kMaxCharacters = 32767;
    using Measure = std::function<int32_t(std::string_view)>;

    explicit EdtLineStore(Measure measure) : measure_(std::move(measure)) {}

    const std::string& Text() const { return text_; }
    int Count() const { return static_cast<int>(text_.size()); }
    int LastRow() const { return static_cast<int>(rowStarts_.size()) - 1; }
    // Without the line feed; empty for a row that does not exist.
    std::string_view EdtRowText(int row) const;
    int EdtRowLength(int row) const { return static_cast<int>(EdtRowText(row).size()); }

    // The nearest place where the caret can stand.
    EdtPosition EdtPosClamp(EdtPosition position) const;
    int OffsetOf(EdtPosition position) const { return RowStart(position.row) + position.column; }
    EdtPosition PositionAt(int offset, AtSoftBreak side = AtSoftBreak::LowerRow) const;
    // The offsets where the word before an offset starts, and where the next word starts.
    int EdtWordStart(int offset) const;
    int EdtWordEnd(int offset) const;

    // The selection runs between the anchor, which stays while it is extended, and the caret.
    EdtPosition EdtCaretGet() const { return caret_; }
    EdtPosition SelectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    EdtPosition SelectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    std::string_view SelectedText() const;
    // False when that changes nothing.
    bool Select(EdtPosition caret, bool extend);

    // Replaces the selection and leaves the caret before the new text. The limit is not checked.
    void EdtReplace(std::string_view text);
    void SetText(std::string_view text);
    void EdtLineEndsStrip();

    int Limit() const { return limit_; }
    // Cuts a text that is longer.
    void EdtLimitApply(int limit);
    // Whether that many characters in place of the selection stay within the limit.
    bool HasRoomFor(size_t count) const;

    // Divides the whole text anew, into rows narrower than the width; the selection stays on its
    // characters. With a width of 0 or less only line feeds end rows.
    void EdtReflow(int32_t width);

private:
    int RowStart(int row) const { return rowStarts_[static_cast<size_t>(row)]; }
    size_t FittingLength(std::string_view line) const;
    // Nothing follows the last row: that gives -1.
    int NextRowStart(int start) const;
    void FlowFrom(int row, const std::vector<int>& knownStarts);

    Measure measure_;
    std::string text_;
    std::vector<int> rowStarts_ = {0};
    int32_t width_ = 0;
    int limit_ = kMaxCharacters;
    EdtPosition anchor_;
    EdtPosition caret_;
};
