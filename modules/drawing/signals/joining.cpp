/*
 * Connects signals on two levels: records are chained into a group under one head, and a record's
 * segments and pins can be moved into another record of its group. A join first checks that the
 * two may be connected and settles the name, and only then merges the groups. Chaining comes
 * before moving, because records are merged only within a group. The members of an absorbed bus
 * are taken out beforehand and joined to the surviving bus one by one. Absorbed records are freed,
 * so MergeSignalGroups follows its two signals through SignalTracker.
 */
#include "modules/drawing/signals/joining.h"

#include <algorithm>

#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/page_references.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/signals/signal_tracker.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrMergeAcrossGroups = 8194;
constexpr ErrorCode kErrAlreadyMerged = 8212;
constexpr ErrorCode kErrNameNotTaken = 8213;
constexpr ErrorCode kErrMemberNotNamed = 8234;
constexpr ErrorCode kErrNotABus = 8237;

// Goes by rank before asking: a program-only name beats one that is not, then a name imposed by a
// pin or a bus beats one that is not, then a fixed name beats a loose one. Of two loose names the
// first stays. The dialog opens only when both names are imposed or both are fixed.
SignalNameChoice ChooseName(const SignalRec& a, const SignalRec& b) {
    using enum SignalNameChoice;
    const auto protectedName = [](const SignalRec& s) {
        return AttrNameEntry(s.attributes)->flags.Has(AttrFlag::ProgramOnly);
    };
    const auto imposed = [](const SignalRec& s) {
        return s.flags.Has(SignalFlag::NamedByPin) || s.bus != nullptr;
    };
    if (protectedName(a) != protectedName(b)) return protectedName(a) ? KeepFirst : KeepSecond;
    if (imposed(a) != imposed(b)) return imposed(a) ? KeepFirst : KeepSecond;
    if (!imposed(b) && !HasFixedName(b)) return KeepFirst;
    if (!imposed(a) && !HasFixedName(a)) return KeepSecond;
    return Dialogs().DoSelectSignalName(SignalName(a), SignalName(b));
}

// Gives both signals one name; false when the user cancels.
bool SettleName(SignalRec& a, SignalRec& b, bool secondWins) {
    const std::string first = SignalName(a);
    const std::string second = SignalName(b);
    if (first.empty() || second.empty() || first == second) return true;
    const AttrFlags firstFlags = AttrNameEntry(a.attributes)->flags;
    const AttrFlags secondFlags = AttrNameEntry(b.attributes)->flags;
    if ((firstFlags & secondFlags).Has(AttrFlag::ProgramOnly)) return true;

    const SignalNameChoice choice = secondWins ? SignalNameChoice::KeepSecond : ChooseName(a, b);
    if (choice == SignalNameChoice::Cancel) return false;
    const bool keepFirst = choice == SignalNameChoice::KeepFirst;
    SignalRec& loser = keepFirst ? b : a;
    const AttrFlags flags = (keepFirst ? firstFlags : secondFlags) & AttrFlag::FollowsType;
    if (!AttrSetObjValueQuiet(loser, kFieldName, keepFirst ? first : second, {.flags = flags})) {
        ErrorSet(kErrNameNotTaken, &loser);
    }
    return true;
}

// A bus lists the heads of its member groups, so to leave out a signal's whole group, pass the
// head of that group as `except`.
SignalRec* FindMember(const SignalRec& bus, std::string_view name, const SignalRec* except) {
    for (SignalRec& member : MembersOf(bus)) {
        if (&member != except && AttrGetName(member.attributes) == name) return &member;
    }
    return nullptr;
}

// Puts the group that `b` heads into the one that `a` heads: after the given record, or at the end.
void ChainGroups(CircuitRec& circuit, SignalRec& a, SignalRec& b, SignalRec* after = nullptr) {
    SignalRec* const oldBus = a.bus;
    UnlinkSignal(circuit, b);
    // In a member, `members` links to the next member of the same bus. If `a` is in a bus already,
    // `b` is cut out of the list; otherwise `a` takes the place of `b`, which keeps the order of
    // the members.
    if (SignalRec** link = b.bus ? FindMemberLink(*b.bus, b) : nullptr) {
        if (a.bus) {
            *link = b.members;
        } else {
            *link = &a;
            a.members = b.members;
            a.bus = b.bus;
        }
    }
    CallEvlObjectEvents(nullptr, &b, &a);

    if (!after) {
        for (SignalRec& record : GroupOf(a)) after = &record;
    }
    SignalRec* last = &b;
    // Clearing `members` drops whatever hung on it, so a bus must have handed over its members
    // before this loop.
    for (SignalRec* record = &b; record; record = record->groupNext) {
        record->groupHead = &a;
        record->bus = a.bus;
        record->members = nullptr;
        record->number = kUnnumbered;
        last = record;
    }
    // Splices the whole chain of `b` in behind `after`: with groups a, x and b, y, inserting after
    // a gives a, b, y, x.
    last->groupNext = std::exchange(after->groupNext, &b);
    // The loop above gave the bus to the records of `b` only; one newly taken over must also reach
    // the older records of `a`.
    if (a.bus != oldBus) SetGroupBus(a, a.bus);
}

