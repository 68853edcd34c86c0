// The first byte is the number of inputs, and the rest a PLA's data block.
#include "modules/pld/pla/pla_model.h"
#include "tests/fuzz/fuzz_target.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    pld::PlaInputs inputs(data[0]);
    for (int pin = 1; pin <= inputs.Count(); ++pin) inputs.Set(pin, static_cast<EvlValue>(pin % 3));
    for (int output = 0; output < 8; ++output) {
        pld::EvaluatePlaOutput({data + 1, size - 1}, inputs, output);
    }
    return 0;
}
