/*
 * Builds the list of timing rows and keeps its order, groups and selection. The list runs from the
 * bottom row to the top one, so begin() is the lowest place and appending puts a row on top; a
 * group's members run towards the most significant in the same way. The list or group that holds
 * an entry owns it, and AppendDispSig sets the parent to match. Row numbers and heights are stale
 * after a change until NumberRows runs, and PlaceFor uses the numbers to bring a net back to its
 * old place.
 */
#include "modules/timing/rows/display_list.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/strings/names.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/record_ranges.h"
#include "modules/timing/module/alerts.h"
#include "modules/timing/rows/binding.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

using Entry = std::unique_ptr<TDISPSIG>;

bool IsSelected(const Entry& entry) { return entry->selected; }

bool IsNetSelected(const SignalRec& signal) {
    for (const SignalRec& piece : GroupOf(signal)) {
        if (piece.flags.Has(SignalFlag::Selected)) return true;
    }
    return false;
}

bool Qualifies(const SignalRec& signal, AddWhich which) {
    if (which == AddWhich::VisiblyNamed) {
        return SxmAttrGetObjVisByNum(signal, kFieldName).value_or(false);
    }
    // A selected bus brings its members.
    const SignalRec* bus = signal.groupHead->bus;
    return IsNetSelected(signal) && !(bus && IsNetSelected(*bus));
}

bool IsConstant(SignalRec& signal) {
    const std::string_view name = SxmInfo(&signal, info::kName);
    return name == "0" || name == "1";
}

// A member that already has an entry elsewhere keeps it, so the group can end up with fewer
// members than the bus, or with none, which the caller has to check.
void AddBusMembers(TDISPSIG& group) {
    for (SignalRec& member : MembersOf(*group.signal)) {
        if (FindDispSig(member) || SxmInfo(&member, info::kName).empty()) continue;
        TDISPSIG& entry = AppendDispSig(&group, NewDispSig(group.owner, *member.groupHead));
        entry.SetName(entry.sigName);
    }
    std::stable_sort(group.members.begin(), group.members.end(),
                     [](const Entry& a, const Entry& b) {
                         return STRCOMPARENAME(a->name, b->name, LetterCase::Ignore) < 0;
                     });
}

// Searching upwards, the net goes just below the first row with a smaller number. With rows
// numbered 3, 2, 1 from begin(), a net that was number 2 goes in before row 1, and so above the
// present row 2. If no row has a smaller number, it goes on top.
DispSigList::iterator PlaceFor(DispSigList& rows, const SignalRec& net) {
    if (net.displayPosition <= 0) return rows.begin();
    // The row that has taken its number came up from below it.
    return std::find_if(rows.begin(), rows.end(), [&](const Entry& row) {
        return row->signal && row->signal->displayPosition < net.displayPosition;
    });
}

// The selected rows come to lie at that place of the list; all others keep their order.
void GatherSelectedAt(DispSigList& rows, DispSigList::iterator place) {
    // With a, S, b before the place and c, T, d from it on, the two calls give a, b, S and T, c,
    // d.
    std::stable_partition(rows.begin(), place, std::not_fn(IsSelected));
    std::stable_partition(place, rows.end(), IsSelected);
}

std::string NameForGroup(const std::vector<TDISPSIG*>& parts) {
    std::string name;
    for (const TDISPSIG* part : parts) {
        if (part->isGroup && name.size() + part->name.size() <= kMaxRowName) name = part->name;
    }
    if (name.empty()) {
        const NameParts first = STRSPLITNAME(parts.front()->name);
        name = first.prefix + first.suffix;
    }
    return name.empty() ? LoadTimingString(res::kDefaultGroupName) : name;
}

// Sorting by this puts the highest bit last, which is the most significant place, and names
// without digits beyond it.
int BitNumberOf(const Entry& entry) {
    const NameParts parts = STRSPLITNAME(entry->name);
    return parts.digits > 0 ? parts.number : INT16_MAX;
}

}  // namespace

Entry NewDispSig(TTIMINGREC& record, SignalRec& net) {
    auto entry = std::make_unique<TDISPSIG>(record, *net.circuit);
    BindDispSig(*entry, net);
    entry->SetName(DisplayName(record, net));
    entry->isGroup = net.IsBus();
    return entry;
}

Entry NewGroup(TTIMINGREC& record, std::string_view name) {
    auto group = std::make_unique<TDISPSIG>(record, record.design);
    group->SetName(name);
    group->isGroup = true;
    return group;
}

TDISPSIG& AppendDispSig(TDISPSIG* group, Entry entry) {
    DispSigList& list = group ? group->members : entry->owner.rows;
    entry->parent = group;
    return *list.emplace_back(std::move(entry));
}

