// What the module's dialogs share.
#pragma once

#include "framework/windows/win_window.h"

namespace libraries {

class LibraryDialog : public WinWindow {
public:
    explicit LibraryDialog(EWINNAVIGATE navigate = EWINNAVIGATE::All);

protected:
    bool Create(int definitionId);
    // For a text that changes in the middle of long work: it reaches the screen at once, but at
    // most twenty times a second.
    void ShowAtOnce(int controlId, std::string_view text);

private:
    std::optional<uint32_t> lastFlush_;
};

}  // namespace libraries
