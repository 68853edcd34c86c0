// Two bytes choose the size of a memory, and the rest is a HEX file for it.
#include "core/containers/ram_array.h"
#include "core/parser/par_source.h"
#include "modules/pld/memory/hex_reader.h"
#include "tests/fuzz/fuzz_target.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const pld::MemorySize memory = {data[0] % 13, data[1] + 1};
    const auto contents = pld::MakeBitPlanes(memory);
    const auto text = RamArray::Holding(nullptr, {data + 2, size - 2});
    ParSource source(nullptr);
    source.PAROPEN(*text, PARMODE::Lines);
    pld::ReadHexRecords(source, {contents->Bytes(), memory});
    return 0;
}
