// Reading the attributes of design objects. A value is the object's own, else that of the record
// which an instance record stands for, else that of the device type or type pin.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "modules/clients/attribute_records.h"

namespace drawing {

// Each is null where the object's kind has none.
struct ObjectLists {
    AttrList* own = nullptr;  // A circuit's is its design's.
    AttrList* inherited = nullptr;
    AttrList* type = nullptr;  // By name. All that a type or type pin has.
    CircuitRec* circuit = nullptr;
};
ObjectLists AttrObjLists(const Record& object);
// The list that setting a value changes, or null.
AttrList* AttrObjListSlot(const Record& object);

AttrEntry* AttrObjFindEntry(const Record& object, FieldNumber number);
AttrEntry* AttrObjFindEntry(const Record& object, std::string_view name);
// Passes over the object's own list.
AttrEntry* AttrObjInheritedEntry(const Record& object, FieldNumber number);

// Empty if there is none. The text lasts until the value changes.
std::string_view AttrGetObjValueByNum(const Record& object, FieldNumber number);
std::string_view AttrGetObjValueByName(const Record& object, std::string_view name);

// The items of a value that commas or blanks separate.
std::vector<std::string_view> AttrListItems(std::string_view value);
// `item` counts from 1.
std::optional<std::string_view> AttrGetObjListItem(const Record& object, FieldNumber number,
                                                   int item);

// The field that holds the name shown for the object: Name or InstName. None without a circuit.
FieldNumber AttrNameField(const Record& object);

// The bits of the digit in the Restrict field.
enum class Restriction { ReportAsOne = 0, PackageAsOne = 1, Locked = 2 };
bool AttrObjRestrictBit(const Record& object, Restriction restriction);

// What the editors of a value need to know.
struct FieldDisplay {
    int maxLength = 0;
    bool programOnly = false;
    bool allowReturns = false;
    bool decorated = false;  // The frame is turned or shows the field's name.
};
// `frame` may be -1. Nothing, with an error, if the field has no definition.
std::optional<FieldDisplay> AttrGetEntryDisplayInfo(const CircuitRec& circuit,
                                                    const AttrEntry& entry, int frame);
std::optional<FieldDisplay> AttrGetFieldDisplay(const FieldTable* table, const AttrList& list,
                                                FieldNumber number, int frame);

}  // namespace drawing
