// The dialog that edits one attribute value of one object.
#pragma once

#include "modules/clients/attribute_records.h"

namespace drawing {

// True on OK. A new name may join a signal to another, which frees one of the two records.
bool DoSingleAttrDialog(Record& object, FieldNumber field);

}  // namespace drawing
