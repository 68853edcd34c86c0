// Bringing the segments of a signal into canonical form.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/signals/segment_index.h"
#include "modules/drawing/signals/segments.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrUnsplitJunction = 7984;

// Entries are only marked while the work runs, and stay in the list until DropRemovedEntries. The
// mark is shared with other work, so a rebuild sets or clears it on each entry first.
constexpr SegmentFlag kRemoved = SegmentFlag::WorkMark;
constexpr SegmentFlags kEnd1Marks = {SegmentFlag::Junction1, SegmentFlag::Loose1};
constexpr SegmentFlags kEnd2Marks = {SegmentFlag::Junction2, SegmentFlag::Loose2};

// A point's coordinates along and across a segment.
struct Axes {
    bool horizontal;

    explicit Axes(const SegmentNode& segment) : horizontal(IsHorizontal(segment)) {}
    int32_t Along(LPNT p) const { return horizontal ? p.h : p.v; }
    int32_t Across(LPNT p) const { return horizontal ? p.v : p.h; }
    // LPNT holds v before h, so a horizontal segment gives its across coordinate first.
    LPNT Point(int32_t along, int32_t across) const {
        return horizontal ? LPNT{across, along} : LPNT{along, across};
    }
    // An entry without length has no direction and counts as parallel to everything.
    bool Parallel(const SegmentNode& other) const {
        return other.end1 == other.end2 || IsHorizontal(other) == horizontal;
    }
};

// Removes overlaps, and cuts wires wherever another entry crosses or meets them.
class Normaliser {
public:
    explicit Normaliser(const SignalRec& signal) : index_(signal) {
        for (int number = 0; number < index_.Count(); ++number) listOrder_.push_back(number);
    }

    // Handles each original entry and then at once the pieces cut from it, before the next
    // original. The count is taken beforehand because cutting adds entries to the index.
    void Run() {
        const int original = index_.Count();
        int64_t done = INT32_MIN;
        for (int first = 0; first < original; ++first) {
            for (pending_.push_back(first); !pending_.empty();) {
                const int number = pending_.back();
                pending_.pop_back();
                listOrder_[static_cast<size_t>(number)] = done++;
                Normalise(index_[number]);
            }
        }
    }

private:
    void Normalise(SegmentNode& wire) {
        // Stubs are never cut or shortened; wires give way to them.
        if (IsPinStub(wire) || wire.segFlags.Has(kRemoved)) return;
        std::vector<int>& near = index_.Near(SegmentRect(wire));
        std::sort(near.begin(), near.end(), [this](int a, int b) {
            return listOrder_[static_cast<size_t>(a)] < listOrder_[static_cast<size_t>(b)];
        });
        const Axes axes(wire);
        // `near` was found for the wire at its full length. The tests below read its present ends,
        // so an entry that now lies beside it does nothing; the piece cut off looks up its own
        // neighbours in its turn.
        for (const int number : near) {
            const SegmentNode& other = index_[number];
            if (&other == &wire || other.segFlags.Has(kRemoved)) continue;
            if (!axes.Parallel(other)) {
                CutAtCrossing(wire, other, axes);
            } else if (axes.Across(other.end1) == axes.Across(wire.end1)) {
                RemoveOverlap(wire, other, axes);
                if (wire.segFlags.Has(kRemoved)) return;
            }
        }
    }

    // Both entries lie on one line, with end1 before end2. For a wire from 10 to 50, another from
    // 0 to 60 removes it, one from 0 to 30 leaves 30 to 50, one from 40 to 80 leaves 10 to 40, and
    // a stub from 20 to 30 leaves 10 to 20 and 30 to 50. Of two equal wires the first one handled
    // goes, and the other then passes over it.
    void RemoveOverlap(SegmentNode& wire, const SegmentNode& other, Axes axes) {
        const int32_t s1 = axes.Along(wire.end1), s2 = axes.Along(wire.end2);
        const int32_t e1 = axes.Along(other.end1), e2 = axes.Along(other.end2);
        if (e1 <= s1 && s2 <= e2) {
            wire.segFlags.Set(kRemoved);
        } else if (s1 < e1 && e2 < s2) {
            // A wire inside this one goes in its own turn.
            if (IsPinStub(other)) Cut(wire, other.end1, other.end2);
        } else if (e1 <= s1 && s1 < e2) {
            wire.end1 = other.end2;
        } else if (s1 < e1 && e1 < s2) {
            wire.end2 = other.end1;
        }
    }

