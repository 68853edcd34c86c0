/*
 * Finds, replaces and converts the entries of singly linked attribute lists. A numbered entry gets
 * its name from a field table; a by-name entry carries its own name, and a negative number that
 * keeps it distinct within its list. Setting a field builds a new entry, unlinks the live one it
 * replaces and puts the new one at the head, so pointers and views into the old entry end there.
 * AttrListResolveNames and AttrListToNames convert between the two sorts, and AttrFindEntry copes
 * with either.
 */
#include "modules/drawing/attributes/attr_list.h"

#include <algorithm>

#include "modules/drawing/attributes/field_table.h"

namespace drawing {
namespace {

constexpr size_t kBytesPerEntry = 24;
constexpr size_t kBytesPerFrame = 28;

// The cast lets look-ups hand out an entry that can be changed, even from a const list.
template <typename Test>
AttrEntry* FindLive(const AttrList& list, Test test) {
    for (const AttrEntry& entry : list) {
        if (entry.IsLive() && test(entry)) return const_cast<AttrEntry*>(&entry);
    }
    return nullptr;
}

std::string_view ValueOf(const AttrEntry* entry) {
    return entry ? entry->value : std::string_view();
}

bool Remove(AttrList& list, const AttrEntry* entry) {
    if (entry) AttrUnlinkEntry(list, *entry);
    return entry != nullptr;
}

// One below the lowest number in use, and at most -1: an empty list gives -1, and the numbers 5,
// -1 and -3 give -4. Deleted entries count too, so their numbers are not taken twice.
FieldNumber NextByNameNumber(const AttrList& list) {
    FieldNumber lowest = 0;
    for (const AttrEntry& entry : list) lowest = std::min(lowest, entry.number);
    return lowest - 1;
}

// The value may be that of the entry which the new one replaces, so it is copied first.
AttrEntry MakeEntry(std::string_view value, AttrFlags flags) {
    AttrEntry entry;
    entry.value = value;
    // A new entry must start live and as a numbered one; AttrListSetByName adds ByName itself.
    entry.flags = flags.Without({AttrFlag::Deleted, AttrFlag::ByName});
    return entry;
}

}  // namespace

AttrEntry* AttrFindEntryByNum(const AttrList& list, FieldNumber number) {
    return FindLive(list, [&](const AttrEntry& entry) { return entry.number == number; });
}

AttrEntry* AttrFindEntryByName(const AttrList& list, std::string_view name) {
    // AttrListSetByName stores names cut to this length, so a longer one must be cut alike to be
    // found.
    name = name.substr(0, kMaxNameLength);
    return FindLive(list,
                    [&](const AttrEntry& entry) { return entry.IsByName() && entry.name == name; });
}

AttrEntry* AttrFindEntry(const AttrList& list, const FieldTable* table, FieldNumber number) {
    if (AttrEntry* entry = AttrFindEntryByNum(list, number)) return entry;
    const FieldDef* def = AttrDefByNum(table, number);
    return def ? AttrFindEntryByName(list, def->name) : nullptr;
}

AttrEntry* AttrFindEntry(const AttrList& list, const FieldTable* table, std::string_view name) {
    if (AttrEntry* entry = AttrFindEntryByName(list, name)) return entry;
    const FieldNumber number = AttrFieldNumByName(table, name);
    return number != kNoField ? AttrFindEntryByNum(list, number) : nullptr;
}

std::string_view AttrListGetByNum(const AttrList& list, FieldNumber number) {
    return ValueOf(AttrFindEntryByNum(list, number));
}

std::string_view AttrListGetValueByName(const AttrList& list, std::string_view name) {
    return ValueOf(AttrFindEntryByName(list, name));
}

std::string_view AttrEntryName(const AttrEntry& entry, const FieldTable* table) {
    return entry.IsByName() ? entry.name : AttrFieldNameByNum(table, entry.number);
}

AttrEntry& AttrListSetByNum(AttrList& list, FieldNumber number, std::string_view value,
                            AttrFlags flags) {
    AttrEntry entry = MakeEntry(value, flags);
    entry.number = number;
    AttrRemoveEntryByNum(list, number);
    return list.emplace_front(std::move(entry));
}

AttrEntry& AttrListSetByName(AttrList& list, std::string_view name, std::string_view value,
                             AttrFlags flags) {
    AttrEntry entry = MakeEntry(value, flags);
    entry.name = name.substr(0, kMaxNameLength);
    entry.flags.Set(AttrFlag::ByName);
    // Takes the copied name, since the caller's may be part of the entry that goes. The number is
    // chosen afterwards, so that of the removed entry can be used again.
    AttrListRemoveByName(list, entry.name);
    entry.number = NextByNameNumber(list);
    return list.emplace_front(std::move(entry));
}

void AttrEntrySetFlags(AttrEntry& entry, AttrFlags flags, AttrFlags mask) {
    // ByName says what the entry is, and is not the caller's to change.
    const bool byName = entry.IsByName();
    // Bits in the mask come from `flags`, the rest from the entry: a bit that is in the mask but
    // not in `flags` is cleared.
    entry.flags = mask.None() ? flags : entry.flags.Without(mask) | (flags & mask);
    entry.flags.Set(AttrFlag::ByName, byName);
}

void AttrUnlinkEntry(AttrList& list, const AttrEntry& entry) {
    // Compares addresses, not contents, so an equal entry elsewhere in the list stays. The address
    // is taken beforehand because the reference dies with the entry.
    list.remove_if([doomed = &entry](const AttrEntry& other) { return &other == doomed; });
}

bool AttrRemoveEntryByNum(AttrList& list, FieldNumber number) {
    return Remove(list, AttrFindEntryByNum(list, number));
}

bool AttrListRemoveByName(AttrList& list, std::string_view name) {
    return Remove(list, AttrFindEntryByName(list, name));
}

void AttrMarkEntry(AttrList& list, FieldNumber number) {
    if (AttrEntry* entry = AttrFindEntryByNum(list, number)) entry->flags.Set(AttrFlag::Changed);
}

void AttrClearMarks(AttrList& list) {
    for (AttrEntry& entry : list) entry.flags.Clear(AttrFlag::Changed);
}

AttrList AttrCopyList(const AttrList& list, AttrFlags need) {
    AttrList copy;
    auto last = copy.before_begin();
    for (const AttrEntry& entry : list) {
        if (entry.flags.HasAll(need) && !entry.flags.HasAny(kUnlistedFields)) {
            // Inserting after the last copy keeps the order, which adding at the head would
            // reverse.
            last = copy.insert_after(last, entry);
        }
    }
    return copy;
}

size_t AttrListSize(const AttrList& list) {
    size_t size = 0;
    for (const AttrEntry& entry : list) {
        // A nominal count: a by-name entry with a 3-character value and 2 frames takes 24 + 3 + 56
        // = 83, plus the full name length however short its name is.
        size += kBytesPerEntry + entry.value.size() + kBytesPerFrame * entry.frames.size();
        if (entry.IsByName()) size += kMaxNameLength;
    }
    return size;
}

void AttrListAddDefaults(const FieldTable* table, AttrList& list, AttrFlags need, AttrFlags skip) {
    for (const FieldDef* def : AttrFieldDefs(table, need, skip)) {
        // Looks by number and by name, so a field held by a by-name entry is not added again. New
        // entries go to the head, in reverse order of the definitions.
        if (!AttrFindEntry(list, table, def->number)) {
            AttrListSetByNum(list, def->number, {}, def->flags);
        }
    }
}

void AttrListResolveNames(const FieldTable* table, AttrList& list) {
    for (AttrEntry& entry : list) {
        if (!entry.IsByName()) continue;
        const FieldNumber number = AttrFieldNumByName(table, entry.name);
        if (number == kNoField) continue;
        entry.number = number;
        entry.name.clear();
        entry.flags.Clear(AttrFlag::ByName);
    }
}

void AttrListToNames(const FieldTable* table, AttrList& list) {
    // Goes first, because an entry whose field has no name could not be found by name later.
    list.remove_if([&](const AttrEntry& entry) { return AttrEntryName(entry, table).empty(); });
    // Worked out once and then counted down: if the lowest number is -2, the converted entries get
    // -3, -4 and so on.
    FieldNumber number = NextByNameNumber(list);
    for (AttrEntry& entry : list) {
        if (entry.IsByName()) continue;
        // Must come before the number changes, as the old number leads to the name.
        entry.name = AttrFieldNameByNum(table, entry.number);
        entry.number = number--;
        entry.flags.Set(AttrFlag::ByName);
        entry.frames.clear();
    }
}

bool AttrListHasShownValue(const AttrList& list) {
    return FindLive(list, [](const AttrEntry& entry) {
        // A hidden value counts only if it is the object's own; one that is FollowsType must be
        // shown.
        return !entry.value.empty() && (entry.IsShown() || !entry.flags.Has(AttrFlag::FollowsType));
    });
}

std::string_view AttrGetName(const AttrList& list) {
    return AttrListGetByNum(list, kFieldName).substr(0, kMaxNameLength);
}

bool AttrNameShown(const AttrList& list) {
    const AttrEntry* name = AttrNameEntry(list);
    return name && name->IsShown();
}

bool AttrNameOwn(const AttrList& list) {
    const AttrEntry* name = AttrNameEntry(list);
    return name && !name->flags.Has(AttrFlag::FollowsType);
}

}  // namespace drawing
