// Setting, showing, hiding and removing the attribute values of design objects, with all that
// follows: text frames, name groups, redrawing, change marks and the fields' side effects.
//
//   AttrSetObjValue(device, kFieldName, "U1", {.frame = 0});  // Set it and show it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modules/clients/attribute_records.h"

namespace drawing {

// A field, by its number, its name or an entry of the object's own list. A valid name that the
// design does not know becomes a new field.
struct FieldRef {
    FieldRef(FieldNumber fieldNumber) : number(fieldNumber) {}
    FieldRef(std::string_view fieldName) : name(fieldName) {}
    FieldRef(const std::string& fieldName) : name(fieldName) {}
    FieldRef(const char* fieldName) : name(fieldName) {}
    FieldRef(const AttrEntry& ownEntry) : number(ownEntry.number) {}

    FieldNumber number = kNoField;
    std::string_view name;
};

// Frame indexes beside those of existing frames.
inline constexpr int kKeepFrames = -1;    // Setting: leave them. Removing: remove the entry.
inline constexpr int kDefaultFrame = -2;  // Show it if the field is Visible, except on a signal.
inline constexpr int kNewFrame = kMaxTextFrames;   // Setting: add one.
inline constexpr int kAllFrames = kMaxTextFrames;  // Removing: hide the value.

struct SetOptions {
    int frame = kKeepFrames;
    AttrFlags flags = {};  // Added to the entry's, as are the field's.
    // Of the frame; without one, the frame stays or takes its default place.
    std::optional<LPNT> anchor = {};
    EUTLANCHOR alignment = EUTLANCHOR::TopLeft;
    // A signal's Name goes to its whole name group, as its other fields always do.
    bool group = true;
    bool redraw = true;
    bool sideEffects = true;
};

// The general operation: sets the value or, given none, removes the frame or the entry.
bool AttrSetObjAttribute(Record& object, FieldRef field, std::optional<std::string_view> value,
                         const SetOptions& options);

inline bool AttrSetObjValue(Record& object, FieldRef field, std::string_view value,
                            const SetOptions& options = {}) {
    return AttrSetObjAttribute(object, field, value, options);
}
// For this one record, without side effects.
bool AttrSetObjValueQuiet(Record& object, FieldRef field, std::string_view value,
                          SetOptions options = {});
inline bool AttrSetObjValueKeepVis(Record& object, FieldRef field, std::string_view value,
                                   AttrFlags flags = {}) {
    return AttrSetObjValue(object, field, value, {.flags = flags});
}

// Removes the entry or, with a frame index, frames of it.
inline bool AttrRemoveObjField(Record& object, FieldRef field, const SetOptions& options = {}) {
    return AttrSetObjAttribute(object, field, std::nullopt, options);
}
// For this one record, without side effects.
bool AttrRemoveObjFieldQuiet(Record& object, FieldRef field, SetOptions options = {});

// Shows or hides the value; true without a change if the object has none.
bool AttrSetObjVis(Record& object, FieldRef field, bool show, bool redraw = true);
// Shows the value once more, at the bottom right corner of that frame.
bool AttrDuplicateFrame(Record& object, AttrEntry& entry, int frame, bool redraw = true);
// Sets the field that a ".List" field belongs to, to one of its items, counted from 1.
bool AttrChooseListItem(Record& object, FieldNumber listField, int item);

}  // namespace drawing
