/*
 * Checks how PLA, PROM and RAM data in an older layout is converted, comparing whole blocks byte
 * for byte. Input too short for the stated size must give no block, which is a null pointer here;
 * BytesOf turns a null result into an empty list.
 */
#include <gtest/gtest.h>

#include "modules/clients/pld_interface.h"
#include "modules/pld/pla/pla_block.h"

namespace pld {
namespace {

using Bytes = std::vector<uint8_t>;

std::unique_ptr<RamArray> Old(const Bytes& bytes) { return RamArray::Holding(nullptr, bytes); }
Bytes BytesOf(const std::unique_ptr<RamArray>& block) {
    return block ? Bytes(block->Bytes().begin(), block->Bytes().end()) : Bytes();
}

TEST(OlderParts, APlaOfSeventeenInputsHasTwoEntriesToATerm) {
    // Seventeen inputs need more than one 16-bit entry, and the term tests both its first and its
    // last input so that each entry matters. One byte less must make the conversion fail.
    Bytes old = {0x80, 0, 0, 0, 0, 2, 0x80, 1, 0x80, 0, 0, 0, 0x80, 0, 0x80, 0};
    EXPECT_EQ(BytesOf(PlaConvertPLAType(*Old(old), 17, 1)),
              BytesOf(BuildPlaBlock({.inputs = 17, .outputs = {{true, {"1XXXXXXXXXXXXXXX0"}}}})));
    old.pop_back();
    EXPECT_EQ(PlaConvertPLAType(*Old(old), 17, 1), nullptr);
}

TEST(OlderParts, MemoryBytesAreMirroredAndKeepTheirPlanes) {
    const auto old = Old({0, 0, 0, 0, 0x80, 0xC0, 0x01, 0x03});
    // The order of bits within a byte is reversed: 80 becomes 01 and C0 becomes 03. Eight words
    // need one byte a plane, yet the second plane is taken from 01, two bytes after the first, so
    // old planes start at even offsets.
    EXPECT_EQ(BytesOf(PlaConvertPROMType(*old, 3, 1)), (Bytes{0, 1, 0x80, 0, 0, 0, 0, 2, 1, 0x80}));
    EXPECT_EQ(BytesOf(PlaConvertRAMData(*old, 6, 1, 0)), (Bytes{1, 3, 0x80, 0xC0}));
    EXPECT_EQ(BytesOf(PlaConvertRAMData(*old, 20, 1, 0x1000)), (Bytes{1, 0x80}));
    // Five inputs mean 32 words, or four bytes for each of two planes, and only four bytes follow
    // the first four.
    EXPECT_EQ(PlaConvertPROMType(*old, 5, 1), nullptr);
    EXPECT_EQ(PlaConvertRAMData(*old, 1, 1, 0), nullptr);
}

TEST(OlderParts, ARamTypeGetsTheLengthOfItsContents) {
    // The last four bytes give the length, highest byte first. Here 16 is two planes of two bytes
    // for each of four bits.
    EXPECT_EQ(BytesOf(PlaConvertRAMType(12, 4, 0x4C01)), (Bytes{0, 1, 0x4C, 0, 0, 0, 0, 16}));
    EXPECT_EQ(BytesOf(PlaConvertRAMType(9, 8, 0x8000)), (Bytes{0, 1, 0x80, 0, 0, 0, 2, 0}));
    EXPECT_EQ(BytesOf(PlaConvertRAMType(20, 8, 0x1000)), (Bytes{0, 1, 0x10, 0, 0, 0, 0, 16}));
}

}  // namespace
}  // namespace pld
