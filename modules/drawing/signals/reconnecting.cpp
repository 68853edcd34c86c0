#include "modules/drawing/signals/reconnecting.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/signals/box_index.h"
#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/segment_index.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/signals/signal_tracker.h"
#include "modules/drawing/undo/undo.h"

namespace drawing {
namespace {

using enum Reconnect::Kind;

LRCT Spot(LPNT point) { return LRCT::Spanning(point, point); }

// A pin's end on the body connects nothing, except that a bus runs on from a breakout's spine.
bool IsBodyEnd(const SegmentNode& entry, LPNT end) {
    const auto* pin = entry.as<PinRec>();
    return pin && pin->BodyEnd() == end &&
           !(pin->index == 1 && FunctionCodeOf(pin) == Function::Breakout);
}

// The segments of a page that lie among the loose ends of a list, in the order of a hit test.
class SegmentsAmongEnds {
public:
    SegmentsAmongEnds(CircuitRec& circuit, int page, const ReconnectList& list, bool skipMoving)
        : skipMoving_(skipMoving), entries_(Gather(circuit, page, list)), boxes_(entries_.size()) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            boxes_.Insert(static_cast<int>(i), SegmentRect(*entries_[i].second));
        }
    }

    // Calls `found` with each other signal of the same kind under the end, until it returns false.
    template <typename Found>
    void Under(const Reconnect& end, Found found) {
        for (const int number : boxes_.Near(Spot(end.end).Grown(kHitTolerance))) {
            const auto [signal, entry] = entries_[static_cast<size_t>(number)];
            if (signal != end.signal && IsNearSegment(*entry, end.end) &&
                signal->IsBus() == end.signal->IsBus() && !found(*signal)) {
                return;
            }
        }
    }

private:
    using Entries = std::vector<std::pair<SignalRec*, const SegmentNode*>>;

    Entries Gather(CircuitRec& circuit, int page, const ReconnectList& list) const {
        LRCT area;
        for (const Reconnect& record : list) {
            if (record.kind == LooseEnd)
                area = UTLRECTUNION(area, Spot(record.end).Grown(kGridStep));
        }
        Entries entries;
        if (area.IsEmpty()) return entries;
        const auto addGroup = [&](const SignalRec& head) {
            for (SignalRec& signal : GroupOf(head)) {
                if (skipMoving_ && signal.flags.Has(SignalFlag::Moving)) continue;
                if (!SignalIntersectsRect(circuit, page, signal, area, true)) continue;
                for (const SegmentNode& entry : SegmentsOf(signal)) {
                    if (skipMoving_ && entry.segFlags.Has(SegmentFlag::Moving)) continue;
                    entries.emplace_back(&signal, &entry);
                }
            }
        };
        if (const auto* current = As<SignalRec>(circuit.lastSelected)) addGroup(*current);
        ForNetsNear(circuit, area, addGroup);
        return entries;
    }

    bool skipMoving_;
    Entries entries_;
    BoxIndex boxes_;
};

// The records with a fixed name. Of those that reach equally far only the first two are kept, where
// the others are sure to join one of them.
class NameIndex {
public:
    NameIndex(CircuitRec& circuit, const ReconnectList& list) {
        std::unordered_set<const SignalRec*> seeking;
        for (const Reconnect& record : list) {
            if (record.kind != ByName) continue;
            seeking.insert(record.signal);
            names_.try_emplace(SignalName(*record.signal));
        }
        if (names_.empty()) return;

        std::map<std::tuple<const void*, const void*, const void*, int, bool, bool, bool>, int>
            alike;
        for (SignalRec& signal : SignalsOf(circuit)) {
            const auto named = names_.find(SignalName(signal));
            if (named == names_.end() || signal.flags.Has(SignalFlag::Hidden)) continue;
            NameReach reach = NameReachOf(signal);
            const SignalRec* group = seeking.contains(&signal) ? nullptr : signal.groupHead;
            const std::tuple key(&named->second, group, signal.bus, reach.page, reach.global,
                                 reach.connector, signal.IsBus());
            if (reach.fixed && ++alike[key] <= 2) named->second.Add(signal, std::move(reach));
        }
    }

