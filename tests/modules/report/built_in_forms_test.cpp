/*
 * Runs the built-in report forms on a drawn design and compares the text, the file name and the
 * effect on the design. The listing forms are checked against exact text, while the two SPICE
 * forms are handed to ngspice, which must be installed, and judged by the voltage it computes. The
 * tests share the design and host of ReportTest, whose answers and created files decide or record
 * what a report does.
 */
#include <cstdio>

#include "tests/modules/report/report_test.h"

namespace report {
namespace {

using BuiltInForms = ReportTest;
using enum ReportType;
using enum Separator;

TEST_F(BuiltInForms, EachListsTheSampleInItsOwnWay) {
    DrawSample();
    // Numbers within names sort by value, so U10 follows U2. In column form the first field is 17
    // characters wide and later ones 16, except that the count in a type list takes 6. The file is
    // named after the design, with an ending chosen by the type of report.
    const struct {
        ReportType type;
        Separator separator;
        std::string file, text;
    } cases[] = {
        {Signals, Blank, "Sample.SIG", "C TP1-1 U1-2\nNET1 U1-1 U2-3\nS00001 U2-1 U10-3\n"},
        {Signals, Tab, "Sample.SIG", "C\tTP1-1\tU1-2\nNET1\tU1-1\tU2-3\nS00001\tU2-1\tU10-3\n"},
        {Signals, Columns, "Sample.SIG",
         "C                TP1-1           U1-2\n"
         "NET1             U1-1            U2-3\n"
         "S00001           U2-1            U10-3\n"},
        {Devices, Blank, "Sample.KZD", "TP1 Point\nU1 7400\nU2 7400\nU10 7400\n"},
        {Devices, Tab, "Sample.KZD", "TP1\tPoint\nU1\t7400\nU2\t7400\nU10\t7400\n"},
        {Devices, Columns, "Sample.KZD",
         "TP1              Point\nU1               7400\nU2               7400\n"
         "U10              7400\n"},
        {Types, Blank, "Sample.TYP", "7400 3 U1 U2 U10\nPoint 1 TP1\n"},
        {Types, Tab, "Sample.TYP", "7400\t3\tU1\tU2\tU10\nPoint\t1\tTP1\n"},
        {Types, Columns, "Sample.TYP",
         "7400             3     U1              U2              U10\n"
         "Point            1     TP1\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Report({c.type, c.separator, false}), c.text);
        EXPECT_EQ(host.created.at(0).FILEFULLNAMEGET(), c.file);
        EXPECT_EQ(problems.warning, Problem::None);
    }
}

TEST_F(BuiltInForms, ADesignWithAllItsNamesStaysUnchanged) {
    DrawSample();
    // A first report may itself change the design by naming what has no name yet. It runs before
    // the flag is cleared and the revision noted, so that only changes made by the later reports
    // are caught.
    Report(GeneratorChoice{});
    // Pending work is finished before the flag is cleared and again before it is tested; otherwise
    // a late change could be blamed on the wrong report or missed.
    Idle();
    design->flags.Clear(CircuitFlag::NeedsSave);
    const int32_t revision = design->revision;
    for (const ReportType type : {Signals, Devices, Types}) Report(GeneratorChoice{type});
    Idle();
    EXPECT_FALSE(design->flags.Has(CircuitFlag::NeedsSave));
    EXPECT_EQ(design->revision, revision);
}

TEST_F(BuiltInForms, BothSpiceNetlistsOfADividerGiveItsVoltage) {
    DevTypeRec& part = MakeType("Two", Function::Symbol, {{"A"}, {"B", PinType::Output}});
    const auto add = [&](std::string_view name, int32_t h, std::string_view spice) -> DeviceRec& {
        DeviceRec& device = Add(part, name, {0, h});
        SxmAttrSetObjValueByName(device, "Spice", spice);
        return device;
    };
    DeviceRec& source = add("V1", 0, "DC 9");
    DeviceRec& upper = add("R1", 1400, "2k");
    DeviceRec& lower = add("R2", 2800, "1k");
    // SPICE takes the first node of a voltage source as its positive one. Listing B before A makes
    // the end wired to R1 positive; in pin order the result would be -3 V.
    SxmAttrSetObjValueByName(source, "PinSequence", "B,A");
    SxmAttrSetObjValueByName(*design, "Spice", ".OP");
    Wire(source, 2, upper, 1);
    Wire(upper, 2, lower, 1);
    // Both ends of the chain get the name 0, which is SPICE's ground node, and this closes the
    // circuit.
    for (PinRec* pin : {source.Pin(1), lower.Pin(2)})
        SxmSetSigName(pin->signal, "0", {.show = true});

    for (const ReportType type : {CommercialSpice, BerkeleySpice}) {
        const std::string netlist = Report(GeneratorChoice{type});
        EXPECT_THAT(netlist, testing::EndsWith("\n.END\n"));
        const std::string file = host.folder.Write("divider.cir", netlist);
        FILE* pipe = popen(("ngspice -b '" + file + "' 2>&1").c_str(), "r");
        // The output is read before the pipe is closed, and the buffer of 64 KB is then cut to the
        // length received.
        std::string output(1 << 16, '\0');
        output.resize(std::fread(output.data(), 1, output.size(), pipe));
        pclose(pipe);
        // The divider gives 9 V × 1k / (2k + 1k) = 3 V. The pattern accepts a node called by its
        // signal name, such as s00001, or by number, such as V(2), since the two forms may write
        // nodes differently.
        EXPECT_THAT(output, testing::ContainsRegex("(s0000[0-9]|V\\([0-9]\\)) +3\\.000000e\\+00"))
            << netlist;
    }
}

TEST_F(BuiltInForms, DevicesThatLackTheirSpiceFieldCanBeSelected) {
    DrawSample();
    // The sample's devices have no Spice field, so the check stops the report. With this answer no
    // text is written, and all four devices, TP1, U1, U2 and U10, end up selected.
    host.checkAnswer = CheckAnswer::SelectAndCancel;
    EXPECT_EQ(Report(GeneratorChoice{BerkeleySpice}), "");
    EXPECT_EQ(design->selectedCount, 4);
}

}  // namespace
}  // namespace report