    void CutAtCrossing(SegmentNode& wire, const SegmentNode& other, Axes axes) {
        const int32_t along = axes.Along(other.end1);
        const int32_t across = axes.Across(wire.end1);
        // The crossing must lie strictly inside this wire but may be an end of the other. A wire
        // from 0 to 100 that another meets at 40 becomes 0 to 40 and 40 to 100, while a wire that
        // merely ends on another stays whole. This also prevents pieces of no length when both
        // halves of a wire already cut are met at the same point.
        if (axes.Along(wire.end1) < along && along < axes.Along(wire.end2) &&
            axes.Across(other.end1) <= across && across <= axes.Across(other.end2)) {
            const LPNT crossing = axes.Point(along, across);
            Cut(wire, crossing, crossing);
        }
    }

    // The wire keeps the front part, and a new node right behind it takes the rest with the marks
    // of the old far end. The two points differ only where a stub fills the gap.
    void Cut(SegmentNode& wire, LPNT endOfFirst, LPNT startOfSecond) {
        SegmentNode& second = *AllocSegmentNode();
        second.end1 = startOfSecond;
        second.end2 = wire.end2;
        second.segFlags = wire.segFlags & kEnd2Marks;
        second.next = wire.next;
        wire.end2 = endOfFirst;
        wire.segFlags.Clear(kEnd2Marks);
        wire.next = &second;

        const int number = index_.Add(second);
        // One push for each Add keeps this list in step with the index. With five originals the
        // new nodes get -5, then -6, which sorts the newest first; `done` starts far below these,
        // so finished entries come before them.
        listOrder_.push_back(-number);
        pending_.push_back(number);
    }

    SegmentIndex index_;
    // Sorts as the list does: entries done, then new nodes (the newest first), then the rest.
    std::vector<int64_t> listOrder_;
    std::vector<int> pending_;
};

// Counts the directions in which entries leave a point. Only one entry carries a junction's dot, so
// an entry that has it already hides its arm.
class ArmCounter {
public:
    ArmCounter(const SegmentNode& segment, LPNT point) : segment_(segment), point_(point) {}

    // The segment's own dot is ignored, so an end that carries the dot is counted afresh and can
    // keep it. At a T whose dot sits on another entry, that arm is left out and the remaining two
    // make no junction.
    void Add(const SegmentNode& entry) {
        if (stopped_ || IsJunction()) return;
        const bool other = &entry != &segment_;
        const bool parallel = Axes(segment_).Parallel(entry);
        if (entry.end1 == point_) {
            if (!(other && entry.segFlags.Has(SegmentFlag::Junction1))) Count(leaving_[parallel]);
        } else if (entry.end2 == point_) {
            stopped_ = other && entry.segFlags.Has(SegmentFlag::Junction2);
            if (!stopped_) Count(arriving_[parallel]);
        } else if (!parallel && SegmentRect(entry).Touches(point_)) {
            // An entry that passes through leaves the point on both sides. A wire should have been
            // cut here by now, so meeting one is remembered; a stub is never cut.
            arms_ += 2;
            unsplitWire_ |= !IsPinStub(entry);
        }
    }

    // A corner and a straight run have two arms, a T has three.
    bool IsJunction() const { return arms_ > 2; }
    bool MetUnsplitWire() const { return unsplitWire_; }

private:
    // Entries that leave in the same direction count as one arm.
    void Count(bool& seen) {
        if (!seen) ++arms_;
        seen = true;
    }

    const SegmentNode& segment_;
    LPNT point_;
    int arms_ = 0;
    // Indexed by whether the entry is parallel to the segment; with arriving_ that tells the four
    // directions apart.
    bool leaving_[2] = {};
    bool arriving_[2] = {};
    bool stopped_ = false;
    bool unsplitWire_ = false;
};

// Names the members that belong to one end, so that the same code serves both.
struct SegmentEnd {
    LPNT SegmentNode::* point;
    LPNT SegmentNode::* opposite;
    SegmentFlag dot;
    SegmentFlag loose;
    SegmentFlags oppositeMarks;
};
constexpr SegmentEnd kEnds[] = {
    {&SegmentNode::end1, &SegmentNode::end2, SegmentFlag::Junction1, SegmentFlag::Loose1,
     kEnd2Marks},
    {&SegmentNode::end2, &SegmentNode::end1, SegmentFlag::Junction2, SegmentFlag::Loose2,
     kEnd1Marks},
};

