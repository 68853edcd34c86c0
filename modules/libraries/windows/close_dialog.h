// Lets the user close some of the open libraries.
#pragma once

#include "modules/libraries/windows/library_dialog.h"

namespace libraries {

class LibRecord;

class TCloseDialog : public LibraryDialog {
public:
    void Run(const LibRecord* selected);
    void WINCONTROL(int id, const ControlInfo& info) override;

private:
    void CloseSelected();
};

}  // namespace libraries
