// Connects the design database to the module's alerts and dialogs.
#pragma once

namespace drawing {

class DialogHooks;

DialogHooks& WindowDialogHooks();

}  // namespace drawing
