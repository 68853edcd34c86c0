/*
 * Sorts signal records into groups that are connected because they bear one name. Each record is
 * first reduced to its reach, which is the name and how far it carries, and PartitionByName then
 * unites the records that share a meeting place. NamesConnect answers the same question for two
 * records, but without regard to buses. Records of two buses never end in one group; the name that
 * would have joined them is reported instead.
 */
#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"

namespace drawing {
namespace {

// Disjoint sets of records, none of which may hold members of two buses.
class RecordSets {
public:
    explicit RecordSets(std::span<SignalRec* const> records) : parents_(records.size()) {
        std::iota(parents_.begin(), parents_.end(), size_t{0});
        for (const SignalRec* record : records) buses_.push_back(record->bus);
    }

    // The set's first record.
    size_t Root(size_t record) {
        while (parents_[record] != record) record = parents_[record] = parents_[parents_[record]];
        return record;
    }

    // The lower root stays the root, so a set's root is its first record. On false both sets are
    // unchanged.
    bool Unite(size_t a, size_t b) {
        const auto [first, second] = std::minmax({Root(a), Root(b)});
        if (buses_[first] && buses_[second] && buses_[first] != buses_[second]) return false;
        parents_[second] = first;
        // Only a root's bus is read, so the absorbed set's bus must move up.
        if (!buses_[first]) buses_[first] = buses_[second];
        return true;
    }

private:
    std::vector<size_t> parents_;
    std::vector<const SignalRec*> buses_;
};

// Records of one name are connected when they share one of these.
enum class Meeting { InBus, OnPage, ByConnector, Everywhere };

}  // namespace

NameReach NameReachOf(const SignalRec& signal) {
    NameReach reach{.name = SignalName(signal), .page = signal.page};
    // The name stays filled in, since PartitionByName still joins by it within one bus.
    if (reach.name.empty() || !HasFixedName(signal)) return reach;
    reach.fixed = true;
    reach.global = signal.flags.Has(SignalFlag::NamedByPin);
    reach.connector = HasPageConnector(signal, kRecordAlone);
    return reach;
}

bool NamesConnect(const NameReach& a, const NameReach& b) {
    return a.fixed && b.fixed && a.name == b.name &&
           (a.page == b.page || a.global || b.global || (a.connector && b.connector));
}

NameGroups PartitionByName(std::span<SignalRec* const> records) {
    NameGroups result;
    if (records.size() == 1) {
        result.groups.push_back({records.front()});
        return result;
    }

    std::vector<NameReach> reaches;
    for (const SignalRec* record : records) reaches.push_back(NameReachOf(*record));
    // The keys view the names held in `reaches`, which must not change from here on.
    std::map<std::tuple<std::string_view, Meeting, intptr_t>, size_t> firstAt;
    // Entered ahead of the main loop so that a plain record 0 already finds a global record 1.
    for (size_t i = 0; i < records.size(); ++i) {
        if (reaches[i].global) firstAt.try_emplace({reaches[i].name, Meeting::Everywhere, 0}, i);
    }

    RecordSets sets(records);
    for (size_t i = 0; i < records.size(); ++i) {
        const NameReach& reach = reaches[i];
        if (reach.name.empty()) continue;
        const auto meet = [&](Meeting meeting, intptr_t place) {
            const size_t first = firstAt.try_emplace({reach.name, meeting, place}, i).first->second;
            if (!sets.Unite(first, i)) result.refusedName = reach.name;
        };
        if (records[i]->bus) meet(Meeting::InBus, reinterpret_cast<intptr_t>(records[i]->bus));
        if (!reach.fixed) continue;
        meet(Meeting::OnPage, reach.page);
        if (reach.connector) meet(Meeting::ByConnector, 0);
        if (firstAt.contains({reach.name, Meeting::Everywhere, 0})) meet(Meeting::Everywhere, 0);
    }

    // A root comes before its set's other members, so its group exists when they ask: sets {0, 2}
    // and {1, 3} give groups in that order.
    std::vector<size_t> groupOfRoot(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (sets.Root(i) == i) {
            groupOfRoot[i] = result.groups.size();
            result.groups.emplace_back();
        }
        result.groups[groupOfRoot[sets.Root(i)]].push_back(records[i]);
    }
    return result;
}

}  // namespace drawing
