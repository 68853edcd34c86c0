// Asks for the library and the name under which a part is to be saved.
#pragma once

#include <optional>
#include <string>

#include "modules/clients/libraries_interface.h"

namespace symboleditor {

struct SaveTarget {
    LibPartId id;  // The library to add to, or the part to replace.
    BkvWriteMode mode;
};

// `name` takes each valid name that the user tries, even if the dialog is then cancelled.
std::optional<SaveTarget> AskWhereToSave(std::string& name);

}  // namespace symboleditor
