// Field-definition tables, which turn the field numbers of attribute entries into names and back.
// Names compare with case. A null table has no fields.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/clients/attribute_records.h"

namespace drawing {

std::unique_ptr<FieldTable> AttrNewTable();
// Without the deleted fields. Null gives null.
std::unique_ptr<FieldTable> AttrCopyTable(const FieldTable* table);

struct NewField {
    AttrFlags flags = {};
    int maxLength = kMaxValueLength;  // Never lowers that of an existing field.
    FieldNumber wanted = kNoField;    // Given to a new field if it is free.
    bool replaceFlags = false;        // Otherwise they are added.
    bool relink = true;               // Runs AttrLinkListFields afterwards.
};
// Adds the field, or revives and extends the one of that name; a missing table is made. An invalid
// name becomes "Bad_Field_Name". Returns the number, or -1 when the numbers are used up.
FieldNumber AttrAddFieldDef(std::unique_ptr<FieldTable>& table, std::string_view name,
                            const NewField& field);
// Defines a field for each by-name entry.
bool AttrAddListDefs(std::unique_ptr<FieldTable>& table, const AttrList& list);

// Deleted fields too.
FieldDef* AttrFindDefByName(const FieldTable* table, std::string_view name);
FieldDef* AttrFindDefByNumEx(const FieldTable* table, FieldNumber number, bool includeDeleted);
// Live fields only; null, kNoField or empty otherwise.
FieldDef* AttrDefByNum(const FieldTable* table, FieldNumber number);
FieldNumber AttrFieldNumByName(const FieldTable* table, std::string_view name);
std::string_view AttrFieldNameByNum(const FieldTable* table, FieldNumber number);

// The field's ".List" companion; with `honourLinkToPart`, none if the field has LinkListToPart.
FieldNumber AttrLinkedField(const FieldTable* table, FieldNumber number, bool honourLinkToPart);
// The field's ".Pt" companion.
FieldNumber AttrPositionField(const FieldTable* table, FieldNumber number);

// The fields with every flag of `need` and none of `skip`, bucket by bucket and newest first.
// Deleted ones come only if `need` asks for them.
std::vector<FieldDef*> AttrFieldDefs(const FieldTable* table, AttrFlags need = {},
                                     AttrFlags skip = {});
// What lists for the user leave out.
inline constexpr AttrFlags kUnlistedFields = {AttrFlag::Deleted, AttrFlag::Temporary};

void AttrRedefineField(FieldTable& table, FieldNumber number, std::string_view name, int maxLength,
                       AttrFlags flags);
// The replacement field, of deleted fields too.
void AttrSetFieldDefLink(FieldTable& table, FieldNumber number, FieldNumber other);
FieldNumber AttrGetFieldDefLink(const FieldTable& table, FieldNumber number);
// Links each field with its ".List" and ".Pt" companions.
void AttrLinkListFields(FieldTable& table);

void AttrSetFlagBitAll(FieldTable& table, AttrFlag flag, bool on);
void AttrDeleteByFlagBit(FieldTable& table, AttrFlag flag);
// Frees the deleted fields and clears the others' Changed mark.
void AttrPurgeDeleted(FieldTable& table);

// Letters, digits, '.' and '_', and not empty.
bool AttrValidFieldName(std::string_view name);
// Which of Signals, Devices, Design and Pins a field needs for the object to carry it.
AttrFlags AttrObjKindMask(const Record& object);

// The table of the design that owns a circuit or other object, or null.
FieldTable* AttrObjDesignTable(const Record* object);
inline FieldDef* AttrGetObjFieldDef(const Record& object, FieldNumber number) {
    return AttrDefByNum(AttrObjDesignTable(&object), number);
}

}  // namespace drawing
