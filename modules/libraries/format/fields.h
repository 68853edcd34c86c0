// The forms in which fields are written.
#pragma once

#include <string>
#include <string_view>

#include "modules/libraries/format/tags.h"

namespace libraries {

std::string Opening(Tag tag);
std::string Nested(Tag tag, std::string_view contents);

// With a sign, as opposed to the 32 bits as they are.
std::string SignedHex(int32_t value);
std::string UnsignedHex(uint32_t value);

std::string ShortField(Tag tag, int16_t value);
std::string LongField(Tag tag, uint32_t value);
// Always of one length, so that it can be patched in place.
std::string PositionField(Tag tag, int32_t offset);
// Nothing at all for an empty text.
std::string StringField(Tag tag, std::string_view text, size_t limit);
// Always of one length, so that a part can be renamed in place.
std::string NameField(std::string_view name);

}  // namespace libraries
