// Reads any text with the parser, choosing each operation by the text's own bytes.
#include <cstdlib>

#include "core/containers/ram_array.h"
#include "core/errors/pending_error.h"
#include "core/parser/par_source.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = RamArray::Holding(nullptr, {data, size});
    ParSource source(nullptr);
    source.PAROPEN(*text, size % 2 ? PARMODE::Lines : PARMODE::Semicolons,
                   size % 3 ? ControlCharacters::AsBlanks : ControlCharacters::Keep);
    for (size_t i = size; i-- > 0;) {
        switch (data[i] % 9) {
            case 0: source.PARTOKEN(source.PARCHARSALLGET()); break;
            case 1: source.PARTOKEN(source.PARCHARSSRCNAMEGET(), 3); break;
            case 2: source.PARLONG(); break;
            case 3: source.PARSHORT(); break;
            case 4: source.PARCHARNEXT(); break;
            case 5: source.PARCHARNEXTESCAPE(); break;
            case 6: source.PARBACKSPACE(); break;
            case 7: source.PARSEEK(data[i]); break;
            default: source.PARSTMTNEXT();
        }
    }

    // Every statement takes at least one byte, and no read strays outside the text.
    size_t statements = 0;
    for (source.PARSEEK(0); !source.PARFILEEND(); source.PARSTMTNEXT()) {
        if (++statements > size) std::abort();
    }
    if (ERRGET().pending) std::abort();
    return 0;
}
