#include "modules/drawing/circuits/page_extent.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace drawing {
namespace {

// What an object adds to the frame of its page: nothing unless it is drawn there.
struct Share {
    int page = 0;
    LRCT area;
    bool drawn = false;
};

Share ShareOf(const Record& object) {
    const int page = ObjectPageNumber(&object);
    const auto drawn = [&](const LRCT& area, bool hidden) {
        return Share{page, area, !hidden && !area.IsEmpty()};
    };
    if (const auto* device = object.as<DeviceRec>()) {
        return drawn(device->extent, device->flags.Has(DeviceFlag::Hidden));
    }
    if (const auto* signal = object.as<SignalRec>()) {
        return drawn(signal->frame, signal->flags.Has(SignalFlag::Hidden) || !signal->segments);
    }
    if (const auto* item = object.as<MiscItem>()) {
        return drawn(item->frame, item->flags.Has(MiscFlag::Hidden));
    }
    return {};
}

PageEdgeSlot* SlotOf(const Record& object) {
    auto& record = const_cast<Record&>(object);
    if (auto* device = record.as<DeviceRec>()) return &device->pageEdge;
    if (auto* signal = record.as<SignalRec>()) return &signal->pageEdge;
    if (auto* item = record.as<MiscItem>()) return &item->pageEdge;
    return nullptr;
}

constexpr size_t kNotListed = SIZE_MAX;

// Where the page lists the object among those on its edges.
size_t PlaceOf(const PageContentFrame& contents, const PageEdgeSlot& slot, const Record& object) {
    const size_t at = size_t{slot.place} - 1;
    return slot.place != 0 && at < contents.onEdge.size() && contents.onEdge[at].object == &object
               ? at
               : kNotListed;
}

// Counts the area among the holders of each edge of the frame that it reaches, or no longer.
void CountHolders(PageContentFrame& contents, const LRCT& area, bool listed) {
    const LRCT& frame = contents.frame;
    PageContentFrame::EdgeHolders& holders = contents.holders;
    const auto count = [listed](uint32_t& holding) { listed ? ++holding : --holding; };
    if (area.top <= frame.top) count(holders.top);
    if (area.left <= frame.left) count(holders.left);
    if (area.bottom >= frame.bottom) count(holders.bottom);
    if (area.right >= frame.right) count(holders.right);
}

void List(PageContentFrame& contents, const Record& object, const LRCT& area) {
    contents.onEdge.push_back({&object, area});
    SlotOf(object)->place = static_cast<uint32_t>(contents.onEdge.size());
    CountHolders(contents, area, true);
}

void Unlist(PageContentFrame& contents, size_t at) {
    CountHolders(contents, contents.onEdge[at].area, false);
    if (at + 1 != contents.onEdge.size()) {
        contents.onEdge[at] = contents.onEdge.back();
        SlotOf(*contents.onEdge[at].object)->place = static_cast<uint32_t>(at + 1);
    }
    contents.onEdge.pop_back();
}

bool ReachesEdge(const LRCT& area, const LRCT& frame) {
    return area.top <= frame.top || area.left <= frame.left || area.bottom >= frame.bottom ||
           area.right >= frame.right;
}

// Whether an area that reached some edges of the frame as `before` still reaches each of them.
bool KeepsEdges(const LRCT& before, const LRCT& after, const LRCT& frame) {
    return (before.top > frame.top || after.top <= frame.top) &&
           (before.left > frame.left || after.left <= frame.left) &&
           (before.bottom < frame.bottom || after.bottom >= frame.bottom) &&
           (before.right < frame.right || after.right >= frame.right);
}

// Whether each edge of the frame that the listed object at `at` reached is reached by some other
// listed object as well.
bool EdgesHeldWithout(const PageContentFrame& contents, size_t at) {
    const LRCT& frame = contents.frame;
    const LRCT& area = contents.onEdge[at].area;
    const PageContentFrame::EdgeHolders& holders = contents.holders;
    return (area.top > frame.top || holders.top > 1) &&
           (area.left > frame.left || holders.left > 1) &&
           (area.bottom < frame.bottom || holders.bottom > 1) &&
           (area.right < frame.right || holders.right > 1);
}

void Forget(PageContentFrame& contents) {
    contents.known = false;
    contents.frame = {};
    contents.onEdge.clear();
    contents.holders = {};
}

// Drops the listed objects that the frame has grown past, now and then, so that the list stays
// near the number of objects on the edges and each object added costs a constant share. Those
// dropped reach no edge, so the holders stay as they are.
void Prune(PageContentFrame& contents) {
    constexpr size_t kFewest = 64;
    if (contents.onEdge.size() < contents.pruneAt) return;
    size_t kept = 0;
    for (const PageContentFrame::OnEdge& entry : contents.onEdge) {
        if (!ReachesEdge(entry.area, contents.frame)) continue;
        SlotOf(*entry.object)->place = static_cast<uint32_t>(kept + 1);
        contents.onEdge[kept++] = entry;
    }
    contents.onEdge.resize(kept);
    contents.pruneAt = std::max(kFewest, 2 * kept);
}

// Every listed area lies within the frame, so none reaches an edge that the frame grows past.
void MoveEdges(PageContentFrame& contents, const LRCT& grown) {
    const LRCT& frame = contents.frame;
    PageContentFrame::EdgeHolders& holders = contents.holders;
    if (grown.top != frame.top) holders.top = 0;
    if (grown.left != frame.left) holders.left = 0;
    if (grown.bottom != frame.bottom) holders.bottom = 0;
    if (grown.right != frame.right) holders.right = 0;
    contents.frame = grown;
}

void Grow(PageContentFrame& contents, const Record& object, const LRCT& area) {
    if (!contents.frame.IsEmpty() && !ReachesEdge(area, contents.frame)) return;
    MoveEdges(contents, UTLRECTUNION(contents.frame, area));
    List(contents, object, area);
    Prune(contents);
}

template <typename Visit>
void ForEachObject(CircuitRec& circuit, Visit visit) {
    for (const DeviceRec& device : DevicesOf(circuit)) visit(device);
    for (const SignalRec& signal : SignalsOf(circuit)) visit(signal);
    for (const MiscPictRec& picture : PicturesOf(circuit)) visit(picture);
    for (const MiscTextRec& text : TextsOf(circuit)) visit(text);
}

// One pass over a large circuit costs as much as the rest of an edit, so the frame and the objects
// on its edges come from the same one: an object that reaches the frame's edge at the end reached
// the frame as it stood once the object was added, so only those are kept, and those that the
// frame has since grown past are dropped now and then.
void Survey(CircuitRec& circuit, int page, PageContentFrame& contents) {
    Forget(contents);
    contents.pruneAt = 0;
    ForEachObject(circuit, [&](const Record& object) {
        const Share share = ShareOf(object);
        if (share.drawn && share.page == page) Grow(contents, object, share.area);
    });
    contents.pruneAt = 0;
    Prune(contents);
    contents.known = true;
}

}  // namespace

