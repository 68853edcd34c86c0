// A part's type record: its symbol, attributes and pins.
#pragma once

#include <memory>
#include <string>

#include "modules/clients/type_records.h"
#include "modules/libraries/format/lib_stream.h"

namespace libraries {

// The type must have a picture, which is left in Macintosh byte order.
std::string EncodeTypeRecord(DevTypeRec& type);

// Reads what follows the record's tag.
std::unique_ptr<DevTypeRec> ReadTypeRecord(LibStream& stream);

}  // namespace libraries
