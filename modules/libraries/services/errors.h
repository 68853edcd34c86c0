// The module's error state, and the alert that shows it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "modules/clients/libraries_interface.h"
#include "modules/libraries/format/failure.h"

namespace libraries {

// Forgets the last failure. The task is the id of a text that says what the caller is doing.
void BeginTask(int task);

void SetAlertsOn(bool on);
BkvErrors LastErrors();

// Keeps the failure, shows it unless alerts are off or the user only cancelled, and answers false.
bool Fail(const LibFailure& failure);

// Why a library that another running copy holds is read only here, in one line.
std::string HeldElsewhereLine(std::string_view displayName);
// Why a library that something else changed on disk is no longer written, in one line.
std::string ChangedOnDiskLine(std::string_view displayName);

// Runs an operation of the store. False after its failure has been recorded.
bool Attempt(const std::function<void()>& operation);

}  // namespace libraries
