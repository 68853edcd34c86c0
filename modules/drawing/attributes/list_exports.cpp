// The exported functions for attribute lists and their entries.
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/type_records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/field_table.h"

using namespace drawing;

AttrList SxmAttrCopyList(const AttrList& list) { return AttrCopyList(list); }

// Empties the list and destroys its entries; the list object stays with the caller and can be
// filled again.
void SxmAttrDisposeList(AttrList& list) { list.clear(); }

// An empty optional means there is no entry, as opposed to an entry with an empty value. The view
// points into the entry, so it holds only until that value changes or the entry goes.
std::optional<std::string_view> SxmAttrGetValueByNum(const AttrList& list, const FieldTable* table,
                                                     FieldNumber field) {
    if (const AttrEntry* entry = AttrFindEntry(list, table, field)) return entry->value;
    return std::nullopt;
}

std::optional<std::string_view> SxmAttrGetValueByName(const AttrList& list, const FieldTable* table,
                                                      std::string_view name) {
    if (const AttrEntry* entry = AttrFindEntry(list, table, name)) return entry->value;
    return std::nullopt;
}

AttrEntry* SxmAttrSetValueByNum(AttrList& list, FieldNumber field, std::string_view value) {
    return &AttrListSetByNum(list, field, value, AttrFlag::Changed);
}

AttrEntry* SxmAttrSetValueByName(AttrList& list, std::string_view name, std::string_view value) {
    return &AttrListSetByName(list, name, value, AttrFlag::Changed);
}

AttrEntry* SxmAttrGetFieldByNum(AttrList& list, const FieldTable* table, FieldNumber field) {
    return AttrFindEntry(list, table, field);
}

AttrEntry* SxmAttrGetFieldByName(AttrList& list, const FieldTable* table, std::string_view name) {
    return AttrFindEntry(list, table, name);
}

// A null `after` gives the first live entry. Otherwise the walk runs to `after`, sets it to null
// and returns the next live one: in A, B (deleted), C, asking after A gives C. The result is null
// after the last entry, and also if `after` is not in this list.
AttrEntry* SxmAttrGetNextField(AttrList& list, const AttrEntry* after) {
    for (AttrEntry& entry : list) {
        if (!after && entry.IsLive()) return &entry;
        if (&entry == after) after = nullptr;
    }
    return nullptr;
}

AttrFieldInfo SxmAttrGetFieldInfo(const AttrEntry& entry, const FieldTable* table) {
    // By-name entries carry no field number of their own, so the table supplies it, or kNoField if
    // it has no such live field.
    const bool lookUp = table && entry.IsByName();
    return {.number = lookUp ? AttrFieldNumByName(table, entry.name) : entry.number,
            .name = AttrEntryName(entry, table),
            .value = entry.value,
            .flags = entry.flags.Without({AttrFlag::Changed, AttrFlag::Deleted}),
            .frameCount = static_cast<int>(entry.frames.size())};
}

void SxmAttrSetFieldFlags(AttrEntry& entry, AttrFlags mask, AttrFlags flags) {
    // The callee takes the flags before the mask, the reverse of this signature.
    AttrEntrySetFlags(entry, flags, mask);
}

// Replaces the value alone; flags and frames stay as they were, and the result is true in every
// case.
bool SxmAttrSetFieldValue(AttrEntry& entry, std::string_view value) {
    entry.value = std::string(value);
    return true;
}

// Frames count from 0. The alignment leaves in its external form, which SxmAttrAddFrame converts
// back.
std::optional<AttrFrameInfo> SxmAttrGetFrameInfo(const AttrEntry& entry, int frame) {
    const TextFrame* found = NthOrNull(entry.frames, frame + 1);
    if (!found) return std::nullopt;
    return AttrFrameInfo{found->anchor, FrameOrientToExternal(found->alignment), found->rotation,
                         found->rect};
}

bool SxmAttrAddFrame(AttrEntry& entry, LPNT anchor, int alignment, Orientation rotation) {
    // By-name entries and rotations that are not a side are refused before anything is added.
    return !entry.IsByName() && IsSide(rotation) &&
           AttrAddFrame(nullptr, entry, {anchor, FrameOrientToInternal(alignment), rotation});
}

bool SxmAttrDelFieldFrame(AttrEntry& entry, int frame) { return AttrDelFieldFrame(entry, frame); }
