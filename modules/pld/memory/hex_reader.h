// Loads a memory from a file of Intel HEX records. A word takes whole bytes, the lowest outputs
// first. Only the first 64 kB bank that holds data is read.
#pragma once

#include <optional>
#include <string_view>

#include "modules/pld/memory/bit_planes.h"

class FilePath;
class ParSource;

namespace pld {

// The error's text, if there is one; what was read before it stays. Bits that no record sets are
// left as they are. The source must be open in line mode. `loadedData`, when given, tells whether
// a data record set any bits.
std::optional<std::string_view> ReadHexRecords(ParSource& source, BitPlanes contents,
                                               bool* loadedData = nullptr);

// Tells the user of a failure; a file without data records, such as one of another kind, fails.
bool ReadHexFile(FilePath path, BitPlanes contents);

// Lets the user choose a file, starting at `path`; false when cancelled.
bool ChooseHexFile(FilePath& path);

}  // namespace pld
