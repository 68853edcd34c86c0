/*
 * Finds what lies under a point by running one searcher over groups of signals, first the selected
 * signal's group and then the nets near the point. Within a signal, texts are tried before
 * segments. A full hit stops the search, while weaker finds are kept in the searcher and weighed
 * once all groups have been tried. The rectangle test at the end is separate and narrows down from
 * page to frame to texts and segments.
 */
#include "modules/drawing/signals/signal_hit_test.h"

#include <algorithm>

#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/signals/segments.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrStubSide = 7944;

// The outer part of a stub, where a click means the wire's end and not the pin.
constexpr int32_t kWireEndOfStub = 35;

struct StubHit {
    bool onStub = true;
    PinRec* pin = nullptr;
};

// An entry that is no pin, and pin 1 of a breakout, count as plain wire: on the stub, with no pin
// to report. For a North stub from v 100 to 200, a point at 120 hits without a pin, 150 reports
// the pin, and 205 is past the body end and misses.
StubHit PinStubHit(LPNT p, SegmentNode& entry) {
    PinRec* pin = entry.as<PinRec>();
    if (!pin || (pin->index == 1 && FunctionCodeOf(pin) == Function::Breakout)) return {};

    const LRCT r = SegmentRect(entry);
    const auto answer = [pin](bool onStub, bool onPin) {
        return StubHit{onStub, onStub && onPin ? pin : nullptr};
    };
    switch (pin->orientation) {
        case Orientation::North: return answer(p.v <= r.bottom, p.v > r.top + kWireEndOfStub);
        case Orientation::South: return answer(p.v >= r.top, p.v < r.bottom - kWireEndOfStub);
        case Orientation::West: return answer(p.h <= r.right, p.h > r.left + kWireEndOfStub);
        case Orientation::East: return answer(p.h >= r.left, p.h < r.right - kWireEndOfStub);
        default: ErrorSet(kErrStubSide, pin); return answer(false, false);
    }
}

// These one-sided tests suffice because the caller has already found the point near the segment,
// and they rely on end1 being the upper or left end. On a level wire from h 0 to 200, h 20 and h
// 180 are near an end, h 100 is not.
bool IsNearAnEnd(const SegmentNode& entry, LPNT p) {
    return (p.v > entry.end2.v - kHitTolerance && p.h > entry.end2.h - kHitTolerance) ||
           (p.v < entry.end1.v + kHitTolerance && p.h < entry.end1.h + kHitTolerance);
}

LPNT ClampInto(LPNT p, const LRCT& r) {
    return {std::min(std::max(p.v, r.top), r.bottom), std::min(std::max(p.h, r.left), r.right)};
}

class SignalSearcher {
public:
    SignalSearcher(const CircuitRec& circuit, int page, LPNT point, const HitSearch& search)
        : page_(page),
          point_(point),
          search_(search),
          uprightNumbers_(circuit.design->designFlags.Has(DesignFlag::UprightPinNumbers)) {}

    // True when the search is over.
    bool TryGroup(const SignalRec& group) {
        // Stops at the first full hit, so the order of the group decides between signals that
        // overlap.
        for (SignalRec& signal : GroupOf(group)) {
            if (IsCandidate(signal) && (TryTexts(signal) || TrySegments(signal))) return true;
        }
        return false;
    }

    SignalHit Result() const {
        // A point past a stub's body end was stored as a hit too; here it becomes no hit, and
        // weaker finds are not consulted in its place.
        if (hit_.found) return hit_.Accepted();
        if (!Wants(HitFlag::NearMiss)) return {};
        if (fallback_.found) return fallback_.Accepted();
        // With two or more near misses the choice would be ambiguous, so none is reported.
        return nearMisses_ == 1 ? nearMiss_.Accepted() : SignalHit{};
    }

private:
    struct Candidate {
        SignalHit found;
        bool onStub = true;

        SignalHit Accepted() const { return onStub ? found : SignalHit{}; }
    };

    bool Wants(HitFlag flag) const { return search_.flags.Has(flag); }

    bool IsCandidate(const SignalRec& signal) const {
        // The margin lets through points that lie just outside the frame but may still be a hit or
        // near miss.
        if (signal.page != page_ || !signal.frame.Grown(kGridStep).Contains(point_)) return false;
        if (&signal == search_.skip || signal.flags.Has(SignalFlag::Hidden)) return false;
        if (search_.skipMoving && signal.flags.Has(SignalFlag::Moving)) return false;
        // Without a skipped signal there is no kind to compare with, and the Buses and
        // PlainSignals flags decide instead.
        if (Wants(HitFlag::SameKind) && search_.skip)
            return signal.IsBus() == search_.skip->IsBus();
        return Wants(signal.IsBus() ? HitFlag::Buses : HitFlag::PlainSignals);
    }