    // In the order of the circuit's list.
    std::vector<SignalRec*> Reached(const SignalRec& signal) const {
        const NameReach own = NameReachOf(signal);
        const Namesakes& namesakes = names_.at(own.name);
        std::vector<size_t> near;
        if (own.global) {
            near.resize(namesakes.all.size());
            std::iota(near.begin(), near.end(), size_t{0});
        } else {
            // Namesakes on other pages that neither reaches across are never looked at.
            if (const auto page = namesakes.onPage.find(own.page); page != namesakes.onPage.end()) {
                near = page->second;
            }
            near.insert(near.end(), namesakes.global.begin(), namesakes.global.end());
            if (own.connector) {
                near.insert(near.end(), namesakes.connector.begin(), namesakes.connector.end());
            }
            std::sort(near.begin(), near.end());
            near.erase(std::unique(near.begin(), near.end()), near.end());
        }
        std::vector<SignalRec*> reached;
        for (const size_t i : near) {
            const auto& [other, reach] = namesakes.all[i];
            if (other->groupHead != signal.groupHead && other->IsBus() == signal.IsBus() &&
                NamesConnect(own, reach)) {
                reached.push_back(other);
            }
        }
        return reached;
    }

private:
    struct Namesakes {
        void Add(SignalRec& signal, NameReach reach) {
            const size_t i = all.size();
            onPage[reach.page].push_back(i);
            if (reach.global) global.push_back(i);
            if (reach.connector) connector.push_back(i);
            all.emplace_back(&signal, std::move(reach));
        }

        std::vector<std::pair<SignalRec*, NameReach>> all;
        // Of the above.
        std::unordered_map<int, std::vector<size_t>> onPage;
        std::vector<size_t> global;
        std::vector<size_t> connector;
    };

    std::unordered_map<std::string, Namesakes> names_;
};

void FindTargetsByName(CircuitRec& circuit, ReconnectList& list) {
    const NameIndex names(circuit, list);
    ReconnectList result;
    result.reserve(list.size());
    for (const Reconnect& record : list) {
        if (record.kind != ByName) {
            result.push_back(record);
            continue;
        }
        const std::vector<SignalRec*> targets = names.Reached(*record.signal);
        for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
            result.push_back({ByName, record.signal, *target, {}});
        }
    }
    list = std::move(result);
}

struct PendingJoin {
    Reconnect::Kind kind;
    SignalTracker::Handle signal;
    SignalTracker::Handle target;
};

// Buses go first: their members can be joined only within one bus. Names go last; where members of
// two buses bear one name, the older bus gets the other namesakes, whatever the order of the list,
// so that Undo and Redo come to the same result as the edit did.
std::tuple<bool, bool, int32_t> JoinRank(const Reconnect& record) {
    const SignalRec* bus = record.target->bus ? record.target->bus : record.signal->bus;
    const bool byName = record.kind == ByName;
    return {!record.signal->IsBus(), byName, byName && bus ? bus->token : INT32_MAX};
}

// By rank, and within a rank from the back of the list.
std::vector<PendingJoin> PendingJoins(ReconnectList list, SignalTracker& tracker) {
    std::erase_if(list, [](const Reconnect& record) { return !record.target; });
    std::reverse(list.begin(), list.end());
    const auto earlier = [](const Reconnect& a, const Reconnect& b) {
        return JoinRank(a) < JoinRank(b);
    };
    if (!std::is_sorted(list.begin(), list.end(), earlier)) {
        std::stable_sort(list.begin(), list.end(), earlier);
    }
    std::vector<PendingJoin> joins;
    joins.reserve(list.size());
    for (const Reconnect& record : list) {
        joins.push_back(
            {record.kind, tracker.Track(*record.signal), tracker.Track(*record.target)});
    }
    return joins;
}

