// Texts of limited length for messages and dialogs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drawing {

// A text that refuses to outgrow its maximum size, which counts a terminating zero.
class TextBlock {
public:
    explicit TextBlock(size_t maximum = 256) : maximum_(maximum) {}

    // Too long a text leaves the block empty.
    bool Set(std::string_view text);
    // Too long a text leaves the block as it was.
    bool Append(std::string_view text);

    const std::string& Text() const { return text_; }
    size_t Maximum() const { return maximum_; }

private:
    std::string text_;
    size_t maximum_;
};

// Names joined with ", ", and closed with ", ..." once there is no room for the next.
class TextList {
public:
    explicit TextList(size_t maximum) : block_(maximum) {}

    // False when the item was dropped.
    bool Add(std::string_view item);

    const std::string& Text() const { return block_.Text(); }
    bool Empty() const { return Text().empty(); }

private:
    TextBlock block_;
    bool full_ = false;
};

}  // namespace drawing
