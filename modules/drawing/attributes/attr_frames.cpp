/*
 * Keeps the place of each text frame of an attribute entry and works out the rectangle its text
 * covers. A frame first gets its anchor, alignment and rotation; measuring then turns these, the
 * shown text and the attribute font into `rect`. Hit tests and unions read only `rect`, so they
 * are as current as the last measurement. Measuring can also remove frames, so an index or a frame
 * pointer may be void after it.
 */
#include "modules/drawing/attributes/attr_frames.h"

#include <algorithm>
#include <iterator>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/text/text_frames.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNoFrameToDelete = 8706;
constexpr ErrorCode kErrNoFrameToSet = 8707;
constexpr ErrorCode kErrBadFrameCount = 8712;

// The position in the table is the outside code, row times 3 plus column: BottomCentre, in row 2
// and column 1, is 7. Another order would change what stored codes mean.
constexpr EUTLANCHOR kAlignmentsByRow[] = {
    EUTLANCHOR::TopLeft,    EUTLANCHOR::TopCentre,    EUTLANCHOR::TopRight,
    EUTLANCHOR::LeftMiddle, EUTLANCHOR::Centre,       EUTLANCHOR::RightMiddle,
    EUTLANCHOR::BottomLeft, EUTLANCHOR::BottomCentre, EUTLANCHOR::BottomRight,
};

TextFrame* FrameAt(AttrEntry& entry, int index) {
    // A negative index becomes a huge unsigned number, so the one comparison rejects it as well as
    // an index past the end.
    const auto at = static_cast<size_t>(index);
    return at < entry.frames.size() ? &entry.frames[at] : nullptr;
}

WinFont AttributeFont(const CircuitRec* design) {
    WinFont font = GetCurrentFontInfo(TextKind::Attribute);
    if (design && !design->attributeFont.face.empty()) CopyFontRec(font, design->attributeFont);
    return font;
}

// Of all frames if `only` is null.
void Measure(const CircuitRec* design, AttrEntry& entry, const TextFrame* only) {
    // A hidden entry keeps its frames and their old rectangles.
    if (!entry.IsShown()) return;
    const std::string text = AttrShownText(design, entry);
    if (text.empty()) return entry.frames.clear();

    WinFont font = AttributeFont(design);
    for (TextFrame& frame : entry.frames) {
        if (only && only != &frame) continue;
        // One font serves all the frames, so its angle is set anew for each.
        font.angle = AttrTextAngle(frame.rotation);
        const LRCT box = MeasureText(font, frame.anchor, frame.alignment, text);
        // If measuring yields nothing, the last rectangle stays.
        if (!box.IsEmpty()) frame.rect = box;
    }
}

}  // namespace

int AttrTextAngle(Orientation rotation) {
    switch (rotation) {
        case Orientation::North: return 90;
        case Orientation::South: return 270;
        case Orientation::West: return 180;
        default: return 0;
    }
}

std::string AttrShownText(const CircuitRec* design, const AttrEntry& entry) {
    // The field name comes from the design's table, so without a design the value stands alone.
    // With the name in front, even an empty value gives a text, "Name=", and the entry keeps its
    // frames.
    if (!design || !entry.flags.Has(AttrFlag::ShowFieldName)) return entry.value;
    return std::string(AttrEntryName(entry, AttrObjDesignTable(design))) + '=' + entry.value;
}

bool AttrSetFrameCount(AttrEntry& entry, int count) {
    if (count < 0 || count > kMaxTextFrames) {
        ErrorSet(kErrBadFrameCount, &entry);
        return false;
    }
    // Growing appends default frames, still to be placed and measured; shrinking drops the last
    // ones.
    entry.frames.resize(static_cast<size_t>(count));
    return true;
}

bool AttrDelFieldFrame(AttrEntry& entry, int index) {
    if (index < 0) return AttrSetFrameCount(entry, 0);
    if (!FrameAt(entry, index)) {
        ErrorSet(kErrNoFrameToDelete, &entry);
        return false;
    }
    entry.frames.erase(entry.frames.begin() + index);
    return true;
}

