/*
 * Checks the reading of PLD text and what is made from it: port names, the sides of a symbol and a
 * netlist. Parse turns a text into a tPLD, and Build goes on from there through the tables to the
 * netlist. A failure at a tested step comes back as an empty optional.
 */
#include <gtest/gtest.h>

#include "core/containers/ram_array.h"
#include "modules/pld/building/pld_netlist.h"
#include "modules/pld/building/pld_symbol.h"
#include "modules/pld/building/primitive_pins.h"
#include "modules/pld/compiler_output/bql_parser.h"

namespace pld {
namespace {

std::optional<tPLD> Parse(std::string_view text) {
    // The array is a local that lives until Read has returned, so the parser can go on using it.
    const auto file =
        RamArray::Holding(nullptr, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    BQLParser parser(nullptr);
    parser.PAROPEN(*file, PARMODE::Lines);
    return parser.Read();
}

std::string Names(const std::vector<PldPort>& ports) {
    std::string names;
    for (const PldPort& port : ports) names += port.name + ' ';
    return names;
}

TEST(CompilerOutput, UnnamedPortsGetFreeNames) {
    tPLD pld = *Parse(
        "(PLD 2 (NAME P) (N_PINS 5) (PORT 1 1) (PORT 2 1 -1 -1 (NAME VCC0))\n"
        "(PORT 3 1) (PORT 4 3 0 -1 (NAME abcdefghijklmnop)) (PORT 5 3))");
    // VCC0 belongs to port 2, so ports 1 and 3 get VCC1 and VCC2, and the name of 16 letters is
    // cut to 15. GiveGenericNames then numbers all ports afresh, even those that had names.
    EXPECT_EQ(Names(pld.ports), "VCC1 VCC0 VCC2 abcdefghijklmno NC0 ");
    GiveGenericNames(pld.ports);
    EXPECT_EQ(Names(pld.ports), "VCC0 VCC1 VCC2 I0 I1 ");
}

TEST(CompilerOutput, OnlyAWrongFirstFormOrALongNameFailsTheRead) {
    EXPECT_FALSE(Parse("(OTHER) (PLD 2)"));
    // This name has 17 letters, one more than the name that is cut above, and it fails the read.
    EXPECT_FALSE(Parse("(PLD 2 (NAME P) (N_PINS 1) (PORT 1 3 0 -1 (NAME abcdefghijklmnopq)))"));
    EXPECT_EQ(Parse("(PLD 5 (NAME P))")->partName, "");
    EXPECT_EQ(Parse("(PLD 4 (ABELFNAME a) (NAME P) (DESC late))")->partName, "");
    // The DESC inside the unknown form is skipped, and the description ends at the opening
    // parenthesis.
    EXPECT_EQ(Parse("(PLD 4 (ABELFNAME a) (OTHER (DESC no)) (DESC a, b(c)) (NAME P))")->description,
              "a, b");
}

TEST(PldSymbol, PinsGoRoundThePackage) {
    std::vector<PldPort> ports;
    for (char name = 'a'; name <= 'l'; ++name) ports.push_back({std::string(1, name), ""});
    const auto sides = [&](SymbolStyle style) {
        const SideLists lists = ArrangePorts(ports, style);
        return lists.left + '|' + lists.right + '|' + lists.top + '|' + lists.bottom;
    };
    EXPECT_EQ(sides(SymbolStyle::Dip), "f e d c b a |g h i j k l ||");
    // The twelve ports go round in threes: a is in the middle of the top with b, then c to e on
    // the left, f to h at the bottom, i to k on the right, and l back at the top.
    EXPECT_EQ(sides(SymbolStyle::Plcc), "e d c |i j k |b a l |h g f ");
    ports = {
        {"a", "1", PortType::Output}, {"b", "2", PortType::Power}, {"~c", "3", PortType::Input}};
    // The default style goes by port type: the input is on the left, the output on the right, and
    // the power port is left out.
    EXPECT_EQ(sides(SymbolStyle::Default), "~c(3) |a(1) ||");
    EXPECT_EQ(sides(SymbolStyle::Plcc), "|a(1) b(2) ~c(3) ||");
}

// Wraps the nodes in a PLD with a single port, ~A. The result is empty if either the tables or the
// netlist cannot be made.
std::optional<std::vector<NetlistPart>> Build(std::string_view nodes, int version = 3) {
    const tPLD pld = *Parse("(PLD " + std::to_string(version) +
                            " (NAME P) (N_PINS 1) (PORT 1 3 0 -1 (NAME ~A))"
                            "(STRUCT (PLASIZE 1 1 0 1) (N_SIGS 1)" +
                            std::string(nodes) + "))");
    const auto tables = MakePlaTables(pld);
    return tables ? MakeNetlist(pld, *tables) : std::nullopt;
}

TEST(PldNetlist, ANumberOutOfRangeFailsTheBuild) {
    EXPECT_TRUE(Build("(ORNODE 0 1 3 (PT 1 1)) (INNODE 0 0 0) (OUTNODE 0 1 1 0 -1 -1 0)"));
    // Each of the first seven texts differs from the good one above in a single number, so that
    // number is what fails the build. The eighth replaces the PT form, and the last has no
    // OUTNODE.
    for (const std::string_view nodes : {
             "(ORNODE 1 1 3 (PT 1 1)) (INNODE 0 0 0) (OUTNODE 0 1 1 0 -1 -1 0)",
             "(ORNODE 0 9 3 (PT 1 1)) (INNODE 0 0 0) (OUTNODE 0 1 1 0 -1 -1 0)",
             "(ORNODE 0 1 3 (PT 2 1)) (INNODE 0 0 0) (OUTNODE 0 1 1 0 -1 -1 0)",
             "(ORNODE 0 1 3 (PT 1 1)) (INNODE 0 0 1) (OUTNODE 0 1 1 0 -1 -1 0)",
             "(ORNODE 0 1 3 (PT 1 1)) (INNODE 0 0 0) (OUTNODE 0 13 1 0 -1 -1 0)",
             "(ORNODE 0 1 3 (PT 1 1)) (INNODE 0 0 0) (OUTNODE 0 1 3 0 -1 -1 0)",
             "(ORNODE 0 1 3 (PT 1 1)) (INNODE 0 0 0) (OUTNODE 0 1 1 0 -1 -1 1)",
             "(ORNODE 0 7 3 5) (INNODE 0 0 0) (OUTNODE 0 1 1 0 -1 -1 0)",
             "(ORNODE 0 1 3 (PT 1 1)) (INNODE 0 0 0)",
         }) {
        EXPECT_FALSE(Build(nodes)) << nodes;
    }
}

TEST(PldNetlist, ARegisteredInputLiesBetweenItsPortAndTheArray) {
    const auto parts =
        *Build("(ORNODE 0 1 1) (INNODE 0 0 12 0 0 0 -1 -1 -1 -1 0) (OUTNODE 0 0 0)", 2);
    ASSERT_EQ(parts.size(), 3u);
    const NetlistPart &array = parts[0], &latch = parts[1], &port = parts[2];
    EXPECT_EQ(port.name, "A");
    // Comparing the whole map also rules out extra connections. The latch takes its input from the
    // port's pin and its clock from net 2 of the array, and its output feeds net 1.
    EXPECT_EQ(latch.nets, (std::map<int, Net>{{reg::kLatchWhileHigh, port.nets.at(kPortPin)},
                                              {reg::kClock, array.nets.at(2)},
                                              {reg::kQ, array.nets.at(1)}}));
}

}  // namespace
}  // namespace pld
