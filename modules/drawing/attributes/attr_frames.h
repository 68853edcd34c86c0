// The text frames of attribute entries. Frames count from 0.
#pragma once

#include <string>

#include "modules/clients/attribute_records.h"

namespace drawing {

// Where and how a frame is to stand.
struct FramePlace {
    LPNT anchor = {};
    EUTLANCHOR alignment = EUTLANCHOR::TopLeft;
    Orientation rotation = Orientation::East;
};
inline FramePlace PlaceOf(const TextFrame& frame) {
    return {frame.anchor, frame.alignment, frame.rotation};
}

// Degrees anticlockwise.
int AttrTextAngle(Orientation rotation);
// The value, led by "<field name>=" if the entry asks for that.
std::string AttrShownText(const CircuitRec* design, const AttrEntry& entry);

// False, with an error, above kMaxTextFrames.
bool AttrSetFrameCount(AttrEntry& entry, int count);
// A negative index removes all frames.
bool AttrDelFieldFrame(AttrEntry& entry, int index);
// Does not measure.
void AttrEntrySetFrame(AttrEntry& entry, int index, const FramePlace& place);

// These measure in the attribute font of the design, which may be null. An entry with nothing to
// show loses all its frames.
bool AttrAddFrame(const CircuitRec* design, AttrEntry& entry, const FramePlace& place);
void AttrRefreshFrame(const CircuitRec* design, AttrEntry& entry, int index,
                      const FramePlace& place);
void AttrRefreshFrameN(const CircuitRec* design, AttrEntry& entry, int index);
void AttrRefreshFrames(const CircuitRec* design, AttrEntry& entry);

void AttrListOffsetFrames(AttrList& list, LPNT offset);
// The union of the frames; of a list, those of its live entries united with `start`.
LRCT AttrEntryFramesRect(const AttrEntry& entry);
LRCT AttrListFramesRect(const AttrList& list, const LRCT& start = {});
bool AttrListFrameHitsRect(const AttrList& list, const LRCT& rect);

struct FrameHit {
    AttrEntry* entry = nullptr;
    int index = 0;

    explicit operator bool() const { return entry != nullptr; }
};
FrameHit AttrListHitFrame(const AttrList& list, LPNT point);

// Files and other modules number the alignments row by row, 0 to 8.
EUTLANCHOR FrameOrientToInternal(int code);
int FrameOrientToExternal(EUTLANCHOR alignment);

}  // namespace drawing
