/*
 * Loads short hex record texts into a small memory and compares the result with expected strings.
 * Load parses the text from memory with ReadHexRecords and answers either the error or the words
 * read back from the bit planes. A bit that no record reaches stays unknown, so X in an expected
 * string marks it.
 */
#include "modules/pld/memory/hex_reader.h"

#include <gtest/gtest.h>

#include "core/containers/ram_array.h"
#include "core/parser/par_source.h"

namespace pld {
namespace {

// The words of a memory, output 0 first, or the error.
std::string Load(std::string_view text, MemorySize size) {
    const auto block = MakeBitPlanes(size);
    const BitPlanes contents(block->Bytes(), size);
    const auto file =
        RamArray::Holding(nullptr, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    ParSource source(nullptr);
    source.PAROPEN(*file, PARMODE::Lines);
    if (const auto error = ReadHexRecords(source, contents)) return std::string(*error);
    std::string words;
    for (uint32_t address = 0; address < size.Words(); ++address) {
        if (address > 0) words += ' ';
        for (int output = 0; output < size.outputs; ++output)
            words += "01XZ"[static_cast<int>(*contents.Get(output, address))];
    }
    return words;
}

TEST(HexReader, LoadsRecordsUntilOneEndsTheFile) {
    // With four outputs the low half of a byte fills a word, lowest bit first, so 55 reads 1010.
    // An empty data record, or one that starts past the memory, ends the file as type 01 does.
    // Bank addresses count from the bank of the first data: bank 0001 alone loads at 0, but after
    // data in bank 0 it lies outside.
    const struct {
        std::string_view text, words;
    } cases[] = {
        {"junk :0100000055aa\r\n\r\n:010001000FEF", "1010 1111"},
        {":03000100030405F0", "XXXX 1100"},
        {":00000001FF\n:0100000055AA", "XXXX XXXX"},
        {":0000000000\n:0100000055AA", "XXXX XXXX"},
        {":0100020055A8\n:0100000055AA", "XXXX XXXX"},
        {":0400000500000000FF\n:0100000055AA", "1010 XXXX"},
        {":020000040001F9\n:0100000055AA\n:020000021000EC\n:010001000FEF", "1010 1111"},
        {":0100000055AA\n:020000040001F9\n:010000000FF0", "1010 XXXX"},
        {":0100000055AB", "Line checksum error"},
        {":0100000055", "Checksum missing"},
        {":01000000G0FF", "Bad character in file"},
        {":0100", "File format error"},
    };
    for (const auto& c : cases) EXPECT_EQ(Load(c.text, {1, 4}), c.words) << c.text;
}

TEST(HexReader, AWideWordTakesWholeBytes) {
    // Twelve outputs take two bytes a word: 01 gives outputs 0 to 7, and the low half of F8 gives
    // 0001 for outputs 8 to 11. The third byte fills only part of word 1, whose last four bits
    // stay X.
    EXPECT_EQ(Load(":0300000001F8FF05", {1, 12}), "100000000001 11111111XXXX");
}

TEST(MemorySize, IsLimitedTo2ToThe29thBits) {
    // 2^21 × 255 and 2^27 × 3 lie just under the limit and 2^29 × 1 meets it exactly. One more
    // address line doubles each, which takes it over.
    for (const MemorySize size : {MemorySize{21, 255}, {27, 3}, {29, 1}}) {
        EXPECT_TRUE(size.IsAddressable());
        EXPECT_FALSE((MemorySize{size.addressLines + 1, size.outputs}.IsAddressable()));
    }
}

}  // namespace
}  // namespace pld
