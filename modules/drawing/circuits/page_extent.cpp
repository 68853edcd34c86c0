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

bool IsTracked(const Record& object) {
    return object.as<DeviceRec>() || object.as<SignalRec>() || object.as<MiscItem>();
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

// Whether each edge of the frame that `area` reached is reached by some other object as well.
bool EdgesHeldWithout(const PageContentFrame& contents, const Record& object, const LRCT& area) {
    const LRCT& frame = contents.frame;
    bool top = area.top > frame.top, left = area.left > frame.left;
    bool bottom = area.bottom < frame.bottom, right = area.right < frame.right;
    for (const auto& [other, reach] : contents.onEdge) {
        if (top && left && bottom && right) return true;
        if (other == &object) continue;
        top |= reach.top <= frame.top;
        left |= reach.left <= frame.left;
        bottom |= reach.bottom >= frame.bottom;
        right |= reach.right >= frame.right;
    }
    return top && left && bottom && right;
}

void Forget(PageContentFrame& contents) {
    contents.known = false;
    contents.frame = {};
    contents.onEdge.clear();
}

void Grow(PageContentFrame& contents, const Record& object, const LRCT& area) {
    if (!contents.frame.IsEmpty() && !ReachesEdge(area, contents.frame)) return;
    const LRCT grown = UTLRECTUNION(contents.frame, area);
    if (grown != contents.frame) {
        contents.frame = grown;
        std::erase_if(contents.onEdge,
                      [&](const auto& entry) { return !ReachesEdge(entry.second, grown); });
    }
    contents.onEdge[&object] = area;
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
    std::vector<std::pair<const Record*, LRCT>> reaching;
    size_t pruneAt = 64;
    const auto prune = [&] {
        std::erase_if(reaching, [&](const auto& entry) {
            return !ReachesEdge(entry.second, contents.frame);
        });
    };
    ForEachObject(circuit, [&](const Record& object) {
        const Share share = ShareOf(object);
        if (!share.drawn || share.page != page) return;
        contents.frame = UTLRECTUNION(contents.frame, share.area);
        if (!ReachesEdge(share.area, contents.frame)) return;
        reaching.emplace_back(&object, share.area);
        if (reaching.size() >= pruneAt) {
            prune();
            pruneAt = std::max<size_t>(64, 2 * reaching.size());
        }
    });
    prune();
    for (const auto& [object, area] : reaching) contents.onEdge[object] = area;
    contents.known = true;
}

}  // namespace

void NoteObjectArea(CircuitRec& circuit, const Record& object) {
    if (!IsTracked(object)) return;
    const Share share = ShareOf(object);
    for (int page = 1; page <= circuit.PageCount(); ++page) {
        PageRec* record = circuit.Page(page);
        if (!record || !record->contents.known) continue;
        PageContentFrame& contents = record->contents;
        const bool here = share.drawn && share.page == page;
        if (const auto edge = contents.onEdge.find(&object); edge != contents.onEdge.end()) {
            const bool keeps = here && KeepsEdges(edge->second, share.area, contents.frame);
            if (!keeps && !EdgesHeldWithout(contents, object, edge->second)) {
                Forget(contents);
                continue;
            }
            contents.onEdge.erase(edge);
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
    for (const auto& record : circuit.pages) {
        if (!record) continue;
        PageContentFrame& contents = record->contents;
        const auto edge = contents.onEdge.find(&object);
        if (edge == contents.onEdge.end()) continue;
        if (EdgesHeldWithout(contents, object, edge->second)) {
            contents.onEdge.erase(edge);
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
