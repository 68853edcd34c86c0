/*
 * Builds texts that stay below a maximum size. TextList checks the room itself before it appends
 * to its TextBlock, so that the closing mark still fits.
 */
#include "modules/drawing/text/text_list.h"

namespace drawing {

bool TextBlock::Set(std::string_view text) {
    const bool fits = text.size() < maximum_;
    text_ = fits ? std::string(text) : std::string();
    return fits;
}

bool TextBlock::Append(std::string_view text) {
    if (text_.size() + text.size() >= maximum_) return false;
    text_ += text;
    return true;
}

bool TextList::Add(std::string_view item) {
    constexpr std::string_view kSeparator = ", ";
    constexpr std::string_view kMore = ", ...";
    if (full_) return false;
    // The closing mark must fit after the item, with the terminating zero.
    const size_t separator = Empty() ? 0 : kSeparator.size();
    const size_t needed = Text().size() + item.size() + kMore.size();
    // With a maximum of 20, a first item may have 13 characters; after that, text and item
    // together may have 12, which with separator, mark and zero makes 20.
    full_ = needed + kSeparator.size() > block_.Maximum() || needed + separator >= block_.Maximum();
    // Once full, the list refuses even a shorter item, so nothing follows the mark.
    if (full_) {
        block_.Append(kMore);
        return false;
    }
    if (!Empty()) block_.Append(kSeparator);
    return block_.Append(item);
}

}  // namespace drawing
