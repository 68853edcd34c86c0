// A part's circuit record: the design of a sub-circuit, or the data block of any other part.
#pragma once

#include <string>

#include "modules/clients/type_records.h"
#include "modules/libraries/format/lib_stream.h"

namespace libraries {

inline bool HasCircuitData(const DevTypeRec& type) { return type.internalFile || type.dataBlock; }

// Where the stream stands.
void WriteCircuitRecord(LibStream& stream, DevTypeRec& type);

// Both read what follows the record's tag. Skipping gives the part's name.
void ReadCircuitRecord(LibStream& stream, DevTypeRec& type);
std::string SkipCircuitRecord(LibStream& stream);

}  // namespace libraries
