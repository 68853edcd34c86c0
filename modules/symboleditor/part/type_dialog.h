// The dialog that says what a part is: a primitive, a mere symbol, or the symbol of a circuit.
#pragma once

namespace symboleditor {

struct TDEVICEEDITREC;

void EditPartType(TDEVICEEDITREC& part);

}  // namespace symboleditor
