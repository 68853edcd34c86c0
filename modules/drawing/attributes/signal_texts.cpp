/*
 * Shares out the texts of a signal when it is split, and strips its values when its wires go.
 * AttrCollectFrames notes the segment nearest to each text while the signal is whole. After the
 * split, AttrSplitSignalFrames copies the full list to the new signal and then removes each noted
 * text from one of the two lists.
 */
#include "modules/drawing/attributes/signal_texts.h"

#include <cstdint>
#include <unordered_set>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/signals/signal_names.h"

namespace drawing {
namespace {

int64_t PixelsBetween(int32_t a, int32_t b) {
    return int64_t{a / kUnitsPerPixel} - b / kUnitsPerPixel;
}

int64_t PixelsOutside(int32_t point, int32_t low, int32_t high) {
    if (point < low) return PixelsBetween(low, point);
    return point > high ? PixelsBetween(point, high) : 0;
}

// Expects end1 not to lie beyond end2 on either axis. A point 3 pixels above and 4 pixels left of
// the segment gives 9 + 16 = 25; comparing distances needs no root.
int64_t SquaredDistance(LPNT point, const SegmentNode& segment) {
    const int64_t dv = PixelsOutside(point.v, segment.end1.v, segment.end2.v);
    const int64_t dh = PixelsOutside(point.h, segment.end1.h, segment.end2.h);
    return dv * dv + dh * dh;
}

const SegmentNode* NearestSegment(const SignalRec& signal, const TextFrame& frame) {
    const LRCT& rect = frame.rect;
    // The edges are halved before they are added, so that large coordinates cannot overflow 32
    // bits. An empty rectangle is represented by its anchor.
    const LPNT centre = rect.IsEmpty()
                            ? frame.anchor
                            : LPNT{rect.top / 2 + rect.bottom / 2, rect.left / 2 + rect.right / 2};
    const SegmentNode* nearest = nullptr;
    int64_t best = 0;
    for (const SegmentNode& segment : SegmentsOf(signal)) {
        const int64_t distance = SquaredDistance(centre, segment);
        // On a tie the earlier segment stays. A signal without segments yields null.
        if (nearest && distance >= best) continue;
        nearest = &segment;
        best = distance;
    }
    return nearest;
}

void DropFrame(AttrList& list, const FrameNeighbour& text) {
    AttrEntry* entry = AttrFindEntryByNum(list, text.field);
    if (!entry || text.frame >= entry->frames.size()) return;
    entry->frames.erase(entry->frames.begin() + static_cast<ptrdiff_t>(text.frame));
}

}  // namespace

FrameNeighbours AttrCollectFrames(const SignalRec& signal) {
    FrameNeighbours neighbours;
    for (const AttrEntry& entry : signal.attributes) {
        if (!entry.IsLive()) continue;
        for (size_t i = 0; i < entry.frames.size(); ++i) {
            neighbours.push_back({entry.number, i, NearestSegment(signal, entry.frames[i])});
        }
    }
    return neighbours;
}

void AttrSplitSignalFrames(SignalRec& oldSignal, SignalRec& newSignal,
                           const FrameNeighbours& neighbours) {
    newSignal.attributes = AttrCopyList(oldSignal.attributes);
    if (neighbours.empty()) return;

    std::unordered_set<const SegmentNode*> kept;
    for (const SegmentNode& segment : SegmentsOf(oldSignal)) kept.insert(&segment);
    // From the back, so that the indexes of the frames still to come stay valid.
    for (auto text = neighbours.rbegin(); text != neighbours.rend(); ++text) {
        // The text is erased from the half that lacks its segment. A null nearest is not in the
        // set, so such a text ends up with the new signal.
        DropFrame((kept.contains(text->nearest) ? newSignal : oldSignal).attributes, *text);
    }
}

void AttrStripSignalList(SignalRec& signal) {
    const bool keepName = signal.bus || signal.flags.Has(SignalFlag::NamedByPin) ||
                          HasPageConnector(signal, kShownConnector);
    signal.attributes.remove_if(
        [&](const AttrEntry& entry) { return !keepName || entry.number != kFieldName; });
    // Only name entries can be left here; they keep their value and lose their frames.
    for (AttrEntry& name : signal.attributes) name.frames.clear();
}

}  // namespace drawing
