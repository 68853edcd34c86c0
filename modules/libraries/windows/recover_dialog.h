// Shows, for as long as it exists, how the rebuilding of an index is getting on.
#pragma once

#include "modules/libraries/windows/library_dialog.h"

namespace libraries {

class TRecoverDialog : public LibraryDialog {
public:
    TRecoverDialog();
    void ShowProgress(std::string_view text);
};

}  // namespace libraries