void NoteObjectArea(CircuitRec& circuit, const Record& object) {
    const PageEdgeSlot* slot = SlotOf(object);
    if (!slot) return;
    const Share share = ShareOf(object);
    for (int page = 1; page <= circuit.PageCount(); ++page) {
        PageRec* record = circuit.Page(page);
        if (!record || !record->contents.known) continue;
        PageContentFrame& contents = record->contents;
        const bool here = share.drawn && share.page == page;
        if (const size_t at = PlaceOf(contents, *slot, object); at != kNotListed) {
            const LRCT& before = contents.onEdge[at].area;
            const bool keeps = here && KeepsEdges(before, share.area, contents.frame);
            if (!keeps && !EdgesHeldWithout(contents, at)) {
                Forget(contents);
                continue;
            }
            Unlist(contents, at);
        }
        if (here) Grow(contents, object, share.area);
    }
}

void NoteObjectArea(const Record& object) {
    CircuitRec* circuit = nullptr;
    if (const auto* device = object.as<DeviceRec>()) circuit = device->circuit;
    if (const auto* signal = object.as<SignalRec>()) circuit = signal->circuit;
    if (circuit) NoteObjectArea(*circuit, object);
}

void NoteObjectGoing(CircuitRec& circuit, const Record& object) {
    const PageEdgeSlot* slot = SlotOf(object);
    if (!slot || slot->place == 0) return;
    for (const auto& record : circuit.pages) {
        if (!record) continue;
        PageContentFrame& contents = record->contents;
        const size_t at = PlaceOf(contents, *slot, object);
        if (at == kNotListed) continue;
        if (EdgesHeldWithout(contents, at)) {
            Unlist(contents, at);
        } else {
            Forget(contents);
        }
    }
}

void ForgetPageContents(CircuitRec& circuit, int page) {
    for (int number = 1; number <= circuit.PageCount(); ++number) {
        PageRec* record = circuit.Page(number);
        if (record && (page == kAllPages || page == number)) Forget(record->contents);
    }
}

LRCT PageContentArea(CircuitRec& circuit, int page) {
    PageRec* record = circuit.Page(page);
    if (!record) return {};
    if (!record->contents.known) Survey(circuit, page, record->contents);
    return record->contents.frame;
}

}  // namespace drawing