// Records without a drawing have no reason to stay apart.
bool MergeUndrawnRecords(CircuitRec& circuit, SignalRec& head) {
    SignalRec* first = nullptr;
    for (SignalRec& record : GroupOf(head)) {
        if (record.segments) continue;
        if (!first) {
            first = &record;
            continue;
        }
        MergeSignalInto(circuit, *first, record);
        return true;
    }
    return false;
}

void ShareAttributes(const CircuitRec& circuit, SignalRec& head, SignalRec& record) {
    if (&record == &head) return;
    AttrMergeLists(circuit.design, head.attributes, record.attributes, MergeRule::BothWays,
                   FrameRule::Keep);
}

void MergeAcrossPages(CircuitRec& circuit, SignalRec* head) {
    const std::string name = SignalName(*head);
    if (name.empty()) return;
    if (!(AttrNameShown(head->attributes) && HasPageConnector(*head, 0)) &&
        !HasPageConnector(*head, kShownConnector)) {
        return;
    }
    SignalRec* found = LookupSignalByName(
        circuit, name, {.page = kLookNearReference, .reference = head, .hiddenNames = false});
    // Members of two different buses stay apart even under one name. The merge runs with default
    // options, so it does not come back here to look for a further namesake.
    if (found && !(found->bus && head->bus && found->bus != head->bus)) {
        MergeSignalGroups(circuit, head, found);
    }
}

// The head must survive, since the group's records point to it through groupHead, so the two are
// swapped when it would be the one absorbed. Both pointers end on the surviving record.
void MergeWithinGroup(CircuitRec& circuit, SignalRec*& a, SignalRec*& b) {
    if (b->IsGroupHead()) std::swap(a, b);
    SxmNotify(mSxmNotMERGE, Kind::Signal, b, &circuit, a);
    MergeSignalInto(circuit, *a, *b);
    b = a;
}

}  // namespace

JoinResult TryJoinSignals(CircuitRec& circuit, SignalRec*& kept, SignalRec*& other,
                          const JoinOptions& options) {
    if (kept == other || (!options.force && kept->groupHead == other->groupHead)) {
        return JoinResult::AlreadyJoined;
    }
    if (kept->IsBus() != other->IsBus()) return JoinResult::BusAndSignal;
    if (kept->bus && other->bus &&
        (kept->bus != other->bus || (options.force && !options.secondNameWins))) {
        return JoinResult::BusMembers;
    }
    const auto fixedName = [](const SignalRec& s) { return HasFixedName(s) ? SignalName(s) : ""; };
    // Taken before SettleName can change them; a name that is not fixed counts as empty. If a
    // hidden "D0" becomes fixed only through a forced join, both entries are empty, "D0" differs
    // from each, and the signal is connected by name again.
    const std::string before[] = {fixedName(*kept), fixedName(*other)};
    if (!SettleName(*kept, *other, options.secondNameWins)) return JoinResult::Cancelled;

    MergeSignalGroups(circuit, kept, other, {.force = options.force, .crossPage = true});
    // A member's hidden name that now stands in the other signal's text reaches further than it
    // did.
    if (const std::string name = fixedName(*kept);
        options.force && !name.empty() && name != before[0] && name != before[1]) {
        other = kept = &ConnectByName(circuit, *kept);
    }
    if (options.flash != Flash::None) {
        Editor().FlashSignal(circuit, *kept, kept->page, options.flash == Flash::Once);
    }
    return JoinResult::Joined;
}

bool ReportJoinRefusal(JoinResult result) {
    if (result != JoinResult::BusAndSignal && result != JoinResult::BusMembers) return false;
    Dialogs().AlertRes(result == JoinResult::BusAndSignal ? res::kSignalToBus
                                                          : res::kBussedSignals);
    return true;
}

