// The attributes of a part and of its pins, edited with the drawing module's dialogs.
#pragma once

#include <string_view>

#include "modules/symboleditor/part/edit_record.h"

namespace symboleditor {

void EditPartAttributes(TDEVICEEDITREC& part);
// Starts at the first selected pin; without one it does nothing.
void EditPinAttributes(TDEVICEEDITREC& part);

// Empty if the part has no such attribute.
std::string PartAttribute(const TDEVICEEDITREC& part, std::string_view field);
// Stores a value as one that devices of the part carry.
void SetDeviceAttribute(TDEVICEEDITREC& part, std::string_view field, std::string_view value);

}  // namespace symboleditor
