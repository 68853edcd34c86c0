// Brings a library part into an editor.
#pragma once

#include <memory>

#include "modules/symboleditor/part/edit_record.h"

namespace symboleditor {

// The editor must be empty. If the part's circuit cannot be opened, an error is left pending and
// the part is edited without its ports.
void LoadPartType(TDEVICEEDITREC& part, std::unique_ptr<DevTypeRec> type, LibPartId id);

}  // namespace symboleditor