bool JoinSignals(CircuitRec& circuit, SignalRec*& kept, SignalRec*& other,
                 const JoinOptions& options) {
    const JoinResult result = TryJoinSignals(circuit, kept, other, options);
    ReportJoinRefusal(result);
    return result == JoinResult::Joined;
}

bool MergeSignalGroups(CircuitRec& circuit, SignalRec*& first, SignalRec*& second,
                       MergeOptions options) {
    const bool sameGroup = first->groupHead == second->groupHead;
    if (first == second || (sameGroup && !options.force)) {
        ErrorSet(kErrAlreadyMerged, first);
        return false;
    }
    MarkDesignChanged(circuit, ChangeLevel::Structure);
    SignalTracker tracker;
    // The merges below may free either record; SignalGone then passes its handle on to the record
    // that took its contents.
    const auto firstHandle = tracker.Track(*first);
    const auto secondHandle = tracker.Track(*second);

    if (sameGroup) {
        MergeWithinGroup(circuit, first, second);
    } else {
        SignalRec& a = *first;
        SignalRec& b = *second;
        // Regrouping makes each signal the head of its group, as ChainGroups needs, and first
        // splits off the records that its names no longer connect, so they are not carried along.
        RegroupSignal(circuit, a);
        RegroupSignal(circuit, b);
        // Must come before ChainGroups, which clears `members` in each record of `b`.
        const std::vector<SignalRec*> members = TakeBusMembers(b);
        SxmNotify(mSxmNotMERGE, Kind::Signal, &b, &circuit, &a);
        ChainGroups(circuit, a, b);
        if (options.force) {
            MergeSignalInto(circuit, a, b);
        } else {
            ShareAttributes(circuit, a, b);
            MergeUndrawnRecords(circuit, a);
        }
        // The head now holds what `b` brought, and this round passes it on to the records that
        // were there before.
        for (SignalRec& record : GroupOf(a)) ShareAttributes(circuit, a, record);
        for (SignalRec* member : members) JoinBusMemberByName(circuit, a, *member);
    }
    if (options.crossPage) MergeAcrossPages(circuit, tracker[firstHandle]);

    first = tracker[firstHandle];
    second = tracker[secondHandle];
    CallEvlDeviceChanged(first);
    UpdateSignalConnectors(circuit, *first, RedrawMode::Invalidate);
    return true;
}

bool IsPlainPiece(const SignalRec& signal) {
    constexpr int kMostPins = 4;
    if (!signal.IsAloneInGroup() || signal.IsBus() || signal.bus || !signal.attributes.empty()) {
        return false;
    }
    int pins = 0;
    for (const PinRec& pin : PinsOfSignal(signal)) {
        if (++pins > kMostPins || IsNonPartDevice(&pin) || IsBusMemberPin(pin)) return false;
    }
    return true;
}

// Leaves out the regrouping, attribute sharing and connector update of MergeSignalGroups, so the
// caller must have made sure of IsPlainPiece. Chaining right behind `kept` and starting at
// `lateEntry` avoid walking the group and the segment list. The piece is freed.
void AbsorbPlainPiece(CircuitRec& circuit, SignalRec& kept, SignalRec& piece,
                      SegmentNode* lateEntry) {
    MarkDesignChanged(circuit, ChangeLevel::Structure);
    SxmNotify(mSxmNotMERGE, Kind::Signal, &piece, &circuit, &kept);
    ChainGroups(circuit, *kept.groupHead, piece, &kept);
    MergeSignalInto(circuit, kept, piece, lateEntry);
    CallEvlDeviceChanged(&kept);
}

bool IsLoneDrawnSignal(const SignalRec& signal) {
    return signal.IsAloneInGroup() && signal.segments && !signal.IsBus() && !signal.bus &&
           !SignalHasBusPin(signal);
}

// The signal stays a record of its own and shares attributes with the head only; the other records
// lag behind until SettleGroup. Adding x and then y behind the same record r gives r, y, x, so
// pass the record added last to keep the order.
void AddToGroup(CircuitRec& circuit, SignalRec& after, SignalRec& signal) {
    SignalRec& head = *after.groupHead;
    MarkDesignChanged(circuit, ChangeLevel::Structure);
    SxmNotify(mSxmNotMERGE, Kind::Signal, &signal, &circuit, &head);
    ChainGroups(circuit, head, signal, &after);
    ShareAttributes(circuit, head, signal);
}

