// The drawing module's functions for attributes and field tables. A returned text points into the
// entry, and lasts until that value changes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "modules/clients/attribute_records.h"
#include "modules/clients/drawing_link.h"

// How far the consequences of a change reach, and so who may make it.
enum class ChangeClass {
    Free = 0,
    Restricted = 1,
    StronglyRestricted = 2,  // Such as a name that joins or splits signals.
    Protected = 3,
    Refused = 4,  // The change was not made.
};

enum class Permission { StronglyRestricted = 0, Restricted = 1, FreeOnly = 2 };

// The values of objects: their own or inherited ones. Nothing if there is none.

SXM_FUNCTION(SxmAttrGetObjVisByNum, std::optional<bool>(const Record& object, FieldNumber field));
SXM_FUNCTION(SxmAttrGetObjVisByName,
             std::optional<bool>(const Record& object, std::string_view name));
SXM_FUNCTION(SxmAttrGetObjValueByNum,
             std::optional<std::string_view>(const Record& object, FieldNumber field));
SXM_FUNCTION(SxmAttrGetObjValueByName,
             std::optional<std::string_view>(const Record& object, std::string_view name));

struct GuardedValue {
    std::optional<std::string_view> value;
    bool isProtected = true;
};
SXM_FUNCTION(SxmAttrGetObjValueProtByNum, GuardedValue(const Record& object, FieldNumber field));
SXM_FUNCTION(SxmAttrGetObjValueProtByName,
             GuardedValue(const Record& object, std::string_view name));

SXM_FUNCTION(SxmAttrSetObjVisByNum, bool(Record& object, FieldNumber field, bool show));
SXM_FUNCTION(SxmAttrSetObjVisByName, bool(Record& object, std::string_view name, bool show));
// The value is shown if its field is visible by default. A new valid name becomes a new field.
SXM_FUNCTION(SxmAttrSetObjValueByNum,
             bool(Record& object, FieldNumber field, std::string_view value));
SXM_FUNCTION(SxmAttrSetObjValueByName,
             bool(Record& object, std::string_view name, std::string_view value));

// Make the change if the permission covers its class; they give that class, or Refused.
SXM_FUNCTION(SxmAttrSetObjVisCheckByNum,
             ChangeClass(Record& object, FieldNumber field, Permission permission, bool show),
             ChangeClass::Refused);
SXM_FUNCTION(SxmAttrSetObjValueCheckByNum,
             ChangeClass(Record& object, FieldNumber field, Permission permission,
                         std::string_view value),
             ChangeClass::Refused);

// The list of an object or, with `pin` from 1, of a device's or type's pin; null if there is none.
SXM_FUNCTION(SxmAttrGetObjList, AttrList*(Record& object, int pin));
// Replaces it, shows or hides its values by their Visible flag, and runs pending side effects.
SXM_FUNCTION(SxmAttrSetObjList, bool(Record& object, int pin, AttrList list));

// Lists on their own. With a table, fields are found whether the list has them by name or number.

// Without deleted and temporary entries.
SXM_FUNCTION(SxmAttrCopyList, AttrList(const AttrList& list));
SXM_FUNCTION(SxmAttrDisposeList, void(AttrList& list));
SXM_FUNCTION(SxmAttrGetValueByNum,
             std::optional<std::string_view>(const AttrList& list, const FieldTable* table,
                                             FieldNumber field));
SXM_FUNCTION(SxmAttrGetValueByName,
             std::optional<std::string_view>(const AttrList& list, const FieldTable* table,
                                             std::string_view name));
// The entry is marked Changed, for SxmAttrSetObjList.
SXM_FUNCTION(SxmAttrSetValueByNum,
             AttrEntry*(AttrList& list, FieldNumber field, std::string_view value));
SXM_FUNCTION(SxmAttrSetValueByName,
             AttrEntry*(AttrList& list, std::string_view name, std::string_view value));
SXM_FUNCTION(SxmAttrGetFieldByNum,
             AttrEntry*(AttrList& list, const FieldTable* table, FieldNumber field));
SXM_FUNCTION(SxmAttrGetFieldByName,
             AttrEntry*(AttrList& list, const FieldTable* table, std::string_view name));
// The live entry after one, or after null the first.
SXM_FUNCTION(SxmAttrGetNextField, AttrEntry*(AttrList& list, const AttrEntry* after));

