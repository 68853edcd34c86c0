#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/check/findings.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/signals/signal_lists.h"

namespace drawing {
namespace {

using enum Problem;

template <typename Check>
Finding CheckEachSignal(CircuitRec& circuit, Check check) {
    for (SignalRec& head : NetsOf(circuit)) {
        for (SignalRec* signal = &head; signal; signal = signal->groupNext) {
            if (const Problem problem = check(head, *signal); problem != None)
                return {problem, signal};
        }
    }
    return {};
}

// The checks below take `mend` false for a look ahead, which must leave the circuit as it was.
Problem CheckMemberLink(CircuitRec& circuit, const SignalRec& head, SignalRec& signal, bool mend) {
    if (!signal.members || (&signal == &head && (signal.IsBus() || signal.bus))) return None;
    if (mend) {
        signal.members = nullptr;
        MarkDesignChanged(circuit, ChangeLevel::Structure);
    }
    return &signal == &head ? MemberLinkOffBus : MemberLinkOffHead;
}

// The links of each signal; a group head's back link is mended to the previous head.
class SignalLinksCheck {
public:
    Problem operator()(CircuitRec& circuit, SignalRec& head, SignalRec& signal, bool mend) {
        if (!IsLogicValue(signal.state->values.historyStart)) return BadNetValue;
        if (&signal == &head) {
            SignalRec* before = std::exchange(previous, &head);
            if (head.prev != before) {
                if (mend) head.prev = before;
                return BadSignalBackLink;
            }
        } else if (signal.next || signal.prev) {
            if (mend) {
                signal.next = signal.prev = nullptr;
                if (signal.filing.index) signal.filing.index->Forget(signal);
            }
            return ListedGroupMember;
        }
        if (signal.page < 1 || signal.page > circuit.PageCount()) return SignalOnMissingPage;
        if (signal.groupHead != &head) return BadGroupHead;
        if (!signal.segments && !signal.firstPin) return EmptySignal;
        if (const Problem problem = CheckMemberLink(circuit, head, signal, mend); problem != None) {
            return problem;
        }
        if (signal.bus != head.bus) return GroupInTwoBuses;
        if (&signal == &head && head.bus && !FindMemberLink(*head.bus, head))
            return MemberNotInChain;
        return signal.firstPin && (!signal.lastPin || signal.lastPin->nextPin) ? BadLastPin : None;
    }

private:
    SignalRec* previous = nullptr;
};

// Once a signal of a group has a name, the later ones carry the same.
class GroupNamesCheck {
public:
    Problem operator()(const SignalRec& head, const SignalRec& signal) {
        if (head.IsAloneInGroup()) return None;
        const std::string_view name = AttrGetName(signal.attributes);
        if (&signal == &head || groupName.empty()) groupName = name;
        return name == groupName ? None : NamesDiffer;
    }

private:
    std::string_view groupName;
};

// A stub of a pin on another signal becomes a plain wire.
Problem CheckSegmentList(SignalRec& signal, bool mend) {
    for (SegmentNode** link = &signal.segments; *link; link = &(*link)->next) {
        const SegmentNode& entry = **link;
        if (entry.kind != Kind::Segment && entry.kind != Kind::Pin) return BadSegmentKind;
        if (!OnGrid(entry.end1) || !OnGrid(entry.end2)) return SegmentOffGrid;
        if (entry.end1.v > entry.end2.v || entry.end1.h > entry.end2.h) return UnorderedEnds;
        if (entry.end1 == entry.end2) return BrokenRecord;
        const auto* pin = entry.as<PinRec>();
        if (!pin || pin->signal == &signal) continue;
        if (!mend) return ForeignStub;

        SegmentNode& wire = *AllocSegmentNode();
        wire.end1 = entry.end1;
        wire.end2 = entry.end2;
        wire.next = entry.next;
        *link = &wire;
        return ForeignStub;
    }
    return None;
}

Problem CheckPinList(const SignalRec& signal) {
    for (const PinRec& pin : PinsOfSignal(signal)) {
        if (pin.kind != Kind::Pin) return BadPinKind;
        if (pin.index < 1 || pin.index > kMaxPins) return BadPinIndex;
        if (!pin.device || pin.device->Pin(pin.index) != &pin) return PinNotInSlot;
    }
    return None;
}

// The four signal steps at once, as a look ahead, for a walk that gives each group from its head.
class SignalStepsAhead {
public:
    explicit SignalStepsAhead(CircuitRec& circuit) : circuit_(circuit) {}

