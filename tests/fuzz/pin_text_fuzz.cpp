// Parses any text as pins, and takes what it makes through the writer and the merge.
#include <string_view>

#include "modules/symboleditor/pins/pin_merge.h"
#include "modules/symboleditor/pins/pin_text_parser.h"
#include "modules/symboleditor/pins/pin_text_writer.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace symboleditor;
    const auto agree = [](PinTextProblem, std::string_view) { return true; };
    const auto pins = ParsePinText({reinterpret_cast<const char*>(data), size}, agree);
    if (!pins) return 0;
    const auto written = WritePinSideText(*pins, Orientation::West).text;
    if (const auto again = written ? ParsePinText(*written, agree) : std::nullopt) {
        MergePinChains(*pins, *again);
    }
    return 0;
}
