/*
 * Turns a failed file operation into one message from the string resources and shows it through
 * Dialogs. The two functions differ in where the reason comes from: a kind of problem or a system
 * error number.
 */
#include "modules/drawing/files/io_alerts.h"

#include <cstring>
#include <string>

#include "core/strings/format.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "resources/drawing/ids.h"

namespace drawing {

void IOErrorAlert(IOProblem problem, int code) {
    const std::string text = GetResString(problem == IOProblem::Format     ? res::kFileFormatError
                                          : problem == IOProblem::Memory   ? res::kMemoryFull
                                          : problem == IOProblem::ReadOnly ? res::kFileIsReadOnly
                                                                           : res::kFileAccessError);
    // A code of 4482 is shown as 1182; without a code the text just ends in a period.
    Dialogs().SystemErrorAlert(code != 0 ? StrFormat("%s: %X", text, code) : text + ".");
}

void FileIOErrorAlert(int errorNumber, int code) {
    // An error number of 0 is taken to mean that space ran out.
    const std::string detail =
        errorNumber != 0 ? std::strerror(errorNumber) : GetResString(res::kOutOfFileSpace);
    Dialogs().SystemErrorAlert(
        StrFormat("%s: %X\n   %s.", GetResString(res::kFileWritingError), code, detail));
}

}  // namespace drawing
