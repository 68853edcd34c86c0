/*
 * Creates modal dialogs from resources and gives them a throttled way to show progress text.
 */
#include "modules/libraries/windows/library_dialog.h"

#include "modules/libraries/lib_io_module.h"
#include "platform/application.h"

namespace libraries {

LibraryDialog::LibraryDialog(EWINNAVIGATE navigate)
    : WinWindow(ThisModule(), nullptr, EWINLAYER::Modal, navigate) {}

bool LibraryDialog::Create(int definitionId) {
    return WINCREATERES(definitionId) == EWINWINDOW::Created;
}

void LibraryDialog::ShowAtOnce(int controlId, std::string_view text) {
    constexpr uint32_t kFlushIntervalMs = 50;
    CTLTITLESET(controlId, text);
    // The control takes each text, but calls at 0, 30 and 60 ms flush only at 0 and 60.
    if (lastFlush_ && TMRELAPSE() - *lastFlush_ < kFlushIntervalMs) return;
    lastFlush_ = TMRELAPSE();
    platform::FlushDisplay();
}

}  // namespace libraries
