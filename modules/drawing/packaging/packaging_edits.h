// Keeps the Packager's tables in step with edits. An edit that they cannot follow marks the
// design's table out of date.
#pragma once

#include <string_view>

#include "modules/clients/standard_fields.h"

struct DeviceRec;
struct Record;

namespace drawing {

// Around a change of a field: a gate whose name or unit changes leaves the table and enters again.
void PackagingBeforeFieldChange(Record& object, FieldNumber field, std::string_view newText);
void PackagingAfterFieldChange(Record& object);

// Enters a device under the package name it has.
bool PackagerPutDevice(DeviceRec& device);
// Gives a device, or with allLevels every part inside it, a new package name.
bool PackagerNameDevice(DeviceRec& device, bool allLevels);
// Removes a device or instance device, or with allLevels every part inside it.
bool PackagerRemoveDevice(Record& device, bool allLevels);

// Gives a device a name that is unique in its circuit; false when level naming is off.
bool AutoNameDeviceInLevel(DeviceRec& device);

// Offers to remove the package name of a device that is to get a sub-circuit; false on Cancel.
bool AskClearInstName(DeviceRec& device);

}  // namespace drawing