    // The first problem that those steps would find in the signal.
    Problem Look(SignalRec& head, SignalRec& signal) {
        Problem problem = links_(circuit_, head, signal, false);
        if (problem == None) problem = names_(head, signal);
        if (problem == None) problem = CheckSegmentList(signal, false);
        return problem == None ? CheckPinList(signal) : problem;
    }

private:
    CircuitRec& circuit_;
    SignalLinksCheck links_;
    GroupNamesCheck names_;
};

// True when CheckBuses would find nothing at this group head.
bool BusFindsNothing(const SignalRec& head) {
    if (head.bus && (head.IsBus() || !head.bus->IsBus())) return false;
    for (const SignalRec& member : MembersOf(head)) {
        if (member.bus != &head) return false;
    }
    return true;
}

}  // namespace

Finding CheckSignals(CircuitRec& circuit) {
    SignalLinksCheck check;
    return CheckEachSignal(circuit, [&](SignalRec& head, SignalRec& signal) {
        return check(circuit, head, signal, true);
    });
}

Finding CheckGroupNames(CircuitRec& circuit) {
    GroupNamesCheck check;
    return CheckEachSignal(circuit, check);
}

Finding CheckSegments(CircuitRec& circuit) {
    return CheckEachSignal(circuit, [](const SignalRec&, SignalRec& signal) {
        return CheckSegmentList(signal, true);
    });
}

Finding CheckSignalPins(CircuitRec& circuit) {
    return CheckEachSignal(
        circuit, [](const SignalRec&, const SignalRec& signal) { return CheckPinList(signal); });
}

bool SignalStepsFindNothing(CircuitRec& circuit) {
    // One walk in place of four: a large design does not fit the caches, and each walk over its
    // signals would fetch them again.
    SignalStepsAhead ahead(circuit);
    return !CheckEachSignal(
        circuit, [&](SignalRec& head, SignalRec& signal) { return ahead.Look(head, signal); });
}

bool ForeseeSignalSteps(CircuitRec& circuit, const std::function<void(SignalRec&)>& visit) {
    SignalStepsAhead ahead(circuit);
    TokenTally tokens(circuit.lastToken.signals);
    bool sound = true;
    for (SignalRec* head = circuit.firstSignal; head;) {
        // The heads to come, and the first pin of the next, are on their way while this group is
        // looked at.
        if (const SignalRec* after = head->next) {
            if (after->next) FetchAhead(after->next);
            if (after->firstPin) FetchAhead(after->firstPin);
        }
        SignalRec* last = head;
        for (SignalRec* signal = head; signal; signal = signal->groupNext) {
            visit(*signal);
            sound = sound && ahead.Look(*head, *signal) == None &&
                    (signal != head || BusFindsNothing(*head)) &&
                    tokens.Add(signal->token) == TokenTally::Verdict::Fresh;
            last = signal;
        }
        // As SignalsOf goes on; the same as the next head while the groups are sound.
        head = last->groupHead->next;
    }
    return sound;
}

Finding CheckBuses(CircuitRec& circuit) {
    for (SignalRec& head : NetsOf(circuit)) {
        if (head.bus && head.IsBus()) return {BusInBus, &head};
        if (head.bus && !head.bus->IsBus()) return {MemberOfNonBus, &head};
        for (SignalRec& member : MembersOf(head)) {
            if (member.bus == &head) continue;
            SetGroupBus(member, &head);
            MarkDesignChanged(circuit, ChangeLevel::Structure);
            return {MemberOfOtherBus, &member};
        }
    }
    return {};
}

}  // namespace drawing
