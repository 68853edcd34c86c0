/*
 * Keeps the rows of a part list as part numbers, rebuilt from the library's entries by Refresh,
 * with a filter and a selection on top. After a Refresh the selection holds listed parts only.
 * Changing the library or the filter clears the selection, while a plain Refresh keeps what is
 * still listed. Methods that take a row expect a valid one, except EntryAt and Refresh, which
 * check or clamp it.
 */
#include "modules/libraries/windows/part_list.h"

#include <algorithm>
#include <unordered_map>

#include "core/strings/ascii.h"

namespace libraries {

void PartList::ShowLibrary(LibRecord* library) {
    library_ = library;
    SetFilter({});
    // SetFilter has just set this flag. Left on, it would make Current() offer the sole part of a
    // one-part library though nothing was typed.
    filtered_ = false;
}

void PartList::SetFilter(std::string_view text) {
    typed_ = text.substr(0, kMaxTypeNameLength);
    filter_ = AsciiLower(typed_);
    filtered_ = true;
    ClearSelection();
    Refresh();
}

void PartList::Refresh() {
    rows_.clear();
    PartNumbers stillSelected;
    if (library_) {
        for (const LibIndexEntry& entry : library_->Parts().Entries()) {
            // The whole name, so that a name typed in full finds its part.
            const std::string searched = AsciiLower(entry.name.substr(0, kMaxTypeNameLength));
            // An empty filter is found in any name, so it lists every part.
            if (searched.find(filter_) == std::string::npos) continue;
            rows_.push_back(entry.number);
            if (selected_.contains(entry.number)) stillSelected.insert(entry.number);
        }
    }
    selected_ = std::move(stillSelected);
}

int PartList::Refresh(int row) {
    // With parts 5, 8, 9 and row 1, this remembers 8 and 9. If 8 has gone, the new rows are 5, 9
    // and the result is row 1, where 9 now stands.
    const std::vector<PartNumber> before(rows_.begin() + std::clamp(row, 0, RowCount()),
                                         rows_.end());
    Refresh();
    std::unordered_map<PartNumber, int> rowOf;
    for (int now = 0; now < RowCount(); ++now) rowOf.emplace(rows_[now], now);
    for (const PartNumber part : before) {
        if (const auto found = rowOf.find(part); found != rowOf.end()) return found->second;
    }
    return RowCount();
}

const LibIndexEntry* PartList::EntryAt(int row) const {
    // Rows exist only while a library is set, so the range check also guards library_.
    return row >= 0 && row < RowCount() ? library_->Parts().Find(rows_[row]) : nullptr;
}

std::vector<PartNumber> PartList::SelectionInOrder() const {
    // Filtering a copy of the rows gives list order, and the result stays valid when the selection
    // later changes.
    std::vector<PartNumber> parts = rows_;
    std::erase_if(parts, [&](PartNumber part) { return !selected_.contains(part); });
    return parts;
}

const LibIndexEntry* PartList::Current() const {
    for (int row = 0; row < RowCount(); ++row) {
        if (IsSelected(row)) return EntryAt(row);
    }
    if (!filtered_) return nullptr;
    // A name typed in full counts even when it is part of others, as AND-2 is of NAND-2. It is
    // found as every name is, so it is always listed.
    if (const LibIndexEntry* named = library_ ? library_->Parts().Find(typed_) : nullptr)
        return named;
    return RowCount() == 1 ? EntryAt(0) : nullptr;
}

void PartList::Toggle(int row) {
    if (selected_.erase(rows_[row]) == 0) selected_.insert(rows_[row]);
}

void PartList::Extend(int row) {
    if (IsSelected(row)) {
        for (int later = row; later < RowCount(); ++later) selected_.erase(rows_[later]);
        return;
    }
    // With rows 2 and 9 selected, a click on 4 selects 2 to 4, and one on 7 selects 7 to 9. At
    // equal distances the lower row wins. With nothing selected, only the clicked row is taken.
    int above = row;
    int below = row;
    while (above >= 0 && !IsSelected(above)) --above;
    while (below < RowCount() && !IsSelected(below)) ++below;
    const bool noneBelow = below == RowCount();
    const bool upwards = above >= 0 && (noneBelow || row - above < below - row);
    const int first = upwards ? above : row;
    const int last = upwards || noneBelow ? row : below;
    selected_.insert(rows_.begin() + first, rows_.begin() + last + 1);
}

}  // namespace libraries