void AttrEntrySetFrame(AttrEntry& entry, int index, const FramePlace& place) {
    TextFrame* frame = FrameAt(entry, index);
    if (!frame) return ErrorSet(kErrNoFrameToSet, &entry);
    frame->anchor = place.anchor;
    frame->alignment = place.alignment;
    frame->rotation = place.rotation;
}

bool AttrAddFrame(const CircuitRec* design, AttrEntry& entry, const FramePlace& place) {
    const int index = static_cast<int>(entry.frames.size());
    if (!AttrSetFrameCount(entry, index + 1)) return false;
    // Measuring clears the frames of a shown entry without text, so true does not promise that the
    // new frame is still there.
    AttrRefreshFrame(design, entry, index, place);
    return true;
}

void AttrRefreshFrame(const CircuitRec* design, AttrEntry& entry, int index,
                      const FramePlace& place) {
    // Tested here so that a missing frame passes silently; AttrEntrySetFrame would record an
    // error.
    if (!FrameAt(entry, index)) return;
    AttrEntrySetFrame(entry, index, place);
    AttrRefreshFrameN(design, entry, index);
}

void AttrRefreshFrameN(const CircuitRec* design, AttrEntry& entry, int index) {
    if (const TextFrame* frame = FrameAt(entry, index)) Measure(design, entry, frame);
}

void AttrRefreshFrames(const CircuitRec* design, AttrEntry& entry) {
    Measure(design, entry, nullptr);
}

void AttrListOffsetFrames(AttrList& list, LPNT offset) {
    for (AttrEntry& entry : list) {
        for (TextFrame& frame : entry.frames) {
            // Anchor and rectangle move together, which saves measuring the text again.
            frame.anchor += offset;
            frame.rect = frame.rect.Moved(offset);
        }
    }
}

LRCT AttrEntryFramesRect(const AttrEntry& entry) {
    LRCT all;
    for (const TextFrame& frame : entry.frames) all = UTLRECTUNION(all, frame.rect);
    return all;
}

LRCT AttrListFramesRect(const AttrList& list, const LRCT& start) {
    LRCT all = start;
    for (const AttrEntry& entry : list) {
        const LRCT rect = entry.IsLive() ? AttrEntryFramesRect(entry) : LRCT();
        if (!rect.IsEmpty()) all = UTLRECTUNION(all, rect);
    }
    return all;
}

bool AttrListFrameHitsRect(const AttrList& list, const LRCT& rect) {
    for (const AttrEntry& entry : list) {
        for (const TextFrame& frame : entry.frames) {
            const LRCT& text = frame.rect;
            // The comparisons are strict, so rectangles that only share an edge do not hit: text
            // from 10 to 20 misses a rectangle that starts at 20.
            if (text.top < rect.bottom && text.bottom > rect.top && text.left < rect.right &&
                text.right > rect.left) {
                return true;
            }
        }
    }
    return false;
}

FrameHit AttrListHitFrame(const AttrList& list, LPNT point) {
    for (const AttrEntry& entry : list) {
        for (size_t i = 0; i < entry.frames.size(); ++i) {
            if (entry.frames[i].rect.Contains(point)) {
                // The first match in list order wins. The cast lets the caller change the entry
                // although the search takes a const list.
                return {const_cast<AttrEntry*>(&entry), static_cast<int>(i)};
            }
        }
    }
    return {};
}

EUTLANCHOR FrameOrientToInternal(int code) {
    const auto index = static_cast<size_t>(code);
    // Codes outside 0 to 8, negative ones included, give TopLeft.
    return kAlignmentsByRow[index < std::size(kAlignmentsByRow) ? index : 0];
}

int FrameOrientToExternal(EUTLANCHOR alignment) {
    const auto* found =
        std::find(std::begin(kAlignmentsByRow), std::end(kAlignmentsByRow), alignment);
    return found == std::end(kAlignmentsByRow) ? 0 : static_cast<int>(found - kAlignmentsByRow);
}

}  // namespace drawing
