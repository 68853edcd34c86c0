// The saved layout of a timing window. Whatever is read must be written so that it reads back the
// same.
#include <cstdlib>

#include "modules/timing/text/setup_text.h"
#include "tests/fuzz/fuzz_target.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace timing;
    const auto setup = ParseSetup({reinterpret_cast<const char*>(data), size});
    if (!setup) return 0;
    if (setup->timeRes == 0) std::abort();
    const std::string text = FormatSetup(*setup);
    if (FormatSetup(ParseSetup(text).value()) != text) std::abort();
    return 0;
}
