// The module's message boxes. String ids are those of its string table.
#pragma once

#include <string_view>

#include "modules/drawing/editor_hooks.h"

namespace drawing {

// The text as it stands.
void AlertText(std::string_view text);
// The string, followed by a blank and the text when there is one.
void AlertResStr(int stringId, std::string_view text);
inline void AlertRes(int stringId) { AlertResStr(stringId, {}); }
// The same with OK and Cancel; true for OK.
bool AskResStr(int stringId, std::string_view text);
inline bool AskRes(int stringId) { return AskResStr(stringId, {}); }
void AlertWarning(std::string_view text);

// The "Packager Warning" box. It shows at most 255 characters.
PackageNameChoice CAUTIONMSGBOX(std::string_view text);
PackageNameChoice AskRemovePackageName(std::string_view name);

}  // namespace drawing
