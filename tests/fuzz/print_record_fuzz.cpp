#include <algorithm>
#include <cstdlib>

#include "framework/printing/print_control.h"
#include "tests/fuzz/fuzz_target.h"

// Whatever a record holds, it leaves a page to print on and a record that is sound.
int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrtControl control;
    PRTRECORD record = control.PRTRECORDGET();
    for (size_t i = 0; i < std::min(size, record.size()); ++i) record[i] ^= data[i];
    control.PRTRECORDSET(record);
    if (!control.PrtIsAvailable() || !control.PRTRECORDSET(control.PRTRECORDGET())) std::abort();
    return 0;
}