struct EndInfo {
    SegmentNode* mergePartner = nullptr;
    bool loose = false;
    bool dot = false;
};

// An entry that ends at the point counts as one touch, the segment itself included, and one that
// passes through as two. One touch alone means a loose end. Exactly two, from wires that run on
// from each other in line, allow a merge; a third touch needs the point kept as an end, and a stub
// is never merged.
EndInfo EndJunctionInfo(SegmentIndex& index, const SegmentNode& segment, const SegmentEnd& end) {
    const LPNT point = segment.*end.point;
    ArmCounter arms(segment, point);
    int touches = 0;
    SegmentNode* partner = nullptr;
    for (const int number : index.Near(point)) {
        SegmentNode& entry = index[number];
        if (entry.segFlags.Has(kRemoved)) continue;
        arms.Add(entry);
        if (entry.end1 == point || entry.end2 == point) {
            ++touches;
            if (&entry != &segment && entry.*end.opposite == point &&
                Axes(segment).Parallel(entry) && !IsPinStub(entry) && !IsPinStub(segment)) {
                partner = &entry;
            }
        } else if (SegmentRect(entry).Touches(point)) {
            touches += 2;
        }
    }
    if (arms.MetUnsplitWire()) ErrorSetCode(kErrUnsplitJunction);
    return {.mergePartner = touches > 2 ? nullptr : partner,
            .loose = touches <= 1 && !IsPinStub(segment),
            .dot = arms.IsJunction()};
}

// Sets the dot and loose flags and merges wires that only continue each other. Returns the area in
// which a dot or a loose end came or went.
LRCT MarkEndsAndMerge(SignalRec& signal) {
    LRCT changed;
    SegmentIndex index(signal);
    for (int number = 0; number < index.Count(); ++number) {
        SegmentNode& entry = index[number];
        if (entry.segFlags.HasAny({kRemoved, SegmentFlag::NoLength})) continue;
        for (const SegmentEnd& end : kEnds) {
            // After a merge the end lies at the partner's far end and must be examined again
            // there: wires 0 to 40, 40 to 100 and 100 to 150 become one in two merges, and the
            // third pass sets the marks at 150.
            while (true) {
                const EndInfo info = EndJunctionInfo(index, entry, end);
                SegmentNode* partner = info.mergePartner;
                const SegmentFlags before = entry.segFlags;
                entry.segFlags.Set(end.dot, info.dot);
                entry.segFlags.Set(end.loose, info.loose);
                // A mark of the partner at the joint disappears with it, so that spot changes as
                // well.
                if (entry.segFlags != before ||
                    (partner && partner->segFlags.HasAny(end.oppositeMarks))) {
                    const LRCT spot = LRCT::Spanning(entry.*end.point, entry.*end.point);
                    changed = UTLRECTUNION(changed, spot.Grown(signal.width + kGridStep));
                }
                if (!partner) break;

                entry.*end.point = partner->*end.point;
                // The partner's old marks at its far end come along, so that the next pass reports
                // a change only if they really differ.
                entry.segFlags.Set(partner->segFlags & SegmentFlags{end.dot, end.loose});
                partner->segFlags.Set(kRemoved);
                // The index must find this entry at its new end too, or the next pass would miss
                // it when counting there.
                index.Extend(number, SegmentRect(*partner));
            }
        }
    }
    return changed;
}

// Whether the signal's only entry, if any, is a pin's stub. Nothing meets such a stub's ends, so
// there is nothing to cut or merge, and neither end is a junction or loose.
bool HasOnlyAStub(const SignalRec& signal) {
    const SegmentNode* entry = signal.segments;
    return !entry || (!entry->next && IsPinStub(*entry));
}

// MarkEndsAndMerge for a signal that HasOnlyAStub, without the index that it needs for others:
// a saved copy or its restore may hold such a signal for every pin of thousands of devices.
LRCT ClearStubEndMarks(SignalRec& signal) {
    LRCT changed;
    SegmentNode* entry = signal.segments;
    if (!entry || entry->segFlags.HasAny({kRemoved, SegmentFlag::NoLength})) return changed;
    for (const SegmentEnd& end : kEnds) {
        const SegmentFlags before = entry->segFlags;
        entry->segFlags.Clear({end.dot, end.loose});
        if (entry->segFlags != before) {
            const LRCT spot = LRCT::Spanning(entry->*end.point, entry->*end.point);
            changed = UTLRECTUNION(changed, spot.Grown(signal.width + kGridStep));
        }
    }
    return changed;
}

