// Where an attribute text goes when nobody gives it a place.
#pragma once

#include <optional>
#include <string_view>

#include "modules/drawing/attributes/attr_frames.h"

namespace drawing {

// The value of a ".Pt" field, such as "(280L,70M)": x, then y, each with an optional side letter.
struct TextPosition {
    LPNT offset = {};
    EUTLANCHOR alignment = EUTLANCHOR::Centre;
};
std::optional<TextPosition> AttrParsePosition(std::string_view text);

FramePlace AttrDefaultFramePos(const Record& object, FieldNumber field);

// The line after the texts that the list already shows, if it shows any.
std::optional<FramePlace> AttrNextFramePos(const AttrList& list, const Record& object);

// Next to a frame of the name: Unit beside it, any other field below it and below the grouped
// texts of the list, which may be null.
FramePlace AttrGroupedFramePos(const AttrList* list, FieldNumber field, const TextFrame& nameFrame);

}  // namespace drawing
