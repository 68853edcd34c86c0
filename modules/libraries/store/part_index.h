// The live parts of an open library, in index order, found by name or number without a scan.
// Pointers to entries last until the next change.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "modules/libraries/format/index_record.h"

namespace libraries {

using PartNumber = uint16_t;
using PartNumbers = std::unordered_set<PartNumber>;

class PartIndex {
public:
    std::span<const LibIndexEntry> Entries() const { return entries_; }
    const LibIndexEntry* Find(PartNumber number) const;
    // Letter case does not count, as wherever the program compares names. Of several names that
    // differ only in case, the one spelled exactly so, else the first.
    const LibIndexEntry* Find(std::string_view name) const;
    // Whether a part other than the one of that number has the name, in any case.
    bool IsNameTaken(std::string_view name, PartNumber except = 0) const;
    // The first two parts whose names differ only in case. No change makes such a pair, but a file
    // may come with one.
    std::optional<std::pair<const LibIndexEntry*, const LibIndexEntry*>> FirstNamesakes() const;
    const LibIndexEntry* After(const LibIndexEntry& entry) const;

    // Numbers are never given twice, so they can run out.
    bool IsFull() const { return highestNumber_ == UINT16_MAX; }
    PartNumber Append(LibIndexEntry entry);
    // In place of the entry that has its number.
    void Update(const LibIndexEntry& entry);
    void Remove(PartNumber number);

    enum class Direction { Up, Down };
    // Each run of the given parts changes places with the part before or after it.
    void Move(const PartNumbers& parts, Direction direction);
    // By name, with runs of digits compared as numbers.
    void Sort(Direction direction);

private:
    void RebuildLookups();

    std::vector<LibIndexEntry> entries_;
    std::unordered_map<PartNumber, size_t> positionOfNumber_;
    std::unordered_map<std::string, size_t> positionOfName_;
    std::unordered_map<std::string, size_t> positionOfFoldedName_;
    PartNumber highestNumber_ = 0;
};

}  // namespace libraries