void DropRemovedEntries(SignalRec& signal) {
    for (SegmentNode** link = &signal.segments; *link;) {
        SegmentNode* entry = *link;
        if (entry->segFlags.Has(kRemoved)) {
            *link = entry->next;
            // Cut off from the rest first, so that only this entry is freed and not the list
            // behind it.
            entry->next = nullptr;
            FreeSegmentList(entry);
        } else {
            link = &entry->next;
        }
    }
}

LRCT AddToFrame(LRCT frame, const SegmentNode& entry) {
    return UTLRECTUNION(frame, SegmentRect(entry).Grown(kGridStep / 2));
}

// Completes the frame of the signal's segments with its texts and pin numbers.
LRCT SignalFrame(const SignalRec& signal, LRCT frame) {
    constexpr int32_t kTextMargin = 42;
    frame = AttrListFramesRect(signal.attributes, frame);
    for (const PinRec& pin : PinsOfSignal(signal)) frame = UTLRECTUNION(frame, pin.numberFrame);
    // An empty frame stays empty; growing it would give an area to a signal that shows nothing.
    return frame.IsEmpty() ? frame : frame.Grown(kUnitsPerPixel * signal.width + kTextMargin);
}

LRCT SignalFrame(const SignalRec& signal) {
    LRCT frame;
    for (const SegmentNode& entry : SegmentsOf(signal)) frame = AddToFrame(frame, entry);
    return SignalFrame(signal, frame);
}

// Without normalising, only the entries of no length go: one walk drops them, marked as removed,
// and frames the rest. A large design is read this way, and each walk of it misses the caches.
LRCT DropEntriesWithoutLength(SignalRec& signal) {
    LRCT frame;
    for (SegmentNode** link = &signal.segments; *link;) {
        SegmentNode* entry = *link;
        const bool removed = entry->end1 == entry->end2;
        // This also clears a mark left by other work on the entries that stay.
        entry->segFlags.Set(kRemoved, removed);
        if (removed) {
            *link = entry->next;
            entry->next = nullptr;
            FreeSegmentList(entry);
        } else {
            frame = AddToFrame(frame, *entry);
            link = &entry->next;
        }
    }
    return frame;
}

}  // namespace

// With `normalise`, entries are cut at their crossings first, so that the counting of arms finds
// ends there, and then marked and merged. Without it the dots and loose marks stay as they were,
// and no area is reported to the editor.
void RebuildSignalSegments(CircuitRec& circuit, SignalRec& signal, bool normalise) {
    if (!normalise) {
        signal.frame = SignalFrame(signal, DropEntriesWithoutLength(signal));
        RefileSignalGroup(signal);
        NoteObjectArea(circuit, signal);
        return;
    }
    for (SegmentNode& entry : SegmentsOf(signal)) {
        entry.segFlags.Set(kRemoved, entry.end1 == entry.end2);
    }
    LRCT changed;
    if (HasOnlyAStub(signal)) {
        changed = ClearStubEndMarks(signal);
    } else {
        Normaliser(signal).Run();
        changed = MarkEndsAndMerge(signal);
    }
    // Nodes are freed only now, when the indexes that refer to them are gone.
    DropRemovedEntries(signal);
    signal.frame = SignalFrame(signal);
    RefileSignalGroup(signal);
    NoteObjectArea(circuit, signal);
    // Covers only dots and loose ends that came or went; a rebuild that changes none asks for no
    // redrawing here.
    if (!changed.IsEmpty()) {
        Editor().SetCircuitUpdate(circuit, signal.page, changed.Grown(2 * kGridStep));
    }
}

// Uses the same counting as a rebuild but walks the whole list, so the cost grows with the signal.
// The answer depends on the present marks, since a dot on another entry hides that arm.
bool EndIsJunction(const SignalRec& signal, const SegmentNode& segment, LPNT point) {
    ArmCounter arms(segment, point);
    for (const SegmentNode& entry : SegmentsOf(signal)) arms.Add(entry);
    return arms.IsJunction();
}

}  // namespace drawing
