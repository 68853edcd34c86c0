/*
 * Parses a small source held in the test and checks the attribute list that PartReader makes of
 * it.
 */
#include "tools/library_builder/part_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace library_builder {
namespace {

TEST(PartSource, APartKeepsItsAttributesInTheOrderOfTheSource) {
    const auto source = resources::ParseStatements("lamp.parts", R"(
shape lamp { rect 0 0 15 10; pin in west 0 5 A; attribute Value "Shape" }
part "Lamp" function=77 pins=1 { use lamp; attribute Colour "R"; attribute Value "Red"; attribute Size "5" }
)");
    PartReader reader;
    const std::vector<Part> parts = reader.Read(source);
    ASSERT_EQ(parts.size(), 1u);
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const AttrEntry& entry : parts[0].type->attributes) {
        attributes.emplace_back(entry.name, entry.value);
    }
    // The shape is used first, so its Value opens the list; the part's own Value then takes over
    // that place with Red, while Colour and Size are added at the end.
    EXPECT_THAT(attributes,
                testing::ElementsAre(testing::Pair("Value", "Red"), testing::Pair("Colour", "R"),
                                     testing::Pair("Size", "5")));
}

}  // namespace
}  // namespace library_builder
