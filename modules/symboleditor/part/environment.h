// The module that this code runs as, and the errors that it records under that module's name.
#pragma once

#include <cstdint>
#include <string>

class TskVornModule;

namespace symboleditor {

// Null outside the program, as in tests of the logic alone.
TskVornModule* ThisModule();
void SetThisModule(TskVornModule* module);

std::string ModuleString(int id);

enum class KzdError : int16_t {
    CreatePin = 1,
    DecodePicture = 100,
    CreatePicture = 101,
    OpenClipboard = 200,
    WriteClipboard = 201,
    CloseClipboard = 202,
    CreateObject = 300,
    CreateUndo = 301,
    CopyObject = 302,
    CreateType = 400,
    LoadPorts = 500,
    Memory = 501,
};

// The location, a fixed code of the failing step, is shown with the error's text.
void RecordError(KzdError error, int32_t location);

}  // namespace symboleditor
