/*
 * Lets other modules work a part editor through its record: one call opens an editor and hands the
 * record back, others change or read it, and KzdFinished ends it. The record belongs to its frame,
 * so a caller must not use it after KzdFinished.
 */
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/symboleditor_interface.h"
#include "modules/symboleditor/autosymbol/auto_symbol.h"
#include "modules/symboleditor/frame/frame_window.h"
#include "modules/symboleditor/part/saving.h"

using namespace symboleditor;

TDEVICEEDITREC* KzdCreateEditor(std::string_view name, bool show) {
    // A caller's work never changes which editor the user's windows act on.
    TDEVICEEDITREC* const current = CurrentPart();
    // Null if the windows could not be made. Showing an editor can give it the focus, and
    // WinFocusGiven then makes it current, hence the restore below.
    TDEVICEEDITREC* const editor = TKzdWin::OpenNewPart(name, !show);
    if (show) SetCurrentPart(current);
    return editor;
}

bool KzdSetAttr(TDEVICEEDITREC& editor, std::string_view field, std::string_view value) {
    return SxmAttrSetValueByName(editor.attributes, field, value) != nullptr;
}

bool KzdAutoSym(TDEVICEEDITREC& editor, KzdAutoSymOptions options) {
    return AutoSymFromPart(editor, options);
}

KzdPinResult KzdSetPortTypeByName(TDEVICEEDITREC& editor, std::string_view bus,
                                  std::string_view pin, PinType type) {
    PinEntry* entry = FindPin(editor.pins.Entries(), bus.substr(0, kMaxNameLength),
                              pin.substr(0, kMaxNameLength));
    if (!entry) return KzdPinResult::NotFound;
    entry->pinType = type;
    return KzdPinResult::Set;
}

std::unique_ptr<DevTypeRec> KzdGetType(TDEVICEEDITREC& editor) { return BuildTypeRecord(editor); }

bool KzdFinished(TDEVICEEDITREC& editor) {
    editor.frame->Discard();
    return true;
}
