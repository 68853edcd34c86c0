#include "modules/drawing/attributes/placement.h"

#include <algorithm>

#include "core/strings/ascii.h"
#include "core/strings/bounded_string.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/editing/orientation.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrBadTextRotation = 9021;
constexpr ErrorCode kErrBadDeviceOrientation = 9023;

constexpr size_t kMaxPositionLength = 16;
constexpr size_t kMaxCoordinateLength = 32;
constexpr int32_t kOverlongCoordinate = -999;
constexpr int32_t kFarthestOffset = 1 << 24;

// An alignment as a column and a row of the text box, each 0, 1 or 2.
EUTLANCHOR AlignmentAt(int column, int row) { return FrameOrientToInternal(row * 3 + column); }
int ColumnOf(EUTLANCHOR alignment) { return FrameOrientToExternal(alignment) % 3; }
EUTLANCHOR AtTop(EUTLANCHOR alignment) { return AlignmentAt(ColumnOf(alignment), 0); }
EUTLANCHOR AtBottom(EUTLANCHOR alignment) { return AlignmentAt(ColumnOf(alignment), 2); }

struct Coordinate {
    int32_t value = 0;
    int side = 1;  // The column or row that lies on the anchor.
};

// Takes the number off the front of the text.
std::optional<Coordinate> AttrParseCoord(std::string_view& text) {
    const size_t start = text.find_first_of("-0123456789");
    if (start == text.npos) return std::nullopt;
    size_t end = start + 1;
    while (end < text.size() && IsAsciiDigit(text[end])) ++end;
    const std::string_view number = text.substr(start, end - start);
    text.remove_prefix(end);

    Coordinate coordinate;
    coordinate.value = number.size() > kMaxCoordinateLength
                           ? kOverlongCoordinate
                           : std::clamp(StrToLong(number), -kFarthestOffset, kFarthestOffset);
    if (text.starts_with('L') || text.starts_with('T')) coordinate.side = 0;
    if (text.starts_with('R') || text.starts_with('B')) coordinate.side = 2;
    return coordinate;
}

bool DeviceHasPinOnSide(const DeviceRec& device, Orientation side) {
    for (const PinRec& pin : PinsOfDevice(device)) {
        if (pin.orientation == side) return true;
    }
    return false;
}

// The text turns with the device, unless it would then run into pins while the far side is free.
FramePlace PlaceOnTurnedDevice(const DeviceRec& device, const TextPosition& position) {
    using enum Orientation;
    const auto [y, x] = position.offset;
    const LRCT& body = device.body;
    const auto onlyOn = [&](Orientation side, Orientation opposite) {
        return DeviceHasPinOnSide(device, side) && !DeviceHasPinOnSide(device, opposite);
    };
    const bool blocked = (x <= 0 && onlyOn(South, North)) || (y <= 0 && onlyOn(West, East)) ||
                         (x > body.Height() && onlyOn(North, South)) ||
                         (y > body.Width() && onlyOn(East, West));
    if (!blocked) return {{body.bottom - x, body.left + y}, position.alignment};

    const bool atLeft = ColumnOf(position.alignment) == 0;
    return {{body.top + x, body.right - y},
            atLeft ? MirrorAnchorHorizontal(position.alignment) : position.alignment};
}

// The text stays as drawn, unless pins have come round to its side.
FramePlace PlaceOnMirroredDevice(const DeviceRec& device, const TextPosition& position) {
    using enum Orientation;
    const auto [y, x] = position.offset;
    const LRCT& body = device.body;
    if (x > 0 && x < body.Width()) {
        if (DeviceHasPinOnSide(device, y <= 0 ? North : South)) {
            return {{body.bottom + std::abs(y), body.left + x},
                    MirrorAnchorVertical(position.alignment)};
        }
    } else if (y > 0 && y < body.Height() && DeviceHasPinOnSide(device, x <= 0 ? West : East)) {
        return {{body.top + y, body.right - x}, MirrorAnchorHorizontal(position.alignment)};
    }
    return {body.TopLeft() + position.offset, position.alignment};
}

FramePlace PlaceOnDevice(const DeviceRec& device, const TextPosition& position, bool rotates) {
    if (IsQuarterTurned(device.orientation)) {
        FramePlace place = PlaceOnTurnedDevice(device, position);
        if (rotates) place.rotation = Orientation::North;
        return place;
    }
    if (!IsDeviceOrientation(device.orientation)) {
        ErrorSet(kErrBadDeviceOrientation, &device);
    } else if (device.orientation != Orientation::East) {
        return PlaceOnMirroredDevice(device, position);
    }
    return {device.body.TopLeft() + position.offset, position.alignment};
}

const DeviceRec* DeviceItself(const Record& object) {
    return object.as<AnyDevice>() ? SourceDeviceOf(&object) : nullptr;
}

std::optional<FramePlace> PlaceByPositionField(const Record& object, FieldNumber field,
                                               bool rotates) {
    if (field == kFieldInstName) {
        const AttrEntry* name = AttrObjFindEntry(object, kFieldName);
        if (!name || !name->IsShown()) field = kFieldName;
    }
    const FieldNumber positionField = AttrPositionField(AttrObjDesignTable(&object), field);
    if (positionField == kNoField) return std::nullopt;
    const std::string_view text = AttrGetObjValueByNum(object, positionField);
    const auto position =
        text.size() <= kMaxPositionLength ? AttrParsePosition(text) : std::nullopt;
    if (!position) return std::nullopt;

    if (const DeviceRec* device = DeviceItself(object)) {
        return PlaceOnDevice(*device, *position, rotates);
    }
    return FramePlace{position->offset, position->alignment};
}

