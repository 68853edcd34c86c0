// Parses any text as pins, writes them back and reads that again, which must give the same pins
// without a question; then merges the two lists.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "modules/symboleditor/pins/pin_merge.h"
#include "modules/symboleditor/pins/pin_text_parser.h"
#include "modules/symboleditor/pins/pin_text_writer.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

using namespace symboleditor;

// What the writer can keep of a part's pins: no members outside a bus.
PinChain Writable(const PinChain& pins) {
    PinChain kept;
    bool inBus = false;
    for (const auto& pin : pins) {
        if (pin->kind != PinKind::BusMember) inBus = pin->kind == PinKind::Bus;
        if (inBus || pin->kind != PinKind::BusMember) kept.push_back(pin);
    }
    return kept;
}

bool Same(const PinEntry& a, const PinEntry& b) {
    return a.kind == b.kind && a.name == b.name && a.number == b.number &&
           a.IsInverted() == b.IsInverted();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto agree = [](PinTextProblem, std::string_view) { return true; };
    const auto pins = ParsePinText({reinterpret_cast<const char*>(data), size}, agree);
    if (!pins) return 0;
    // The writer is given a part's pins, which keep no gaps.
    PinChain stored = *pins;
    RemoveGaps(stored);
    const auto written = WritePinSideText(stored, Orientation::West).text;
    if (!written) return 0;

    bool asked = false;
    const auto again = ParsePinText(*written, [&](PinTextProblem, std::string_view) {
        asked = true;
        return true;
    });
    if (!again || asked) std::abort();
    // A pin without a name writes nothing; a bus without one reads back as no bus.
    const PinChain expected = Writable(stored);
    const bool named = std::none_of(pins->begin(), pins->end(), [](const auto& pin) {
        return pin->name.empty() && pin->kind != PinKind::Gap;
    });
    if (named && !std::equal(expected.begin(), expected.end(), again->begin(), again->end(),
                             [](const auto& a, const auto& b) { return Same(*a, *b); })) {
        std::abort();
    }
    MergePinChains(*pins, *again);
    return 0;
}
