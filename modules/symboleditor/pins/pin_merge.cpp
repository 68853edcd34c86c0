/*
 * Starts from the new entries and then takes the old ones in order, looking each up by kind and
 * name. A match receives the old entry's data through PassOn; without one, the old entry itself is
 * inserted. Members are looked up within the bus that came before them, which `bus_` tracks, so
 * the order of the entries matters.
 */
#include "modules/symboleditor/pins/pin_merge.h"

#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

#include "modules/symboleditor/shapes/pin_shape.h"

namespace symboleditor {
namespace {

void PassOn(PinEntry& old, PinEntry& match) {
    if (old.HasShape()) {
        match.shape = old.shape;
        // The shape must refer to the new entry, as the merge lets go of the old one.
        match.shape->SetEntry(match);
    }
    match.isPort |= old.isPort;
    match.joinsByName |= old.joinsByName;
    match.pinType = old.pinType;
    if (match.number.empty()) match.number = old.number;
    if (match.attributes.empty()) match.attributes = std::move(old.attributes);
}

class Merger {
public:
    explicit Merger(PinChain fresh) {
        for (auto& entry : fresh) Insert(std::move(entry));
        // Otherwise an old member that precedes any old bus would fall into the last new bus.
        bus_ = nullptr;
    }

    // False if it had no match.
    bool Merge(std::shared_ptr<PinEntry> old) {
        const Names& names = NamesFor(old->kind);
        const auto found = names.find(old->name);
        // An entry can stand for only one shape.
        if (found == names.end() || (old->HasShape() && found->second->HasShape())) {
            Insert(std::move(old));
            return false;
        }
        PinEntry& match = *found->second;
        PassOn(*old, match);
        if (match.kind != PinKind::BusMember) {
            bus_ = match.kind == PinKind::Bus ? &buses_.at(&match) : nullptr;
        }
        return true;
    }

    PinChain Result() const { return {merged_.begin(), merged_.end()}; }

private:
    using Entries = std::list<std::shared_ptr<PinEntry>>;
    using Names = std::unordered_map<std::string, PinEntry*>;  // The first of each name.
    struct Bus {
        Entries::iterator last;
        Names members;
    };

    Names& NamesFor(PinKind kind) {
        if (kind == PinKind::BusMember) return bus_ ? bus_->members : looseMemberNames_;
        return kind == PinKind::Bus ? busNames_ : pinNames_;
    }

    void Insert(std::shared_ptr<PinEntry> entry) {
        const PinKind kind = entry->kind;
        if (kind == PinKind::Gap) return;
        NamesFor(kind).try_emplace(entry->name, entry.get());
        if (kind == PinKind::BusMember && bus_) {
            // With D, D0, D1, CLK in the list, an unmatched D2 goes between D1 and CLK, and `last`
            // moves on to it.
            bus_->last = merged_.insert(std::next(bus_->last), std::move(entry));
            return;
        }
        const auto place = merged_.insert(merged_.end(), std::move(entry));
        bus_ = kind == PinKind::Bus ? &(buses_[place->get()] = {place, {}}) : nullptr;
    }

    Entries merged_;
    Names pinNames_;
    Names busNames_;
    Names looseMemberNames_;
    // Keyed by entry, as two buses may share a name. `bus_` can point into the map because its
    // elements don't move when it grows.
    std::unordered_map<const PinEntry*, Bus> buses_;
    Bus* bus_ = nullptr;  // Where a member that came next would belong.
};

}  // namespace

MergedPins MergePinChains(PinChain old, PinChain fresh) {
    // A gap would be looked up among the pins and, unmatched, make the result incomplete.
    RemoveGaps(old);
    Merger merger(std::move(fresh));
    bool complete = true;
    // There is no short circuit here: after a miss, the remaining entries must still be merged.
    for (auto& entry : old) complete &= merger.Merge(std::move(entry));
    return {merger.Result(), complete};
}

}  // namespace symboleditor
