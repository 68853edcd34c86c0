/*
 * Keeps the listed items beside an index from object to position, so that ItemOf finds an item
 * without walking the list.
 */
#include "modules/report/lists/item_list.h"

#include "modules/report/form/form_reader.h"

namespace report {

std::optional<ListKind> TakeListWord(FormReader& form) {
    if (form.Take("$DEVICES")) return ListKind::Devices;
    if (form.Take("$SIGNALS")) return ListKind::Signals;
    return std::nullopt;
}

void ItemList::SetItems(std::vector<ReportItem> items) {
    items_ = std::move(items);
    positions_.clear();
    for (size_t i = 0; i < items_.size(); ++i) positions_.emplace(items_[i].object, i);
}

const ReportItem* ItemList::ItemOf(const Record* object) const {
    const auto alias = listedOf_.find(object);
    // Aliases outlive SetItems, so a piece may lead to a record that has since left the list; the
    // position lookup then gives null.
    const auto found = positions_.find(alias == listedOf_.end() ? object : alias->second);
    return found == positions_.end() ? nullptr : &items_[found->second];
}

int ItemList::GroupCount() const {
    int count = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        // Counts changes between neighbours, so the items of a group must stand together: groups
        // 0, 0, 1 give 2.
        if (i == 0 || items_[i].group != items_[i - 1].group) ++count;
    }
    return count;
}

}  // namespace report
