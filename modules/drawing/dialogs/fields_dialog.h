// The dialog that defines attribute fields. It only marks deletions, merges and duplications in the
// table; AttrApplyTableLinks carries them out on the objects.
#pragma once

#include <memory>
#include <vector>

#include "modules/clients/attribute_records.h"

namespace drawing {

// In restricted mode only the name, the length and "Allow carriage returns" can be set.
enum class FieldsMode { Restricted, Full };

struct FieldsResult {
    bool changed = false;
    FieldNumber created = kNoField;  // The last field that was made.
};
// The table is replaced on OK only.
FieldsResult DoAttrFieldsDialog(std::unique_ptr<FieldTable>& table, AttrFlags defaults,
                                FieldsMode mode);

// The fields that lists show, in name order.
std::vector<FieldDef*> SortedFields(const FieldTable* table, AttrFlags need);
// The field on which an attribute dialog was last closed.
FieldNumber& LastAttributeField();

}  // namespace drawing
