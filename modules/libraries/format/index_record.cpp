/*
 * Turns the list of library entries into the index record and back. EncodeIndex nests one record
 * per entry, and ReadIndex takes them one by one until the parenthesis that closes the index.
 */
#include "modules/libraries/format/index_record.h"

#include "modules/clients/design_codes.h"
#include "modules/libraries/format/fields.h"

namespace libraries {
namespace {

LibIndexEntry ReadEntry(LibStream& stream) {
    LibIndexEntry entry;
    // Fields may come in any order, and a missing one keeps its default. An empty name is not
    // written at all, so it comes back this way.
    while (const auto tag = stream.NextField()) {
        switch (*tag) {
            case Tag::String: entry.name = stream.StringField(kMaxTypeNameLength); break;
            case Tag::TypePosition: entry.typeOffset = stream.NumberField(); break;
            case Tag::CircuitPosition: entry.circuitOffset = stream.NumberField(); break;
            default: stream.Fail(LibError::Parsing);
        }
    }
    return entry;
}

}  // namespace

std::string EncodeIndex(std::span<const LibIndexEntry> entries) {
    std::string bytes;
    for (const LibIndexEntry& entry : entries) {
        // The circuit position is written even when it is 0, as eight digits, so its place in the
        // entry exists for every part.
        bytes +=
            Nested(Tag::IndexEntry, StringField(Tag::String, entry.name, kMaxTypeNameLength) +
                                        LongField(Tag::TypePosition, entry.typeOffset) +
                                        PositionField(Tag::CircuitPosition, entry.circuitOffset));
    }
    return Nested(Tag::Index, bytes);
}

std::vector<LibIndexEntry> ReadIndex(LibStream& stream) {
    stream.At(Location::ReadIndex);
    std::vector<LibIndexEntry> entries;
    while (const auto tag = stream.NextField()) {
        if (*tag != Tag::IndexEntry) stream.Fail(LibError::Parsing);
        entries.push_back(ReadEntry(stream));
    }
    return entries;
}

}  // namespace libraries
