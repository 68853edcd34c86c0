// The index at the end of a library file, and its rebuilding from the records themselves.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "modules/libraries/format/lib_stream.h"

namespace libraries {

struct LibIndexEntry {
    std::string name;
    int32_t typeOffset = 0;
    int32_t circuitOffset = 0;  // 0 for none
    uint16_t number = 0;        // not stored: given while the library is open
};

using ProgressText = std::function<void(std::string_view text)>;

std::string EncodeIndex(std::span<const LibIndexEntry> entries);

// Reads what follows the record's tag.
std::vector<LibIndexEntry> ReadIndex(LibStream& stream);

struct RebuiltIndex {
    std::vector<LibIndexEntry> entries;
    int32_t endOfRecords = 0;
};

// Scans from where the stream stands to its end. Records that do not parse are passed over; only a
// failure of the file itself is thrown.
RebuiltIndex RebuildIndex(LibStream& stream, const ProgressText& progress);

}  // namespace libraries
