// The module's message boxes. String ids are those of its string table.
#pragma once

#include <cstdint>
#include <string_view>

#include "modules/clients/record.h"
#include "modules/drawing/editor_hooks.h"

namespace drawing {

// What went wrong in a dialog, as its code in the module's pending error.
enum class DialogError : uint16_t {
    PinWithoutDevice = 1792,
    RestrictNotWritten = 1794,
    UnexpectedKind = 1824,
    PortWithoutOwner = 1827,
    NoPins = 5433,
    NotASignal = 5434,
    CountFailed = 5472,
    NoSelectionCount = 11297,
};
// Records the error, for the structure check to report at idle time.
void RecordDialogError(DialogError error, const Record* object = nullptr);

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
