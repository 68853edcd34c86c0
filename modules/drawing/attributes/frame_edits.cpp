/*
 * Repositions and remeasures text frames while keeping the texts grouped with a name beside it.
 * FollowersOf decides which entries go along, and frame n of the name is paired with frame n of
 * each follower. Moving shifts the followers by the same offset, whereas turning, realigning and
 * remeasuring stack them afresh through AttrRegroupFrames. Stacking reads measured rectangles, so
 * the name has to be measured first.
 */
#include "modules/drawing/attributes/frame_edits.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/attributes/object_redraw.h"
#include "modules/drawing/attributes/placement.h"
#include "modules/drawing/editing/orientation.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNoFrameToMove = 8992;
constexpr ErrorCode kErrNoFrameToMeasure = 8993;
constexpr ErrorCode kErrObjectHasNoTexts = 9048;

// Frames count from 0 here and from 1 in NthOrNull, so frame 0 asks for item 1. Callers take null
// to mean that there is no such frame.
const TextFrame* FrameAt(const AttrEntry& entry, int frame) {
    return NthOrNull(entry.frames, frame + 1);
}

// The entries that go wherever this one goes: none unless it is the object's name.
std::vector<AttrEntry*> FollowersOf(const Record& object, const AttrEntry& leader) {
    // The result points into the object's own list, so it must not be kept across changes to that
    // list.
    std::vector<AttrEntry*> followers;
    AttrList* own = AttrObjLists(object).own;
    if (!own || leader.number != AttrNameField(object)) return followers;
    for (AttrEntry& entry : *own) {
        if (&entry != &leader && entry.IsLive() && entry.flags.Has(AttrFlag::GroupWithName)) {
            followers.push_back(&entry);
        }
    }
    return followers;
}

// Gives the place for the text that follows this one in a stack. Just the anchor changes, to a
// corner chosen by the rotation; alignment and rotation carry over from the frame above.
FramePlace LineUnder(const TextFrame& frame) {
    FramePlace place = PlaceOf(frame);
    switch (frame.rotation) {
        case Orientation::South: place.anchor = frame.rect.TopLeft(); break;
        case Orientation::East: place.anchor = {frame.rect.bottom, frame.rect.left}; break;
        default: place.anchor = frame.rect.BottomRight();
    }
    return place;
}

// Places one frame of each follower, in list order. The first stacked text is placed relative to
// the name, and each later one under the text before it. The unit stands outside the stack: with
// followers A, unit, B, both A and the unit are placed from the name, and B goes under A.
void StackUnder(const CircuitRec* design, const TextFrame& nameFrame, int frame,
                const std::vector<AttrEntry*>& followers) {
    std::optional<FramePlace> nextLine;
    for (AttrEntry* entry : followers) {
        const bool inStack = entry->number != kFieldUnit;
        AttrRefreshFrame(design, *entry, frame,
                         inStack && nextLine
                             ? *nextLine
                             : AttrGroupedFramePos(nullptr, entry->number, nameFrame));
        // Looked up after the refresh, since the next line depends on the rectangle as now
        // measured. A follower without this frame does not move the stack on.
        const TextFrame* placed = FrameAt(*entry, frame);
        if (inStack && placed) nextLine = LineUnder(*placed);
    }
}

// The shared path of turning and realigning. The old area is taken before the frame is refreshed,
// and the followers are stacked after it, because they are placed by the new rectangle.
void Reshape(Record& object, AttrEntry& entry, int frame, const FramePlace& place, bool redraw) {
    const LRCT before = AttrEntryFramesRect(entry);
    AttrRefreshFrame(ObjectDesign(&object), entry, frame, place);
    AttrRegroupFrames(object, entry.number, redraw);
    RefreshAfterTextChange(object);
    RedrawObjectArea(object, UTLRECTUNION(before, AttrEntryFramesRect(entry)));
}

void RefreshList(const Record& object, AttrList& list) {
    const LRCT before = AttrListFramesRect(list);
    for (AttrEntry& entry : list) AttrRefreshFrames(ObjectDesign(&object), entry);
    RedrawObjectArea(object, AttrListFramesRect(list, before));
}

}  // namespace

// Does nothing when the object has no own list, or the field has no entry or is not shown. For
// fields other than the name, FollowersOf returns nothing and the function ends there.
void AttrRegroupFrames(Record& object, FieldNumber field, bool redraw) {
    const AttrList* own = AttrObjLists(object).own;
    const AttrEntry* name = own ? AttrFindEntryByNum(*own, field) : nullptr;
    if (!name || !name->IsShown()) return;
    const std::vector<AttrEntry*> followers = FollowersOf(object, *name);
    if (followers.empty()) return;

    const LRCT before = AttrListFramesRect(*own);
    // Each frame of the name gets its own stack. A name with two frames runs for 0 and 1 and stops
    // at 2, where FrameAt gives null.
    for (int frame = 0; const TextFrame* nameFrame = FrameAt(*name, frame); ++frame) {
        StackUnder(ObjectDesign(&object), *nameFrame, frame, followers);
    }
    RefreshAfterTextChange(object);
    if (redraw) RedrawObjectArea(object, AttrListFramesRect(*own, before));
}

