#include "framework/editors/edit_state.h"

#include <utility>

#include "framework/editors/in_place_editor.h"
#include "framework/editors/text_edit.h"

void WinEditsClose(WinWindow& window) {
    // Once out of the tables, none of them reports the focus that it loses on the way.
    const WinEditState editors = std::exchange(window.EditState(), {});
    for (const auto& [id, editor] : editors.inPlaceEditors.ByNumber()) editor->Discard();
    for (const auto& [id, edit] : editors.textEdits.ByNumber()) edit->WINDELAYEDDELETE();
}
