/*
 * Checks the layout of a PLA block and the outputs that PLASIM computes from it. The block test
 * compares bytes; the model tests give one device different blocks and read its three outputs
 * after each change of a and b. The device stays the same throughout a test, so earlier levels and
 * blocks matter.
 */
#include "modules/pld/pla/pla_model.h"

#include "core/containers/ram_array.h"
#include "tests/modules/simulator/support/simulator_world.h"

namespace pld {
namespace {

std::vector<uint8_t> BytesOf(const TPLA& table) {
    const std::unique_ptr<RamArray> block = BuildPlaBlock(table);
    return {block->Bytes().begin(), block->Bytes().end()};
}

TEST(PlaBlock, HoldsItsTermsLastFirst) {
    // The second term is shorter than the nine inputs and has a small x; the inputs it leaves out
    // do not count.
    const TPLA table = {.inputs = 9, .outputs = {{true, {"1XXXXXXX0", "x01"}}}};
    EXPECT_EQ(BytesOf(table), (std::vector<uint8_t>{0, 1, 0x80, 0,  0,    0, 0, 24,  // Header.
                                                    0, 0, 0,    16, 0x80, 0, 0, 2,   // Output.
                                                    6, 0, 4,    0,  1,    1, 1, 0}));
}

class PlaModel : public simulator::SimulatorTest {
protected:
    // The member initialisers below run before this body, so the PLA is already in the circuit
    // when its model is registered and a and b become inputs.
    PlaModel() {
        EvlAddEvlNotify(EvlModelKey(Function::Pla), Kind::FunctionCode, PLASIM, nullptr,
                        mEvlNotMODEL);
        Inputs({"a", "b"});
    }

    // The outputs are "a and not b", "neither" and nothing.
    const TPLA table = {.inputs = 2, .outputs = {{false, {"01"}}, {true, {"1X", "X1"}}, {}}};
    DeviceRec& pla = Add(Function::Pla, "iiooo", "a b x y z");

    std::string Outputs(std::string_view inputs) {
        return Respond({"a", "b"}, inputs, {"x", "y", "z"});
    }
};

TEST_F(PlaModel, AnUnknownInputCountsOnlyWhereItDecides) {
    pla.type->dataBlock = BuildPlaBlock(table);
    EXPECT_EQ(Outputs("00"), "010");
    EXPECT_EQ(Outputs("10"), "100");
    // With b high both x and y are 0 whatever a is. With b low they depend on a, so an unknown a
    // makes both X.
    EXPECT_EQ(Outputs("X1"), "000");
    EXPECT_EQ(Outputs("X0"), "XX0");
}

TEST_F(PlaModel, StaysAttachedAfterABadBlock) {
    EXPECT_EQ(Outputs("00"), "XXX");
    std::vector<uint8_t> bytes = BytesOf(table);
    bytes[8] = 0xFF;  // The first output's terms now lie far past the end.
    pla.type->dataBlock = RamArray::Holding(nullptr, bytes);
    // Only the output with the bad offset is unknown; y and z are still computed from their own
    // terms.
    EXPECT_EQ(Outputs("10"), "X00");
    bytes[1] = 2;
    pla.type->dataBlock = RamArray::Holding(nullptr, bytes);
    // After this change to the header the outputs keep their last levels: a readable block would
    // make y 1 for these inputs. The model must still respond once a good block is put back.
    EXPECT_EQ(Outputs("00"), "X00");
    pla.type->dataBlock = BuildPlaBlock(table);
    EXPECT_EQ(Outputs("10"), "100");
}

}  // namespace
}  // namespace pld