struct AttrFieldInfo {
    FieldNumber number = kNoField;
    std::string_view name;
    std::string_view value;
    AttrFlags flags;  // Without the work marks.
    int frameCount = 0;
};
// With a table, an entry gets both its number and its name.
SXM_FUNCTION(SxmAttrGetFieldInfo, AttrFieldInfo(const AttrEntry& entry, const FieldTable* table));
// An empty mask stands for all flags.
SXM_FUNCTION(SxmAttrSetFieldFlags, void(AttrEntry& entry, AttrFlags mask, AttrFlags flags));
SXM_FUNCTION(SxmAttrSetFieldValue, bool(AttrEntry& entry, std::string_view value));

// Frames count from 0. Their alignment is given row by row: 0 is top left, 8 bottom right.
struct AttrFrameInfo {
    LPNT anchor = {};
    int alignment = 0;
    Orientation rotation = Orientation::East;
    LRCT rect = {};
};
SXM_FUNCTION(SxmAttrGetFrameInfo, std::optional<AttrFrameInfo>(const AttrEntry& entry, int frame));
SXM_FUNCTION(SxmAttrAddFrame,
             bool(AttrEntry& entry, LPNT anchor, int alignment, Orientation rotation));
// A negative index removes all frames.
SXM_FUNCTION(SxmAttrDelFieldFrame, bool(AttrEntry& entry, int frame));

// Field tables. Where a table is passed by its owner, a missing one is made.

SXM_FUNCTION(SxmAttrGetDesignTable, FieldTable*(const Record& object));
// Gives back the table that the object's design had.
SXM_FUNCTION(SxmAttrSetDesignTable,
             std::unique_ptr<FieldTable>(Record& object, std::unique_ptr<FieldTable> table));
SXM_FUNCTION(SxmAttrCopyTable, std::unique_ptr<FieldTable>(const FieldTable* table));
SXM_FUNCTION(SxmAttrDisposeTable, void(std::unique_ptr<FieldTable>& table));
// Empty, or kNoField, if there is no such live field.
SXM_FUNCTION(SxmAttrGetFieldNameByNum,
             std::string_view(const FieldTable* table, FieldNumber field));
SXM_FUNCTION(SxmAttrGetFieldNumByName, FieldNumber(const FieldTable* table, std::string_view name));
// Steps through the fields that a Signal, Device, Circuit or Pin may carry (None: all), temporary
// ones excepted. The cursor starts at 0, and is 0 again when null is returned.
SXM_FUNCTION(SxmAttrGetNextDefFromTable,
             const FieldDef*(const FieldTable* table, Kind kind, int& cursor));
SXM_FUNCTION(SxmAttrAddListToTable, bool(std::unique_ptr<FieldTable>& table, const AttrList& list));
SXM_FUNCTION(SxmAttrAddFieldToTable,
             FieldNumber(std::unique_ptr<FieldTable>& table, std::string_view name, AttrFlags flags,
                         int maxLength),
             -1);
// By number or, given kNoField, by name.
SXM_FUNCTION(SxmAttrDelFieldFromTable,
             bool(FieldTable& table, FieldNumber field, std::string_view name));
SXM_FUNCTION(SxmAttrSetFieldDefFlagsByNum,
             bool(FieldTable& table, FieldNumber field, AttrFlags flags, AttrFlags mask));
SXM_FUNCTION(SxmAttrSetFieldDefMaxLenByNum,
             bool(FieldTable& table, FieldNumber field, int maxLength));

// Dialogs. Each gives true if it changed something.

struct AttrDialogOptions {
    AttrFlags fields = {};  // Devices, Pins and so on: which fields are offered.
    bool byName = true;     // The edited list comes back with by-name entries.
    bool keepTable = true;  // New fields may be made, and come back in the table.
    FieldNumber initialField = kNoField;
};

enum class TSXMATTRDIAOP { First = 0, Previous = 1, Next = 2 };
struct AttrDialogSubject {
    AttrList* list = nullptr;
    std::string title;
};
// Steps through the objects whose lists one dialog edits.
struct AttrDialogSeries {
    std::string previousCaption;
    std::string nextCaption;
    std::function<AttrDialogSubject(TSXMATTRDIAOP step)> step;
};

SXM_FUNCTION(SxmAttrObjDialog, bool(Record& object));
// Edits the table of the object's design, and applies the edits to the design.
SXM_FUNCTION(SxmAttrObjTableDialog, bool(Record& object));
// These two first add the current design's fields to the table. A null table is a temporary one.
SXM_FUNCTION(SxmAttrDoCallbackDialog,
             bool(std::unique_ptr<FieldTable>* table, const AttrDialogOptions& options,
                  const AttrDialogSeries& series));
SXM_FUNCTION(SxmAttrDoDialog, bool(AttrList& list, std::unique_ptr<FieldTable>& table,
                                   const AttrDialogOptions& options, std::string_view title));
SXM_FUNCTION(SxmAttrDoTableDialog, bool(std::unique_ptr<FieldTable>& table));
