// Connects the design database to the page windows.
#pragma once

namespace drawing {

class EditorHooks;

EditorHooks& SchematicEditorHooks();

}  // namespace drawing