    bool TryTexts(SignalRec& signal) {
        SignalHit& found = hit_.found;
        if (Wants(HitFlag::Attributes)) {
            if (const FrameHit text = AttrListHitFrame(signal.attributes, point_)) {
                found = {&signal, point_, nullptr, nullptr, text.entry, text.index};
                return true;
            }
        }
        if (!Wants(HitFlag::PinTexts)) return false;
        for (PinRec& pin : PinsOfSignal(signal)) {
            if (!NumberArea(pin).Contains(point_)) continue;
            // The click was on the number, so the point is moved onto the stub; the pin is
            // reported both as segment and as pin.
            found = {&signal, ClampInto(point_, SegmentRect(pin)), &pin, &pin};
            return true;
        }
        return false;
    }

    // The side of the number that lies along the stub is left to the stub.
    LRCT NumberArea(const PinRec& pin) const {
        // On an upright stub the number is turned as well, unless the design keeps numbers
        // upright, so a different side faces the stub.
        const bool turned = !uprightNumbers_ && (pin.orientation == Orientation::North ||
                                                 pin.orientation == Orientation::South);
        LRCT area = pin.numberFrame;
        (turned ? area.right : area.bottom) -= kGridStep;
        return area;
    }

    bool TrySegments(SignalRec& signal) {
        const int32_t reach = std::max(kGridStep, kUnitsPerPixel * signal.width);
        for (SegmentNode& entry : SegmentsOf(signal)) {
            if (search_.skipMoving && entry.segFlags.Has(SegmentFlag::Moving)) continue;
            if (IsNearSegment(entry, point_)) {
                // With PreferEnds a hit in the middle is merely remembered and the search goes on,
                // since a later segment may have its end here. A later middle hit replaces an
                // earlier one.
                const bool isHit = !Wants(HitFlag::PreferEnds) || IsNearAnEnd(entry, point_);
                (isHit ? hit_ : fallback_) = At(signal, entry);
                // Further segments of the signal last counted are passed over, so a corner near
                // the point counts as one near miss and not two.
                if (isHit) return true;
            } else if (Wants(HitFlag::NearMiss) && nearMiss_.found.signal != &signal &&
                       SegmentRect(entry).Grown(reach - 1).Touches(point_)) {
                const Candidate miss = At(signal, entry);
                // Past the body end of a stub is no near miss either, and must not spoil the count
                // for another signal.
                if (!miss.onStub) continue;
                nearMiss_ = miss;
                ++nearMisses_;
            }
        }
        return false;
    }

    Candidate At(SignalRec& signal, SegmentNode& entry) const {
        const StubHit stub = Wants(HitFlag::PinStubs) ? PinStubHit(point_, entry) : StubHit{};
        return {{&signal, ClampInto(point_, SegmentRect(entry)), &entry, stub.pin}, stub.onStub};
    }

    int page_;
    LPNT point_;
    // Held by reference, so the search options must outlive the searcher.
    const HitSearch& search_;
    bool uprightNumbers_;
    Candidate hit_;
    Candidate fallback_;
    Candidate nearMiss_;
    int nearMisses_ = 0;
};

// Unlike RectsOverlap, this holds for a line too.
bool Crosses(const LRCT& a, const LRCT& b) {
    // A level line at v 50 crosses a rectangle from 0 to 100, as 50 < 100 and 0 < 50; at v 100 it
    // lies on the edge and does not.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// The upper and left limits are excluded, the lower and right ones included: a level wire at v 50
// is hit from v 23 to 78.
bool IsNearSegment(const SegmentNode& entry, LPNT point) {
    const LRCT r = SegmentRect(entry).Grown(kHitTolerance);
    return r.top < point.v && point.v <= r.bottom && r.left < point.h && point.h <= r.right;
}

SignalHit HitTestSignals(CircuitRec& circuit, int page, LPNT point, const HitSearch& search) {
    SignalSearcher searcher(circuit, page, point, search);
    const SignalRec* current = As<SignalRec>(circuit.lastSelected);
    // A fallback or near miss in this group does not end the search, as a full hit elsewhere takes
    // precedence.
    if (current && searcher.TryGroup(*current)) return searcher.Result();
    const LRCT reach = LRCT::Spanning(point, point).Grown(kGridStep);
    ForNetsNear(circuit, reach, [&](const SignalRec& head) {
        // The selected group has had its turn; going through it again could count the same near
        // miss twice.
        return !(current && &head == current->groupHead) && searcher.TryGroup(head);
    });
    return searcher.Result();
}

bool SignalIntersectsRect(const CircuitRec& circuit, int page, const SignalRec& signal, LRCT rect,
                          bool frameOnly) {
    if (signal.page != page || signal.flags.Has(SignalFlag::Hidden)) return false;
    const PageRec* pageRecord = circuit.Page(page);
    if (!pageRecord) return false;
    if (rect.IsEmpty()) rect = pageRecord->visibleArea;
    // A cheap rejection first. The frame can cross the rectangle where nothing is drawn, as inside
    // the corner of an L, so unless the caller settles for the frame a text or segment must cross
    // as well.
    if (!Crosses(signal.frame, rect)) return false;
    if (frameOnly || AttrListFrameHitsRect(signal.attributes, rect)) return true;
    for (const SegmentNode& entry : SegmentsOf(signal)) {
        if (Crosses(SegmentRect(entry), rect)) return true;
    }
    return false;
}

}  // namespace drawing
