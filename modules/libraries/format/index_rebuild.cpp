#include <unordered_map>

#include "core/strings/format.h"
#include "modules/libraries/format/circuit_record.h"
#include "modules/libraries/format/index_record.h"
#include "modules/libraries/format/type_record.h"

namespace libraries {
namespace {

struct FoundRecord {
    Tag tag;
    std::string name;
    int32_t start;
    int32_t end;
};

// The name of the part whose record goes on at the stream's position, if it parses.
std::optional<std::string> TryRecord(LibStream& stream, Tag tag) try {
    if (tag == Tag::Type || tag == Tag::DeletedType) return ReadTypeRecord(stream)->name;
    if (tag == Tag::Circuit || tag == Tag::DeletedCircuit) return SkipCircuitRecord(stream);
    return std::nullopt;
} catch (const LibFailure& failure) {
    if (failure.fileError != FileError::None) throw;
    return std::nullopt;
}

// Deleted records are found too, so that nothing inside them is taken for a record.
std::vector<FoundRecord> FindRecords(LibStream& stream, const ProgressText& progress) {
    std::vector<FoundRecord> records;
    for (int byte = stream.ReadByte(); byte != platform::File::kEnd; byte = stream.ReadByte()) {
        if (byte != '(') continue;
        const int32_t start = stream.Tell() - 1;
        const auto tag = static_cast<Tag>(stream.ReadByte());
        const auto name = TryRecord(stream, tag);
        stream.At(Location::RebuildIndex);
        if (!name) {
            stream.Seek(start + 1);
            continue;
        }
        records.push_back({tag, *name, start, stream.Tell()});
        if (tag == Tag::Type) progress(StrFormat("Reading type '%s'.", *name));
        if (tag == Tag::Circuit) {
            progress(StrFormat("Reading the circuit associated with type '%s'.", *name));
        }
    }
    return records;
}

// A circuit is always written directly before its type. Their names may differ after an interrupted
// renaming.
bool ArePair(const FoundRecord& first, const FoundRecord& second) {
    return first.tag == Tag::Circuit && second.tag == Tag::Type && first.end == second.start;
}

// An interrupted replacement leaves the old part live before the new one.
void KeepLatestOfEachName(std::vector<LibIndexEntry>& entries) {
    std::unordered_map<std::string, int32_t> latest;
    for (const LibIndexEntry& entry : entries) latest[entry.name] = entry.typeOffset;
    std::erase_if(entries, [&](const LibIndexEntry& entry) {
        return latest[entry.name] != entry.typeOffset;
    });
}

}  // namespace

RebuiltIndex RebuildIndex(LibStream& stream, const ProgressText& progress) {
    RebuiltIndex index{.endOfRecords = stream.Tell()};
    const std::vector<FoundRecord> records = FindRecords(stream, progress);

    progress("Trying to match internal circuits to type records.");
    for (size_t i = 0; i < records.size(); ++i) {
        const FoundRecord& record = records[i];
        if (record.tag == Tag::Type) {
            const bool paired = i > 0 && ArePair(records[i - 1], record);
            index.entries.push_back({record.name, record.start, paired ? records[i - 1].start : 0});
        }
        if (record.tag != Tag::Circuit) {
            // Never directly after a circuit without a type, which the next part would inherit.
            index.endOfRecords = record.end;
        } else if (i + 1 == records.size() || !ArePair(record, records[i + 1])) {
            progress("Circuit found with no associated type record.");
        }
    }
    KeepLatestOfEachName(index.entries);
    return index;
}

}  // namespace libraries
