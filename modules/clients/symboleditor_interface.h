// What the symbol editor offers the other modules: building a part in an editor that need never be
// shown. A caller opens one, sets the "AutoSym.Left", ".Top", ".Right" and ".Bottom" attributes to
// lists of pin names, has the symbol drawn, sets the pin types, takes the type record and finishes.
#pragma once

#include <memory>
#include <string_view>

#include "modules/clients/late_binding.h"
#include "modules/clients/type_records.h"

namespace symboleditor {
struct TDEVICEEDITREC;
}
using symboleditor::TDEVICEEDITREC;

inline constinit ModuleLink symbolEditorModule{"KzdEditor"};
inline bool KZDAVAILABLE() { return symbolEditorModule.Available(); }

#ifdef QX_IN_SYMBOLEDITOR
#define KZD_FUNCTION QX_EXPORTED_FUNCTION
#else
#define KZD_FUNCTION(...) QX_LATE_BOUND_FUNCTION(symbolEditorModule, __VA_ARGS__)
#endif

// Opens an editor on a new part, which lives until KzdFinished; null on failure. An empty name
// stands for the next default name.
KZD_FUNCTION(KzdCreateEditor, TDEVICEEDITREC*(std::string_view name, bool show));
KZD_FUNCTION(KzdSetAttr,
             bool(TDEVICEEDITREC& editor, std::string_view field, std::string_view value));

struct KzdAutoSymOptions {
    bool fromPinList = false;  // In place of the four attributes.
    bool useName = false;      // Writes the part's name in the symbol.
};
KZD_FUNCTION(KzdAutoSym, bool(TDEVICEEDITREC& editor, KzdAutoSymOptions options));

// An empty bus name asks for an ordinary pin, any other for a member of that bus.
enum class KzdPinResult { Set = 0, NotFound = 1 };
KZD_FUNCTION(KzdSetPortTypeByName, KzdPinResult(TDEVICEEDITREC& editor, std::string_view bus,
                                                std::string_view pin, PinType type));

// The part as it would be saved; null on failure.
KZD_FUNCTION(KzdGetType, std::unique_ptr<DevTypeRec>(TDEVICEEDITREC& editor));
KZD_FUNCTION(KzdFinished, bool(TDEVICEEDITREC& editor));