TDISPSIG* AddOneSigToTiming(TTIMINGREC& record, SignalRec& signal, AddWhich which) {
    // Of several signals in one net the first adds the row, and FindDispSig then turns the others
    // away.
    if (FindDispSig(signal) || !Qualifies(signal, which) || IsConstant(signal)) return nullptr;
    SignalRec& net = *signal.groupHead;
    Entry row = NewDispSig(record, net);
    if (row->isGroup) {
        AddBusMembers(*row);
        if (row->members.empty()) return nullptr;
    }
    row->selected = true;
    return record.rows.insert(PlaceFor(record.rows, net), std::move(row))->get();
}

void AddSelectedSignals(TTIMINGREC& record, CircuitRec& circuit, AddWhich which) {
    if (!SxmInfo(&circuit, info::kIsOpen)) return TimingError(ErrorCode::NoPageOpen);
    for (SignalRec& signal : SignalsOf(circuit)) AddOneSigToTiming(record, signal, which);
}

bool RemoveCircuitDispSigs(TTIMINGREC& record, const CircuitRec& circuit) {
    const auto belongs = [&](const Entry& entry) {
        return entry->circuit == &circuit || (entry->signal && entry->signal->circuit == &circuit);
    };
    // Members go first, so that a group losing its last one is caught by the second pass.
    size_t removed = 0;
    for (const Entry& row : record.rows) removed += std::erase_if(row->members, belongs);
    const bool lostMembers = removed > 0;
    removed += std::erase_if(record.rows, [&](const Entry& row) {
        return belongs(row) || (lostMembers && row->isGroup && row->members.empty());
    });
    return removed > 0;
}

void RemoveSelectedDispSigs(TTIMINGREC& record) { std::erase_if(record.rows, IsSelected); }

void MoveSelectedDispSigs(TTIMINGREC& record, MoveTo where) {
    DispSigList& rows = record.rows;
    switch (where) {
        case MoveTo::Top: return GatherSelectedAt(rows, rows.end());
        case MoveTo::Bottom: return GatherSelectedAt(rows, rows.begin());
        case MoveTo::Together:
            // base() points just past the uppermost selected row, so the others rise to lie
            // beneath it. With none selected it is begin(), and nothing moves.
            return GatherSelectedAt(rows,
                                    std::find_if(rows.rbegin(), rows.rend(), IsSelected).base());
    }
}

void DropSelectedDispSigs(TTIMINGREC& record, int y) {
    const auto isAbove = [&](const Entry& row) {
        return record.Baseline(*row) + kBandDrop - kLineSpace / 2 <= y;
    };
    GatherSelectedAt(record.rows, std::find_if(record.rows.begin(), record.rows.end(), isAbove));
}

void GroupSelected(TTIMINGREC& record) {
    const std::vector<TDISPSIG*> parts = SelectedRows(record);
    if (parts.empty() || (parts.size() == 1 && parts.front()->isGroup)) return;
    // Ungrouping destroys the selected groups that parts points to, so the name is taken before.
    Entry group = NewGroup(record, NameForGroup(parts));
    UngroupSelected(record);

    DispSigList& rows = record.rows;
    // An index survives the erasure below, since nothing before the lowest selected row is
    // removed: a, S, b, T becomes a, b, and the group goes in at 1.
    const auto place = std::find_if(rows.begin(), rows.end(), IsSelected) - rows.begin();
    group->startTime = 0;
    for (Entry& row : rows) {
        if (!std::exchange(row->selected, false)) continue;
        group->startTime = std::max(group->startTime, row->startTime);
        AppendDispSig(group.get(), std::move(row));
    }
    if (group->members.empty()) return;
    // Moved-out slots are null, and later walks over the rows would dereference them.
    std::erase(rows, nullptr);
    std::stable_sort(
        group->members.begin(), group->members.end(),
        [](const Entry& a, const Entry& b) { return BitNumberOf(a) < BitNumberOf(b); });
    group->selected = true;
    rows.insert(rows.begin() + place, std::move(group));
}

void UngroupSelected(TTIMINGREC& record) {
    // The old list is detached first, because AppendDispSig fills record.rows during the walk.
    // Members take their group's place, and the emptied group is destroyed with the old list.
    for (Entry& row : std::exchange(record.rows, {})) {
        if (!row->selected || !row->isGroup) {
            AppendDispSig(nullptr, std::move(row));
            continue;
        }
        for (Entry& member : row->members)
            AppendDispSig(nullptr, std::move(member)).selected = true;
    }
}

void NumberRows(TTIMINGREC& record) {
    int number = static_cast<int>(record.rows.size());
    // Of three rows, the first gets number 3 and the greatest yPos, the last number 1 and
    // kScaleSpace.
    for (const Entry& row : record.rows) {
        row->yPos = kScaleSpace + (number - 1) * kLineSpace;
        if (row->signal) {
            row->signal->displayPosition = static_cast<int16_t>(std::min<int>(number, INT16_MAX));
        }
        --number;
    }
}

}  // namespace timing
