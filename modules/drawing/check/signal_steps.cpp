#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/check/findings.h"
#include "modules/drawing/circuits/change_queue.h"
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

Problem CheckMemberLink(CircuitRec& circuit, const SignalRec& head, SignalRec& signal) {
    if (!signal.members || (&signal == &head && (signal.IsBus() || signal.bus))) return None;
    signal.members = nullptr;
    MarkDesignChanged(circuit, ChangeLevel::Structure);
    return &signal == &head ? MemberLinkOffBus : MemberLinkOffHead;
}

}  // namespace

Finding CheckSignals(CircuitRec& circuit) {
    SignalRec* previous = nullptr;
    return CheckEachSignal(circuit, [&](SignalRec& head, SignalRec& signal) {
        if (!IsLogicValue(signal.values.historyStart)) return BadNetValue;
        if (&signal == &head) {
            SignalRec* before = std::exchange(previous, &head);
            if (std::exchange(head.prev, before) != before) return BadSignalBackLink;
        } else if (signal.next || signal.prev) {
            signal.next = signal.prev = nullptr;
            return ListedGroupMember;
        }
        if (signal.page < 1 || signal.page > circuit.PageCount()) return SignalOnMissingPage;
        if (signal.groupHead != &head) return BadGroupHead;
        if (!signal.segments && !signal.firstPin) return EmptySignal;
        if (const Problem problem = CheckMemberLink(circuit, head, signal); problem != None) {
            return problem;
        }
        if (signal.bus != head.bus) return GroupInTwoBuses;
        if (&signal == &head && head.bus && !FindMemberLink(*head.bus, head))
            return MemberNotInChain;
        return signal.firstPin && (!signal.lastPin || signal.lastPin->nextPin) ? BadLastPin : None;
    });
}

Finding CheckGroupNames(CircuitRec& circuit) {
    std::string_view groupName;
    return CheckEachSignal(circuit, [&](const SignalRec& head, const SignalRec& signal) {
        if (head.IsAloneInGroup()) return None;
        const std::string_view name = AttrGetName(signal.attributes);
        if (&signal == &head || groupName.empty()) groupName = name;
        return name == groupName ? None : NamesDiffer;
    });
}

Finding CheckSegments(CircuitRec& circuit) {
    return CheckEachSignal(circuit, [](const SignalRec&, SignalRec& signal) {
        for (SegmentNode** link = &signal.segments; *link; link = &(*link)->next) {
            const SegmentNode& entry = **link;
            if (entry.kind != Kind::Segment && entry.kind != Kind::Pin) return BadSegmentKind;
            if (!OnGrid(entry.end1) || !OnGrid(entry.end2)) return SegmentOffGrid;
            if (entry.end1.v > entry.end2.v || entry.end1.h > entry.end2.h) return UnorderedEnds;
            if (entry.end1 == entry.end2) return BrokenRecord;
            const auto* pin = entry.as<PinRec>();
            if (!pin || pin->signal == &signal) continue;

            SegmentNode& wire = *AllocSegmentNode();
            wire.end1 = entry.end1;
            wire.end2 = entry.end2;
            wire.next = entry.next;
            *link = &wire;
            return ForeignStub;
        }
        return None;
    });
}

Finding CheckSignalPins(CircuitRec& circuit) {
    return CheckEachSignal(circuit, [](const SignalRec&, const SignalRec& signal) {
        for (const PinRec& pin : PinsOfSignal(signal)) {
            if (pin.kind != Kind::Pin) return BadPinKind;
            if (pin.index < 1 || pin.index > kMaxPins) return BadPinIndex;
            if (!pin.device || pin.device->Pin(pin.index) != &pin) return PinNotInSlot;
        }
        return None;
    });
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
