// The dialogs that ask for the name of a device type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modules/clients/record.h"

namespace drawing {

// With a design, a name that is free in it is proposed. Nothing when cancelled.
std::optional<std::string> DoTypeNameDialog(const CircuitRec* design, int dialogId, int messageId,
                                            std::string_view name);

enum class DuplicateTypeChoice { Rename = 1, Cancel = 2, UseOld = 3, KeepName = 7 };
// The name changes with Rename only.
DuplicateTypeChoice DoDupTypeNameDialog(const CircuitRec& design, std::string& name);

}  // namespace drawing
