#include "modules/libraries/store/part_index.h"

#include <algorithm>

#include "core/strings/ascii.h"
#include "core/strings/bounded_string.h"
#include "core/strings/number_order.h"

namespace libraries {
namespace {

bool NameComesFirst(const LibIndexEntry& a, const LibIndexEntry& b) {
    const auto order = CompareWithNumbers(a.name, b.name);
    return order != 0 ? order < 0 : STRCOMPARE(a.name, b.name) < 0;
}

}  // namespace

const LibIndexEntry* PartIndex::Find(PartNumber number) const {
    const auto found = positionOfNumber_.find(number);
    return found == positionOfNumber_.end() ? nullptr : &entries_[found->second];
}

const LibIndexEntry* PartIndex::Find(std::string_view name) const {
    if (const auto exact = positionOfName_.find(std::string(name));
        exact != positionOfName_.end()) {
        return &entries_[exact->second];
    }
    const auto folded = positionOfFoldedName_.find(AsciiLower(name));
    return folded == positionOfFoldedName_.end() ? nullptr : &entries_[folded->second];
}

bool PartIndex::IsNameTaken(std::string_view name, PartNumber except) const {
    return std::ranges::any_of(entries_, [&](const LibIndexEntry& entry) {
        return entry.number != except && EqualIgnoringCase(entry.name, name);
    });
}

std::optional<std::pair<const LibIndexEntry*, const LibIndexEntry*>> PartIndex::FirstNamesakes()
    const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const size_t first = positionOfFoldedName_.at(AsciiLower(entries_[i].name));
        if (first != i) return std::pair{&entries_[first], &entries_[i]};
    }
    return std::nullopt;
}

const LibIndexEntry* PartIndex::After(const LibIndexEntry& entry) const {
    return &entry == &entries_.back() ? nullptr : &entry + 1;
}

PartNumber PartIndex::Append(LibIndexEntry entry) {
    entry.number = ++highestNumber_;
    positionOfNumber_.emplace(entry.number, entries_.size());
    positionOfName_.emplace(entry.name, entries_.size());
    positionOfFoldedName_.emplace(AsciiLower(entry.name), entries_.size());
    entries_.push_back(std::move(entry));
    return highestNumber_;
}

void PartIndex::Update(const LibIndexEntry& entry) {
    LibIndexEntry& kept = entries_[positionOfNumber_.at(entry.number)];
    const bool renamed = kept.name != entry.name;
    kept = entry;
    if (renamed) RebuildLookups();
}

void PartIndex::Remove(PartNumber number) {
    std::erase_if(entries_, [&](const LibIndexEntry& entry) { return entry.number == number; });
    RebuildLookups();
}

void PartIndex::Move(const PartNumbers& parts, Direction direction) {
    if (direction == Direction::Down) std::ranges::reverse(entries_);
    for (size_t i = 1; i < entries_.size(); ++i) {
        if (parts.contains(entries_[i].number) && !parts.contains(entries_[i - 1].number)) {
            std::swap(entries_[i - 1], entries_[i]);
        }
    }
    if (direction == Direction::Down) std::ranges::reverse(entries_);
    RebuildLookups();
}

void PartIndex::Sort(Direction direction) {
    std::ranges::stable_sort(entries_, NameComesFirst);
    if (direction == Direction::Down) std::ranges::reverse(entries_);
    RebuildLookups();
}

void PartIndex::RebuildLookups() {
    positionOfNumber_.clear();
    positionOfName_.clear();
    positionOfFoldedName_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        positionOfNumber_.emplace(entries_[i].number, i);
        positionOfName_.emplace(entries_[i].name, i);
        positionOfFoldedName_.emplace(AsciiLower(entries_[i].name), i);
    }
}

}  // namespace libraries
