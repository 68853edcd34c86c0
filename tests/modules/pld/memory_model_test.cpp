/*
 * Runs the PROM and RAM models inside a small simulated circuit and compares output levels after
 * groups of input levels. The fixture registers PROMSIM and RAMSIM for their function codes, and
 * each test then adds devices whose behaviour comes from the data block of their type. Contents
 * carry over from one step to the next, so the steps in a string, and the strings within a test,
 * depend on their order.
 */
#include "core/containers/ram_array.h"
#include "modules/pld/memory/prom_block.h"
#include "modules/pld/memory/prom_model.h"
#include "modules/pld/memory/ram_blocks.h"
#include "modules/pld/memory/ram_model.h"
#include "tests/modules/simulator/support/simulator_world.h"

namespace pld {
namespace {

using simulator::Words;

class MemoryModel : public simulator::SimulatorTest {
protected:
    // The models must be registered before a test applies inputs, since it is through these
    // notifications that the simulator reaches them.
    MemoryModel() {
        EvlAddEvlNotify(EvlModelKey(Function::Prom), Kind::FunctionCode, PROMSIM, nullptr,
                        mEvlNotMODEL);
        EvlAddEvlNotify(EvlModelKey(Function::Ram), Kind::FunctionCode, RAMSIM, nullptr,
                        mEvlNotMODEL);
    }

    // Of one address line and one bit.
    DeviceRec& AddRam(RamOptions options, std::string_view pins, std::string_view nets) {
        DeviceRec& ram = Add(Function::Ram, pins, nets);
        ram.type->dataBlock = MakeRamTypeBlock(options.Flags(), {1, 1});
        return ram;
    }

    // The level of "q" after each group of input levels.
    std::string Run(std::string_view inputs, std::string_view steps) {
        std::string levels;
        for (const std::string& step : Words(steps)) levels += Respond(Words(inputs), step, {"q"});
        return levels;
    }
};

TEST_F(MemoryModel, APromIsUnknownWhereItsBlockEnds) {
    Inputs({"a"});
    DeviceRec& prom = Add(Function::Prom, "ioo", "a q r");
    EXPECT_EQ(Run("a", "1"), "X");
    prom.type->dataBlock = MakePromBlock({1, 1});
    PromContents(*prom.type->dataBlock, {1, 1}).Set(0, 1, EvlValue::High);
    // Word 0 was not set and reads X, word 1 reads 1, and a floating address selects no word and
    // gives X. Output r lies beyond the block's single output and is unknown too.
    EXPECT_EQ(Run("a", "0 1 Z 1"), "X1X1");
    EXPECT_EQ(Level("r"), 'X');
}

TEST_F(MemoryModel, ARamFollowsItsControlPins) {
    Inputs(Words("a d we oe ce"));
    AddRam({.chipEnables = 1, .outputEnable = true}, "iiiiio", "a d we oe ce q");
    const auto run = [&](std::string_view steps) { return Run("a d we oe ce", steps); };
    // All three control pins are active low. 10100 reads the unwritten word 1 as X, 00000 and
    // 01000 write 0 and then 1 to word 0, and the last steps read 1, X and 1 back.
    EXPECT_EQ(run("10100 00000 01000 01100 11100 00100"), "X011X1");
    // The step 00001 tries to write 0 while the chip is deselected; the final read still gives 1,
    // so nothing was stored.
    EXPECT_EQ(run("00110 00101 00001 00101 00100"), "00001") << "disabled or deselected";
    EXPECT_EQ(run("0010X 0000X 0010X 00100"), "1111") << "an unknown chip enable writes nothing";
    EXPECT_EQ(run("X0100 X0000 X0100 00100"), "1111") << "nor does an unknown address";
    // Word 0 holds 1 here. With the write pin unknown, data 1 would leave it the same either way,
    // so it stays 1; data 0 might or might not have replaced it, so it becomes X and still reads X
    // afterwards.
    EXPECT_EQ(run("01X00 00X00 00100"), "1XX") << "an unknown write spoils the bits that differ";
}

// The buffer puts d on q while we is low, and the RAM must let go of q then or the two would
// clash. Once we is high the RAM drives q, which is why 010 still shows the stored 1. The single
// word is shared by both values of a: the 0 written at a = 1 is read back at a = 0.
TEST_F(MemoryModel, CommonPinsAreReleasedForWriting) {
    Inputs(Words("a we d"));
    AddRam({.singleWord = true, .commonIo = true}, "iib", "a we q");
    Add(Function::TristateBuffer, "iit", "we d q");
    EXPECT_EQ(Run("a we d", "001 011 010 110 100 110 011"), "1111000");
}

TEST_F(MemoryModel, ADamagedRamTypeDrivesUnknown) {
    Inputs(Words("a d we"));
    DeviceRec& ram = AddRam({}, "iiio", "a d we q");
    EXPECT_EQ(Run("a d we", "010"), "1");
    // The new block asks for three chip enables, which the device's four pins cannot supply. The
    // output must become X instead of showing the 1 stored before.
    ram.type->dataBlock = MakeRamTypeBlock(RamOptions{.chipEnables = 3}.Flags(), {1, 1});
    EXPECT_EQ(Run("a d we", "000"), "X");
}

TEST_F(MemoryModel, EachUseOfASubCircuitHasItsOwnContents) {
    Inputs(Words("a d we1 we2"));
    DevTypeRec& cell = SubCircuitType("iiio", Words("a d we q"), [](simulator::Netlist& inside) {
        inside.Add(Function::Ram, "iiio", "a d we q").type->dataBlock = MakeRamTypeBlock(0, {1, 1});
    });
    Add(cell, Words("a d we1 q1"));
    Add(cell, Words("a d we2 q2"));
    // The middle step raises we1 before d falls; otherwise the 0 meant for the second cell could
    // also be written into the first. Both cells share one type, so the differing results 1 and 0
    // show that contents belong to each use.
    for (const auto* step : {"0101", "0111", "0010"}) Respond(Words("a d we1 we2"), step, {});
    EXPECT_EQ(Respond(Words("a d we1 we2"), "1011", {"q1", "q2"}), "XX");
    EXPECT_EQ(Respond(Words("a d we1 we2"), "0011", {"q1", "q2"}), "10");
}

}  // namespace
}  // namespace pld