// One round is enough, because AddToGroup has already brought each signal's attributes together in
// the head.
void SettleGroup(CircuitRec& circuit, SignalRec& head) {
    for (SignalRec& record : GroupOf(head)) ShareAttributes(circuit, head, record);
    CallEvlDeviceChanged(&head);
    UpdateSignalConnectors(circuit, head, RedrawMode::Invalidate);
}

void JoinAcrossPages(CircuitRec& circuit, SignalRec& head) { MergeAcrossPages(circuit, &head); }

void MergeSignalInto(CircuitRec& circuit, SignalRec& kept, SignalRec& absorbed,
                     SegmentNode* lateEntry) {
    if (&kept == &absorbed || kept.groupHead != absorbed.groupHead) {
        return ErrorSet(kErrMergeAcrossGroups, &absorbed);
    }
    SegmentNode** end = lateEntry ? &lateEntry->next : &kept.segments;
    while (*end) end = &(*end)->next;
    *end = std::exchange(absorbed.segments, nullptr);
    // Pins are segments too, so they have just moved along in the segment list; this moves them in
    // the separate pin list. The snapshot is needed because AppendPin relinks pins while they are
    // being walked.
    for (PinRec* pin : Snapshot(PinsOfSignal(absorbed))) AppendPin(kept, *pin);
    absorbed.firstPin = absorbed.lastPin = nullptr;

    AttrMergeLists(circuit.design, kept.attributes, absorbed.attributes, MergeRule::Stronger,
                   FrameRule::Append);
    const bool selected = (kept.flags | absorbed.flags).Has(SignalFlag::Selected);
    const bool hidden = (kept.flags & absorbed.flags).Has(SignalFlag::Hidden);
    SetSignalSelected(kept, false);
    kept.flags.Set(absorbed.flags.Without(SignalFlag::Selected));
    // The flags merged above include Hidden if either record had it. The result may be hidden only
    // if both were, or visible wires would vanish.
    kept.flags.Set(SignalFlag::Hidden, hidden);
    SetSignalSelected(kept, selected);
    kept.width = std::max(kept.width, absorbed.width);
    kept.token = std::min(kept.token, absorbed.token);
    kept.frame = UTLRECTUNION(kept.frame, absorbed.frame);
    NoteObjectArea(circuit, kept);
    if (circuit.lastSelected == &absorbed) circuit.lastSelected = &kept;

    SignalTracker::SignalGone(absorbed, &kept);
    DisposeSignalRecord(circuit, absorbed);
}

SignalRec* MergeBusSignal(SignalRec& bus, SignalRec* member, std::string_view name) {
    if (!bus.IsBus() || (member && member->IsBus())) {
        ErrorSet(kErrNotABus, &bus);
        return nullptr;
    }
    CircuitRec& circuit = *bus.circuit;
    SignalRec* namesake = FindMember(bus, name, member ? member->groupHead : nullptr);
    if (!member && namesake) return namesake;
    if (!member) member = NewSignal(circuit, bus.page, false);

    if (!AttrSetObjValueQuiet(*member, kFieldName, name)) ErrorSet(kErrMemberNotNamed, member);
    SignalRec& head = *member->groupHead;
    // The group leaves its old bus first, even if that is this one, so that it never stands in two
    // member lists or twice in one.
    if (SignalRec** link = head.bus ? FindMemberLink(*head.bus, head) : nullptr)
        *link = head.members;
    AppendBusMember(bus, head);
    if (namesake) MergeSignalGroups(circuit, namesake, member);
    return member;
}

// The merge can free `member`, for instance when neither it nor its namesake has segments, so the
// caller's reference may not outlast this call.
void JoinNamesakeInBus(CircuitRec& circuit, SignalRec& member) {
    const std::string name = SignalName(member);
    if (!member.bus || name.empty()) return;
    SignalRec* other = &member;
    if (SignalRec* namesake = FindMember(*member.bus, name, member.groupHead)) {
        MergeSignalGroups(circuit, namesake, other);
    }
}

void JoinBusMemberByName(CircuitRec& circuit, SignalRec& bus, SignalRec& member) {
    const std::string name = SignalName(member);
    SignalRec* namesake = name.empty() ? nullptr : FindMember(bus, name, &member);
    if (!namesake) return AppendBusMember(bus, member);
    SignalRec* other = &member;
    MergeSignalGroups(circuit, namesake, other);
    // Regrouping during the merge goes by the pins and can leave the group in no bus; then it is
    // put back into this one.
    if (!namesake->bus) AppendBusMember(bus, *namesake->groupHead);
}

}  // namespace drawing
