// The exported functions for field tables, and those that run the attribute dialogs.
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_lists.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/unsupported.h"
#include "modules/drawing/records/error_state.h"
#include "resources/drawing/ids.h"

using namespace drawing;

namespace {

constexpr ErrorCode kErrObjectHasNoDesign = 9043;

AttrFlags FieldsOfKind(Kind kind) {
    switch (kind) {
        case Kind::Signal: return AttrFlag::Signals;
        case Kind::Device: return AttrFlag::Devices;
        case Kind::Circuit: return AttrFlag::Design;
        case Kind::Pin: return AttrFlag::Pins;
        default: return {};
    }
}

}  // namespace

FieldTable* SxmAttrGetDesignTable(const Record& object) { return AttrObjDesignTable(&object); }

// The swap leaves the replaced table in the parameter, so the caller receives ownership of the old
// one. If the object has no design, the caller gets back the table it passed in.
std::unique_ptr<FieldTable> SxmAttrSetDesignTable(Record& object,
                                                  std::unique_ptr<FieldTable> table) {
    if (CircuitRec* design = ObjectDesign(&object)) {
        design->fieldTable.swap(table);
    } else {
        ErrorSet(kErrObjectHasNoDesign, &object);
    }
    return table;
}

std::unique_ptr<FieldTable> SxmAttrCopyTable(const FieldTable* table) {
    return AttrCopyTable(table);
}

void SxmAttrDisposeTable(std::unique_ptr<FieldTable>& table) { table.reset(); }

std::string_view SxmAttrGetFieldNameByNum(const FieldTable* table, FieldNumber field) {
    return AttrFieldNameByNum(table, field);
}

FieldNumber SxmAttrGetFieldNumByName(const FieldTable* table, std::string_view name) {
    return AttrFieldNumByName(table, name);
}

// Steps through the definitions for one kind, with the cursor as the only state kept between
// calls. It starts at 0, counts the definitions handed out, and returns to 0 together with a null
// result at the end. With two matches it goes 1, 2, 0, and a further call starts over. The list is
// fetched anew on each call, so changing the table during a walk can shift the positions.
const FieldDef* SxmAttrGetNextDefFromTable(const FieldTable* table, Kind kind, int& cursor) {
    const AttrFlags need = FieldsOfKind(kind);
    // Testing the cursor limits the report to the start of a walk.
    if (cursor == 0 && kind != Kind::None && need.None()) {
        ReportUnsupported(static_cast<int>(kind), res::kInvalidObjectType);
    }
    const auto defs = AttrFieldDefs(table, need, kUnlistedFields);
    FieldDef* const* next = NthOrNull(defs, cursor + 1);
    cursor = next ? cursor + 1 : 0;
    return next ? *next : nullptr;
}

bool SxmAttrAddListToTable(std::unique_ptr<FieldTable>& table, const AttrList& list) {
    return AttrAddListDefs(table, list);
}

FieldNumber SxmAttrAddFieldToTable(std::unique_ptr<FieldTable>& table, std::string_view name,
                                   AttrFlags flags, int maxLength) {
    return AttrAddFieldDef(table, name, {.flags = flags, .maxLength = maxLength});
}

bool SxmAttrDelFieldFromTable(FieldTable& table, FieldNumber field, std::string_view name) {
    // The number wins; the name is used only when the field is kNoField. The definition is marked
    // Deleted and not erased, so pointers to it stay valid.
    FieldDef* def = field != kNoField ? AttrFindDefByNumEx(&table, field, true)
                                      : AttrFindDefByName(&table, name);
    if (def) def->flags.Set(AttrFlag::Deleted);
    return def != nullptr;
}

bool SxmAttrSetFieldDefFlagsByNum(FieldTable& table, FieldNumber field, AttrFlags flags,
                                  AttrFlags mask) {
    FieldDef* def = AttrDefByNum(&table, field);
    // Bits outside the mask keep their old value. Old flags 0110, new flags 0011 and mask 0101
    // give 0010 | 0001 = 0011.
    if (def) def->flags = def->flags.Without(mask) | (flags & mask);
    return def != nullptr;
}

bool SxmAttrSetFieldDefMaxLenByNum(FieldTable& table, FieldNumber field, int maxLength) {
    FieldDef* def = AttrDefByNum(&table, field);
    if (def) def->maxLength = maxLength;
    return def != nullptr;
}

bool SxmAttrObjDialog(Record& object) { return Dialogs().DoAttrObjDialog(object); }

bool SxmAttrObjTableDialog(Record& object) {
    CircuitRec* design = ObjectDesign(&object);
    if (!design) return false;
    const DialogHooks::TableEdit edit = Dialogs().DoAttrTableDialog(design->fieldTable, design);
    // A reported change is followed by applying the links and marking the design, but the result
    // is edit.created, so false does not mean that nothing changed.
    if (!edit.changed) return false;
    AttrApplyTableLinks(*design);
    MarkDesignChanged(*design, ChangeLevel::Structure);
    return edit.created;
}

bool SxmAttrDoCallbackDialog(std::unique_ptr<FieldTable>* table, const AttrDialogOptions& options,
                             const AttrDialogSeries& series) {
    // Stands in when the caller passes no table. It has to live until the dialog returns, and the
    // fields built into it are dropped with it.
    std::unique_ptr<FieldTable> temporary;
    if (!table) table = &temporary;
    if (!*table) *table = AttrNewTable();
    AttrBuildFieldList(*table, options.fields);
    return Dialogs().DoAttrCallbackDialog(*table, options, series);
}

bool SxmAttrDoDialog(AttrList& list, std::unique_ptr<FieldTable>& table,
                     const AttrDialogOptions& options, std::string_view title) {
    if (!table) table = AttrNewTable();
    AttrBuildFieldList(table, options.fields);
    return Dialogs().DoAttrListDialog(list, table, options, title);
}

bool SxmAttrDoTableDialog(std::unique_ptr<FieldTable>& table) {
    // No design is passed, so unlike SxmAttrObjTableDialog this applies no links and marks nothing
    // as changed. The result needs both a change and a created table.
    const DialogHooks::TableEdit edit = Dialogs().DoAttrTableDialog(table, nullptr);
    return edit.changed && edit.created;
}
