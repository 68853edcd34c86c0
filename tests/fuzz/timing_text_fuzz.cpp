// Timing text, read for a plain row and a group. Its events must stay in order and within its span.
#include <cstdlib>

#include "modules/timing/rows/display_list.h"
#include "modules/timing/text/text_reader.h"
#include "tests/fuzz/fuzz_target.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace timing;
    CircuitRec design;
    TTIMINGREC record(design);
    const auto add = [&](TDISPSIG* group, const char* name) {
        AppendDispSig(group, std::make_unique<TDISPSIG>(record, design)).SetName(name);
    };
    add(nullptr, "CLK");
    TDISPSIG& bus = AppendDispSig(nullptr, NewGroup(record, "BUS"));
    for (const char* name : {"A0", "A1", "A2", "A3", "A 4"}) add(&bus, name);

    SimTime time = 100;
    const Stimulus stimulus =
        ScanPasteData(record, {reinterpret_cast<const char*>(data), size}, time);
    for (const TraceEvent& event : stimulus.events) {
        if (event.time < time || event.time > stimulus.end || event.entry->isGroup) std::abort();
        time = event.time;
    }
    return 0;
}
