/*
 * Opens an unshown symbol editor for a part, hands it the pin lists as attributes and has it draw
 * the symbol, after which the type can be taken. The flag sound_ carries a failure from one call
 * to the next, so callers need only test the final type.
 */
#include "modules/pld/building/hidden_editor.h"

#include "modules/pld/module/busy_cursor.h"

namespace pld {

HiddenEditor::HiddenEditor(std::string_view partName, const SideLists& sides, bool showName)
    : editor_(KzdCreateEditor(partName, /*show=*/false)), sound_(editor_ != nullptr) {
    SetAttribute("AutoSym.Left", sides.left);
    SetAttribute("AutoSym.Right", sides.right);
    SetAttribute("AutoSym.Top", sides.top);
    SetAttribute("AutoSym.Bottom", sides.bottom);
    sound_ = sound_ && KzdAutoSym(*editor_, {.useName = showName});
}

HiddenEditor::~HiddenEditor() {
    // Tests editor_ and not sound_, so that the editor is also finished after a failed step.
    if (editor_) KzdFinished(*editor_);
}

void HiddenEditor::SetAttribute(std::string_view field, std::string_view value) {
    SpinBusyCursor();
    // An empty side is skipped and does not count as a failure.
    if (sound_ && !value.empty()) sound_ = KzdSetAttr(*editor_, field, value);
}

void HiddenEditor::SetPinType(std::string_view pinName, PinType type) {
    if (sound_) KzdSetPortTypeByName(*editor_, {}, pinName, type);
}

std::unique_ptr<DevTypeRec> HiddenEditor::TakeType() {
    return sound_ ? KzdGetType(*editor_) : nullptr;
}

}  // namespace pld