// The offset is added to the present anchor, and the frame is then refreshed there. A missing
// frame is passed over silently, which lets AttrSetFramePos call this for followers that have
// fewer frames than the name.
void AttrMoveFrame(const CircuitRec* design, AttrEntry& entry, int frame, LPNT offset) {
    const TextFrame* moved = FrameAt(entry, frame);
    if (!moved) return;
    FramePlace place = PlaceOf(*moved);
    place.anchor += offset;
    AttrRefreshFrame(design, entry, frame, place);
}

// Followers are shifted rather than restacked, so a follower keeps its distance from the name.
void AttrSetFramePos(Record& object, AttrEntry& entry, int frame, LPNT offset) {
    if (!FrameAt(entry, frame)) return ErrorSet(kErrNoFrameToMove, &entry);
    const CircuitRec* design = ObjectDesign(&object);
    AttrMoveFrame(design, entry, frame, offset);
    for (AttrEntry* follower : FollowersOf(object, entry)) {
        AttrMoveFrame(design, *follower, frame, offset);
    }
    RefreshAfterTextChange(object);
}

// A missing frame sets an error and gives an empty rectangle; followers without that frame are
// left out. A name from top 10 to bottom 20 with a follower from 20 to 30 measures 10 to 30.
LRCT AttrGetFrameRect(const Record& object, const AttrEntry& entry, int frame) {
    const TextFrame* own = FrameAt(entry, frame);
    if (!own) {
        ErrorSet(kErrNoFrameToMeasure, &entry);
        return {};
    }
    LRCT rect = own->rect;
    for (const AttrEntry* follower : FollowersOf(object, entry)) {
        if (const TextFrame* other = FrameAt(*follower, frame)) {
            rect = UTLRECTUNION(rect, other->rect);
        }
    }
    return rect;
}

void AttrTurnFrame(Record& object, AttrEntry& entry, int frame, bool anticlockwise, bool redraw) {
    if (const TextFrame* old = FrameAt(entry, frame)) {
        const Orientation rotation = TurnOrientation(old->rotation, anticlockwise);
        // Anchor and alignment stay, so the text turns about its anchor.
        Reshape(object, entry, frame, {old->anchor, old->alignment, rotation}, redraw);
    }
}

void AttrSetFrameAlign(Record& object, AttrEntry& entry, int frame, EUTLANCHOR alignment,
                       bool redraw) {
    if (const TextFrame* old = FrameAt(entry, frame)) {
        Reshape(object, entry, frame, {old->anchor, alignment, old->rotation}, redraw);
    }
}

bool AttrRefreshObjFrames(Record& object, FieldNumber field, bool regroup) {
    // A pin's texts are remeasured with its device, so the call is passed on to the owner.
    if (AnyDevice* owner = DeviceOfPin(&object))
        return AttrRefreshObjFrames(*owner, field, regroup);
    if (!object.as<AnySignal>() && !object.as<AnyDevice>()) {
        ErrorSet(kErrObjectHasNoTexts, &object);
        return false;
    }

    RefreshList(object, *AttrObjLists(object).own);
    if (auto* device = object.as<AnyDevice>()) {
        // Pins are numbered from 1, so the count itself is included. A pin without a state has no
        // list to refresh.
        for (int index = 1; index <= device->Source().PinCount(); ++index) {
            if (PinState* pin = device->StateOfPin(index)) RefreshList(object, pin->attributes);
        }
    }
    // After all lists are remeasured, as the stack is built from the name's current rectangle.
    if (regroup) AttrRegroupFrames(object, field, true);
    RefreshAfterTextChange(object);
    return true;
}

bool AttrRefreshObjName(Record& object) {
    return AttrRefreshObjFrames(object, AttrNameField(object), true);
}

void AttrRefreshCctNames(CircuitRec& circuit, bool regroup) {
    ScanCircuit(*circuit.design, kVisitAllDevices | kVisitAllSignals, WalkMode::Everything,
                [&](Record& object) {
                    // The name field is asked for per object, since the scan mixes devices and
                    // signals.
                    return AttrRefreshObjFrames(object, AttrNameField(object), regroup);
                });
}

}  // namespace drawing
