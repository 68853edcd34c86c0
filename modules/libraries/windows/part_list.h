// Which parts of a library a list shows, and which of them are selected. It knows parts by number,
// so it is never wrong about an entry that has gone.
#pragma once

#include "modules/libraries/store/lib_record.h"

namespace libraries {

class PartList {
public:
    // Lists every part, with none selected.
    void ShowLibrary(LibRecord* library);
    LibRecord* Library() const { return library_; }

    // Lists the parts that have the text within their first 16 characters, in any letter case.
    void SetFilter(std::string_view text);
    // After the library's parts have changed.
    void Refresh();
    // The same, and gives the new row of the part that was at `row`, or else of the first part
    // after it that is still listed; RowCount() when there is none.
    int Refresh(int row);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Null when there is no such row.
    const LibIndexEntry* EntryAt(int row) const;

    bool IsSelected(int row) const { return selected_.contains(rows_[row]); }
    const PartNumbers& Selection() const { return selected_; }
    std::vector<PartNumber> SelectionInOrder() const;
    // The first selected part, else the one that the filter names in full or has left alone.
    const LibIndexEntry* Current() const;

    void ClearSelection() { selected_.clear(); }
    void SelectOnly(int row) { selected_ = {rows_[row]}; }
    void Toggle(int row);
    // Selects up to the nearer selected row; a row that is selected is let go with all after it.
    void Extend(int row);

private:
    LibRecord* library_ = nullptr;
    std::string typed_;
    std::string filter_;  // typed_ in lower case
    bool filtered_ = false;
    std::vector<PartNumber> rows_;
    PartNumbers selected_;
};

}  // namespace libraries