// Joins many stubs to one large net without working over that net each time.
class PlainJoiner {
public:
    bool TryJoin(CircuitRec& circuit, const PendingJoin& join, SignalTracker& tracker) {
        SignalTracker::Handle kept = join.target;
        SignalTracker::Handle piece = join.signal;
        if (tracker[kept] == tracker[piece]) return false;
        if (join.kind == GivenTarget && !IsPlainPiece(*tracker[piece])) std::swap(kept, piece);
        if (tracker[kept]->IsBus() || !IsPlainPiece(*tracker[piece])) return false;

        SegmentNode* const added = tracker[piece]->segments;
        SegmentNode*& lateEntry = lateEntries_[kept];
        AbsorbPlainPiece(circuit, *tracker[kept], *tracker[piece], lateEntry);
        if (added) lateEntry = added;
        return true;
    }

private:
    // An entry stays with its signal through later joins, since nothing is rebuilt until the end.
    std::unordered_map<SignalTracker::Handle, SegmentNode*> lateEntries_;
};

// Joins many namesakes, such as the stubs of power connectors, to their group.
class NamesakeJoiner {
public:
    bool TryJoin(CircuitRec& circuit, SignalRec& target, SignalRec& signal) {
        if (!IsLoneDrawnSignal(signal) || target.IsAloneInGroup()) return false;
        // A join with another record would make that record the head, and a page connector
        // lists the others of its group in their order; such joins take the full way.
        const bool connector = HasPageConnector(signal, kRecordAlone);
        if (connector && !target.IsGroupHead()) return false;
        // As a full join does, the signal goes to the end of the head's group.
        AddToGroup(circuit, target.IsGroupHead() ? LastOfGroup(target) : target, signal);
        if (target.IsGroupHead()) lastOf_[&target] = lasts_.Track(signal);
        grown_.Track(target);
        if (connector) crossing_.push_back(crossers_.Track(target));
        return true;
    }

    void Finish(CircuitRec& circuit) {
        std::unordered_set<const SignalRec*> settled;
        for (const SignalRec* signal : grown_.Survivors()) {
            if (settled.insert(signal->groupHead).second) SettleGroup(circuit, *signal->groupHead);
        }
        // A page connector may reach groups on other pages that only a full join looks for; each
        // group looks for them once, after all its connectors have come.
        std::unordered_set<const SignalRec*> searched;
        for (const SignalTracker::Handle handle : crossing_) {
            SignalRec* signal = crossers_[handle];
            if (signal && searched.insert(signal->groupHead).second) {
                JoinAcrossPages(circuit, *signal->groupHead);
            }
        }
    }

private:
    SignalRec& LastOfGroup(SignalRec& head) {
        const auto known = lastOf_.find(&head);
        SignalRec* last = known == lastOf_.end() ? nullptr : lasts_[known->second];
        if (last && last->groupHead == &head && !last->groupNext) return *last;
        last = &head;
        while (last->groupNext) last = last->groupNext;
        return *last;
    }

    // Of the heads that grew; checked before use, since other joins may change the groups.
    std::unordered_map<const SignalRec*, SignalTracker::Handle> lastOf_;
    SignalTracker lasts_;
    SignalTracker grown_;
    SignalTracker crossers_;
    std::vector<SignalTracker::Handle> crossing_;
};

}  // namespace

void CollectLooseEnds(SignalRec& signal, LooseEndKinds kinds, ReconnectList& list) {
    if (kinds.ends) {
        SegmentIndex index(signal);
        for (const SegmentNode& entry : SegmentsOf(signal)) {
            for (const LPNT end : {entry.end1, entry.end2}) {
                if (IsBodyEnd(entry, end)) continue;
                const std::vector<int>& near = index.Near(end);
                const bool loose = std::none_of(near.begin(), near.end(), [&](int number) {
                    return &index[number] != &entry && SegmentRect(index[number]).Touches(end);
                });
                if (loose) list.push_back({LooseEnd, &signal, nullptr, end});
            }
        }
    }
    if (kinds.byName && HasFixedName(signal)) list.push_back({ByName, &signal, nullptr, {}});
}

