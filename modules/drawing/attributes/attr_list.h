// Attribute lists on their own: finding, setting, copying and merging entries. Look-ups pass over
// deleted entries. A returned text or entry lasts until that entry is set again or removed.
#pragma once

#include <cstddef>
#include <string_view>

#include "modules/clients/attribute_records.h"

namespace drawing {

AttrEntry* AttrFindEntryByNum(const AttrList& list, FieldNumber number);
// Finds by-name entries only.
AttrEntry* AttrFindEntryByName(const AttrList& list, std::string_view name);
// In a list of either sort: what is not found one way is tried the other through the table.
AttrEntry* AttrFindEntry(const AttrList& list, const FieldTable* table, FieldNumber number);
AttrEntry* AttrFindEntry(const AttrList& list, const FieldTable* table, std::string_view name);

// Empty if there is no such entry.
std::string_view AttrListGetByNum(const AttrList& list, FieldNumber number);
std::string_view AttrListGetValueByName(const AttrList& list, std::string_view name);
// Its own name or its field's; empty if the table does not know it.
std::string_view AttrEntryName(const AttrEntry& entry, const FieldTable* table);

// Replace any live entry of the field by a new one, without frames, at the head of the list.
AttrEntry& AttrListSetByNum(AttrList& list, FieldNumber number, std::string_view value,
                            AttrFlags flags = {});
AttrEntry& AttrListSetByName(AttrList& list, std::string_view name, std::string_view value,
                             AttrFlags flags = {});
// Changes the flags of the mask; an empty mask stands for all.
void AttrEntrySetFlags(AttrEntry& entry, AttrFlags flags, AttrFlags mask);

void AttrUnlinkEntry(AttrList& list, const AttrEntry& entry);
// False if there was none.
bool AttrRemoveEntryByNum(AttrList& list, FieldNumber number);
bool AttrListRemoveByName(AttrList& list, std::string_view name);
inline bool AttrRemoveName(AttrList& list) { return AttrRemoveEntryByNum(list, kFieldName); }

// The Changed mark, which AttrObjListChanged acts on.
void AttrMarkEntry(AttrList& list, FieldNumber number);
void AttrClearMarks(AttrList& list);

// Of the live entries that are not Temporary and have every flag of `need`.
AttrList AttrCopyList(const AttrList& list, AttrFlags need = {});
// A measure of storage for the information dialogs.
size_t AttrListSize(const AttrList& list);
// Adds an empty entry for each field of AttrFieldDefs that the list lacks.
void AttrListAddDefaults(const FieldTable* table, AttrList& list, AttrFlags need, AttrFlags skip);
// Numbers the by-name entries that the table knows.
void AttrListResolveNames(const FieldTable* table, AttrList& list);
// Turns numbered entries into by-name ones, without frames; drops those of unknown fields.
void AttrListToNames(const FieldTable* table, AttrList& list);
// Some value is shown, or is the object's own.
bool AttrListHasShownValue(const AttrList& list);

// Which value wins where two lists differ.
enum class MergeRule {
    CheckOnly = 0,        // Only report conflicts.
    Stronger = 1,         // ProgramOnly over others, shown over hidden, anything over empty.
    KeepDestination = 2,  // Only missing entries are added.
    TakeSource = 3,
    BothWays = 4,  // Stronger, and then the source takes the result.
    Mirror = 5,    // TakeSource, and entries that the source lacks are marked deleted.
};
enum class FrameRule { Append = 0, Replace = 1, Keep = 2 };
// False if there was a conflict. The design, which may be null, gives the font.
bool AttrMergeLists(const CircuitRec* design, AttrList& destination, AttrList& source,
                    MergeRule rule, FrameRule frames);

inline AttrEntry* AttrNameEntry(const AttrList& list) {
    return AttrFindEntryByNum(list, kFieldName);
}
// At most 16 characters; empty without one.
std::string_view AttrGetName(const AttrList& list);
// There is an entry, even an empty one.
inline bool AttrHasName(const AttrList& list) { return AttrNameEntry(list) != nullptr; }
bool AttrNameShown(const AttrList& list);
// There is one, and it is not FollowsType.
bool AttrNameOwn(const AttrList& list);

}  // namespace drawing
