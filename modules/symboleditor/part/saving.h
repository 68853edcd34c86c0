// Turns what an editor holds into a type record, and writes that to a library.
#pragma once

#include <memory>

#include "modules/symboleditor/part/edit_record.h"

namespace symboleditor {

// Null after an alert, or with an error pending.
std::unique_ptr<DevTypeRec> BuildTypeRecord(TDEVICEEDITREC& part);

// Both answer true only when the part has been written.
bool SavePart(TDEVICEEDITREC& part);
bool SavePartAs(TDEVICEEDITREC& part);

// Offers to save a changed part. True if its editor may close.
bool AskToSave(TDEVICEEDITREC& part);

}  // namespace symboleditor