void ReconnectMovedSignals(CircuitRec& circuit, int page, ReconnectList& list,
                           const ReconnectOptions& options) {
    if (options.hitTest) {
        SegmentsAmongEnds segments(circuit, page, list, options.skipMoving);
        for (Reconnect& record : list) {
            if (record.kind != LooseEnd) continue;
            segments.Under(record, [&record](SignalRec& signal) {
                record.target = &signal;
                return false;
            });
        }
    }
    if (options.byName) FindTargetsByName(circuit, list);
    if (!options.markTargets) return;
    for (const Reconnect& record : list) {
        if (record.target && record.kind != ByName) MarkObjChanged(circuit, *record.target);
    }
}

std::vector<SignalRec*> SignalsUnderLooseEnds(CircuitRec& circuit, int page,
                                              const ReconnectList& list) {
    SegmentsAmongEnds segments(circuit, page, list, false);
    SignalTracker found;
    for (const Reconnect& record : list) {
        if (record.kind != LooseEnd) continue;
        segments.Under(record, [&found](SignalRec& signal) {
            found.Track(signal);
            return true;
        });
    }
    return found.Survivors();
}

void JoinTouchingSignals(CircuitRec& circuit, ReconnectList& list, TouchingOptions options) {
    constexpr size_t kMostJoinsFlashedThrice = 3;
    SignalTracker tracker;
    const std::vector<PendingJoin> joins = PendingJoins(std::exchange(list, {}), tracker);

    SignalTracker reshaped;
    SignalTracker joined;
    PlainJoiner plainJoiner;
    NamesakeJoiner namesakeJoiner;
    bool reported = false;
    for (const PendingJoin& join : joins) {
        SignalRec* signal = tracker[join.signal];
        SignalRec* target = tracker[join.target];
        if (!signal || !target) continue;
        // An earlier join may have renamed either.
        if (join.kind == ByName && SignalName(*signal) != SignalName(*target)) continue;

        // A target that refuses was saved all the same, so Undo must replace it.
        if (join.kind != ByName) reshaped.Track(*target);
        if (join.kind == ByName ? namesakeJoiner.TryJoin(circuit, *target, *signal)
                                : plainJoiner.TryJoin(circuit, join, tracker)) {
            joined.Track(*tracker[join.target]);
            continue;
        }
        const JoinResult result = TryJoinSignals(
            circuit, target, signal,
            {.force = join.kind != ByName, .secondNameWins = join.kind == GivenTarget});
        if (result == JoinResult::Joined) joined.Track(*target);
        if (!reported) reported = ReportJoinRefusal(result);
    }
    namesakeJoiner.Finish(circuit);

    for (SignalRec* signal : reshaped.Survivors()) {
        RebuildSignalSegments(circuit, *signal);
        if (options.recordForUndo) UndoAddObj(circuit, *signal);
    }
    if (!options.flash) return;
    for (SignalRec* signal : joined.Survivors()) {
        Editor().FlashSignal(circuit, *signal, signal->page,
                             joins.size() > kMostJoinsFlashedThrice);
    }
}

SignalRec& ConnectByName(CircuitRec& circuit, SignalRec& signal) {
    SignalTracker tracker;
    const SignalTracker::Handle handle = tracker.Track(signal);
    ConnectAllByName(circuit, {&signal});
    return *tracker[handle];
}

void ConnectAllByName(CircuitRec& circuit, const std::vector<SignalRec*>& signals) {
    ReconnectList list;
    for (SignalRec* signal : signals) CollectLooseEnds(*signal, {.byName = true}, list);
    FindTargetsByName(circuit, list);
    JoinTouchingSignals(circuit, list, {});
}

}  // namespace drawing
