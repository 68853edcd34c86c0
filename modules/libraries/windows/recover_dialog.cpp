/*
 * Creates the progress dialog, centres it only if creation succeeded, and passes each progress
 * text to its message control.
 */
#include "modules/libraries/windows/recover_dialog.h"

#include "framework/dialogs/centred_dialog.h"
#include "resources/libraries/ids.h"

namespace libraries {

TRecoverDialog::TRecoverDialog() {
    if (Create(res::kRecoverDialog)) WinShowCentred(*this);
}

void TRecoverDialog::ShowProgress(std::string_view text) { ShowAtOnce(res::kRecoverMessage, text); }

}  // namespace libraries