std::optional<FramePlace> PlaceByName(const Record& object, const AttrList& own,
                                      FieldNumber field) {
    const AttrEntry* name = AttrFindEntryByNum(own, AttrNameField(object));
    if (!name || !name->IsShown()) return std::nullopt;
    return AttrGroupedFramePos(&own, field, name->frames.front());
}

FramePlace FindDefaultPlace(const Record& object, FieldNumber field) {
    const FieldDef* def = AttrGetObjFieldDef(object, field);
    const AttrFlags flags = def ? def->flags : AttrFlags();
    const bool rotates = flags.Has(AttrFlag::RotateWithObject);
    const AttrList* own = AttrObjLists(object).own;

    std::optional<FramePlace> place = PlaceByPositionField(object, field, rotates);
    if (!place && own && flags.Has(AttrFlag::GroupWithName)) {
        place = PlaceByName(object, *own, field);
    }
    if (!place && own) place = AttrNextFramePos(*own, object);
    if (place) return *place;

    const TextAnchor anchor = GetObjectTextAnchor(object);
    return {anchor.point, anchor.alignment, rotates ? anchor.rotation : Orientation::East};
}

// Whether a line that follows this frame would lie beyond the box.
bool ReachesBeyond(const TextFrame& frame, const LRCT& box) {
    switch (frame.rotation) {
        case Orientation::North: return frame.rect.right > box.right;
        case Orientation::South: return frame.rect.left < box.left;
        case Orientation::West: return frame.rect.top < box.top;
        default: return frame.rect.bottom > box.bottom;
    }
}

const TextFrame* LastLine(const AttrList& list) {
    const TextFrame* last = nullptr;
    LRCT box;
    for (const AttrEntry& entry : list) {
        for (const TextFrame& frame : entry.frames) {
            if (last && !ReachesBeyond(frame, box)) continue;
            box = UTLRECTUNION(box, frame.rect);
            last = &frame;
        }
    }
    return last;
}

}  // namespace

std::optional<TextPosition> AttrParsePosition(std::string_view text) {
    const auto x = AttrParseCoord(text);
    const auto y = AttrParseCoord(text);
    if (!x || !y) return std::nullopt;
    return TextPosition{{y->value, x->value}, AlignmentAt(x->side, y->side)};
}

FramePlace AttrDefaultFramePos(const Record& object, FieldNumber field) {
    FramePlace place = FindDefaultPlace(object, field);
    if (field == kFieldBusInfo) {
        const LPNT pixels = Settings().breakoutTextOffset;
        place.anchor += {pixels.v * kUnitsPerPixel, pixels.h * kUnitsPerPixel};
    }
    return place;
}

std::optional<FramePlace> AttrNextFramePos(const AttrList& list, const Record& object) {
    const TextFrame* last = LastLine(list);
    if (!last) return std::nullopt;
    const LRCT& line = last->rect;
    const DeviceRec* device = DeviceItself(object);
    const LRCT body = device ? GetDeviceFrame(*device, FramePart::Body) : LRCT();
    const LRCT both = UTLRECTUNION(line, body);

    // A line that would run into the device goes to its far side.
    FramePlace place = PlaceOf(*last);
    const auto advance = [&](int32_t& coordinate, int32_t step, bool collides, int32_t farSide) {
        coordinate += step;
        if (!device || !collides) return;
        coordinate = farSide;
        const bool forwards =
            last->rotation == Orientation::East || last->rotation == Orientation::North;
        place.alignment = forwards ? AtTop(place.alignment) : AtBottom(place.alignment);
    };
    const int32_t width = line.Width();
    const int32_t height = line.Height();
    switch (last->rotation) {
        case Orientation::North:
            advance(place.anchor.h, width, body.left < line.right + width, both.right);
            break;
        case Orientation::South:
            advance(place.anchor.h, -width, line.left - width < body.left, both.left);
            break;
        case Orientation::West:
            advance(place.anchor.v, -height, line.top - height < body.bottom, both.top);
            break;
        default: advance(place.anchor.v, height, body.top < line.bottom + height, both.bottom);
    }
    return place;
}

FramePlace AttrGroupedFramePos(const AttrList* list, FieldNumber field,
                               const TextFrame& nameFrame) {
    const bool beside = field == kFieldUnit;
    LRCT box = nameFrame.rect;
    if (list && !beside) {
        for (const AttrEntry& entry : *list) {
            if (entry.IsShown() && entry.flags.Has(AttrFlag::GroupWithName)) {
                box = UTLRECTUNION(box, entry.frames.front().rect);
            }
        }
    }

    FramePlace place{.rotation = nameFrame.rotation};
    switch (nameFrame.rotation) {
        case Orientation::West: place.alignment = EUTLANCHOR::TopRight; [[fallthrough]];
        case Orientation::North: place.anchor = beside ? box.TopLeft() : box.BottomRight(); break;
        case Orientation::South: place.anchor = beside ? box.BottomRight() : box.TopLeft(); break;
        case Orientation::East:
            place.anchor = beside ? LPNT{box.top, box.right} : LPNT{box.bottom, box.left};
            break;
        default: ErrorSetCode(kErrBadTextRotation);
    }
    return place;
}

}  // namespace drawing
