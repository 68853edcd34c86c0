// The dialog in which the four lists of an automatic symbol are typed.
#pragma once

namespace symboleditor {

struct TDEVICEEDITREC;

void RunAutoSymbolDialog(TDEVICEEDITREC& part);

}  // namespace symboleditor
