// The devices, or the signals, that a report is about, in their present order.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "modules/clients/record.h"

namespace report {

class FormReader;

enum class ListKind { Devices, Signals };

// Takes $DEVICES or $SIGNALS.
std::optional<ListKind> TakeListWord(FormReader& form);

struct ReportItem {
    Record* object = nullptr;
    int group = 0;         // Items that are equal in every sort key share one.
    int sourceNumber = 0;  // Signals: which signal source has their name, from 1.
};
using ItemSpan = std::span<const ReportItem>;

class ItemList {
public:
    const std::vector<ReportItem>& Items() const { return items_; }
    void SetItems(std::vector<ReportItem> items);
    // Makes another record of a net stand for the one that is listed.
    void AddAlias(const Record& piece, const Record& listed) { listedOf_[&piece] = &listed; }

    // Null when the object is not, or no longer, in the list. Lasts until SetItems.
    const ReportItem* ItemOf(const Record* object) const;
    int GroupCount() const;

    bool built = false;
    bool sorted = false;
    bool combined = false;  // a group makes one line

private:
    std::vector<ReportItem> items_;
    std::unordered_map<const Record*, size_t> positions_;
    std::unordered_map<const Record*, const Record*> listedOf_;
};

}  // namespace report
