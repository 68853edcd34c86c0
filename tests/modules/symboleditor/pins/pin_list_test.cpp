/*
 * Checks the symbol editor's pin lists: reading pin text into a chain, writing it back, merging
 * two chains, matching pins to ports, moving rows and choosing default names. Most chains are
 * built from text through Pins, so the merge, port and row tests fail too if the parser does.
 * Results are compared as the one flat line that Describe makes of a chain. The parser puts each
 * doubt to a callback, whose answer helps decide whether a chain comes back.
 */
#include "modules/symboleditor/pins/pin_list.h"

#include <gtest/gtest.h>

#include "modules/symboleditor/pins/pin_merge.h"
#include "modules/symboleditor/pins/pin_text_parser.h"
#include "modules/symboleditor/pins/pin_text_writer.h"
#include "modules/symboleditor/pins/ports.h"

namespace symboleditor {
namespace {

// Answers no, so a text that raises a question gives no chain.
bool Refuse(PinTextProblem, std::string_view) { return false; }

// For texts known to be sound: value() throws when the parser gives no chain, which ends the test
// there.
PinChain Pins(std::string_view text) { return ParsePinText(text, Refuse).value(); }

// Members start with a dot, and a gap is a dash.
std::string Describe(const PinChain& pins) {
    std::string text;
    for (const auto& pin : pins) {
        if (!text.empty()) text += ' ';
        if (pin->kind == PinKind::Gap) text += '-';
        if (pin->kind == PinKind::BusMember) text += '.';
        if (pin->IsInverted()) text += '~';
        text += pin->name;
        // Members are entries of their own after their bus, so D[D0] becomes "D[] .D0".
        if (pin->kind == PinKind::Bus) text += "[]";
        if (!pin->number.empty()) text += '=' + pin->number;
    }
    return text;
}

TEST(PinText, MakesPinsBusesGapsAndNumbers) {
    // Names and numbers may run in opposite directions: A0..2(3..1) gives A0=3, A1=2, A2=1. A bare
    // number inside D[...] takes the bus's name, but without a bus name it stays bare. An empty
    // place in (1,,3) leaves A1 unnumbered, and a lone number goes to the first pin without a
    // question. A single dot belongs to the name, and a number is cut to four characters.
    const std::pair<const char*, const char*> cases[] = {
        {"A0..2(3..1), CLK(9)", "A0=3 A1=2 A2=1 CLK=9"},
        {"D[0..1(20..21)],,~Q", "D[] .D0=20 .D1=21 - ~Q"},
        {"A09..10 B10..9", "A09 A10 B10 B9"},
        {"A0..2(1,,3) B0..1(7)", "A0=1 A1 A2=3 B0=7 B1"},
        {"[0..1] V1.5(123456)", ".0 .1 V1.5=1234"},
    };
    for (const auto& [text, pins] : cases) EXPECT_EQ(Describe(Pins(text)), pins) << text;
    for (const char* text : {"A,", "A..", "(1)", "D[[A]]", "A0..32767"}) {
        EXPECT_FALSE(ParsePinText(text, Refuse)) << text;
    }
}

TEST(PinText, AsksAboutWhatDoesNotAddUp) {
    // The third column is what the question names. A0..3(1..2) numbers A0 and A1, so A2 is the
    // first pin left bare; A0..1(5..9) uses 5 and 6, so 7 is the first number to spare. For a
    // syntax error it is the text from the place where reading stopped, cut to 20 characters.
    const std::tuple<const char*, PinTextProblem, const char*> cases[] = {
        {"A0..3(1..2)", PinTextProblem::UnnumberedPins, "A2"},
        {"A(1,2)", PinTextProblem::SpareNumber, "2"},
        {"A0..1(5..9)", PinTextProblem::SpareNumberRange, "7"},
        {"A)(", PinTextProblem::UnmatchedBrackets, ""},
        {"Q0..99999Q0..9999", PinTextProblem::SyntaxError, "..9999"},
        {"A, B,", PinTextProblem::SyntaxError, ","},
        {"A..", PinTextProblem::SyntaxError, ""},
        {"D[[A]] B", PinTextProblem::SyntaxError, "[A]] B"},
        {"A(1) (1)0123456789abcdefgh", PinTextProblem::SyntaxError, "(1)0123456789abcdefg"},
        {"A0..32767", PinTextProblem::TooManyPins, ""},
    };
    for (const auto& [text, problem, subject] : cases) {
        std::vector<std::pair<PinTextProblem, std::string>> asked;
        const auto pins = ParsePinText(text, [&](PinTextProblem about, std::string_view name) {
            asked.emplace_back(about, name);
            return true;
        });
        // Exactly one question for each text, although the answer is yes.
        EXPECT_EQ(asked, (decltype(asked){{problem, subject}})) << text;
        // A yes rescues only numbering that does not add up; after the other problems there is no
        // chain whatever the answer.
        const bool goesOn = problem == PinTextProblem::UnnumberedPins ||
                            problem == PinTextProblem::SpareNumber ||
                            problem == PinTextProblem::SpareNumberRange;
        EXPECT_EQ(pins.has_value(), goesOn) << text;
    }
    // A question answered with no is the only word.
    std::vector<PinTextProblem> asked;
    EXPECT_FALSE(ParsePinText("A(1,2)", [&](PinTextProblem about, std::string_view) {
        asked.push_back(about);
        return false;
    }));
    EXPECT_EQ(asked, std::vector{PinTextProblem::SpareNumber});
}

TEST(PinText, WhatIsWrittenReadsBack) {
    // Bubbles and leading zeros are kept, so that Generate after Extract changes no pin.
    for (const char* text :
         {"A0..3(1..4) D[D0..3(20..23)] CLK(9) ", "A0 A1..2(5 9) A3 ", "E[] A1 A3 A2B..0 ",
          "~RST ~A0..1 A2 A007 A08..10 A010..009 ", "D[5 6] B0..2(01..03) ", ",..3 A1. A2. "}) {
        // The writer ends each item with a space, hence the one that closes each text. Pins with
        // and without numbers are not joined into one range, even where the names run on, as in A0
        // A1..2(5 9) A3.
        EXPECT_EQ(WritePinSideText(Pins(text), Orientation::West).text, text);
    }
    // M is a member with no bus in front of it, which the result reports.
    EXPECT_TRUE(WritePinSideText(Pins("A, B(1) [M]"), Orientation::West).skippedMember);
    // The bus's name before a member's makes B..$, which would read as a range; and a "~" before
    // ..Q would be a name of its own.
    for (const char* text : {"B.[.$..$]", "B.[.$..1]"}) {
        EXPECT_FALSE(WritePinSideText(Pins(text), Orientation::West).text) << text;
    }
    PinChain inverted = Pins(",..Q");
    inverted.front()->typePinFlags.Set(TypePinFlag::Inverted);
    EXPECT_FALSE(WritePinSideText(inverted, Orientation::West).text);

    // An output goes to the East side, while pins fresh from the parser count as West. Each side
    // is written without the other's pins.
    PinChain unplaced = Pins("A B C[C0]");
    unplaced[1]->pinType = PinType::Output;
    EXPECT_EQ(WritePinSideText(unplaced, Orientation::West).text, "A C[C0] ");
    EXPECT_EQ(WritePinSideText(unplaced, Orientation::East).text, "B ");
}

TEST(PinMerge, KeepsWhatWasEnteredAndWhatHasNoMatch) {
    PinChain old = Pins("A B(7) D[D0 D1(4)]");
    old[1]->attributes.emplace_front().value = "kept";
    // The new text sets the order, and the old chain gives numbers and attributes to pins of the
    // same name. D0 has no match and stays in its bus after D1; A goes to the end.
    const MergedPins merged = MergePinChains(old, Pins("B D[D1] C"));
    EXPECT_EQ(Describe(merged.pins), "B=7 D[] .D1=4 .D0 C A");
    EXPECT_FALSE(merged.complete);
    EXPECT_FALSE(merged.pins[0]->attributes.empty());
    // Only old pins without a match make a merge incomplete; the new B does not.
    EXPECT_TRUE(MergePinChains(Pins("A"), Pins("B A")).complete);
}

TEST(Ports, AreMatchedByKindAndName) {
    const Ports ports = {{"Y", "", PinType::Output},
                         {"D", "", PinType::Bus},
                         {"B", "", PinType::Bus},
                         {"A", "B", PinType::Input}};
    // D is a plain pin here but a bus among the ports, so the name alone does not match them. The
    // chain is const, yet MatchPorts can mark its pins, since it holds pointers to them.
    const PinChain pins = Pins("Y D B[X]");
    EXPECT_TRUE(MatchPorts(pins, ports));
    EXPECT_EQ(pins[0]->pinType, PinType::Output);
    EXPECT_FALSE(pins[1]->isPort);
    EXPECT_EQ(UncoveredPorts(pins, ports), "D[ ], B[A]");
    EXPECT_EQ(UncoveredPorts(PinsForPorts(ports), ports), "");
    EXPECT_EQ(PinsWithoutPorts(pins), "D, B[X]");
    const PinChain forPorts = PinsForPorts(ports);
    MatchPorts(forPorts, ports);
    EXPECT_EQ(PinsWithoutPorts(forPorts), "");
}

TEST(PinList, MovesTheSelectedRows) {
    const auto after = [](auto move) {
        PinList list;
        list.Append(Pins("1..6"));
        // Rows count from 0, so these are the pins 2, 3 and 5, and each click adds to the
        // selection.
        for (const size_t row : {1u, 2u, 4u}) list.ClickRow(row, true, true);
        move(list);
        return Describe(list.Entries());
    };
    using Place = PinList::Place;
    // Single steps keep the gap between selected rows; the moves to a Place close it.
    EXPECT_EQ(after([](PinList& l) { l.MoveSelectedUp(); }), "2 3 1 5 4 6");
    EXPECT_EQ(after([](PinList& l) { l.MoveSelectedDown(); }), "1 4 2 3 6 5");
    EXPECT_EQ(after([](PinList& l) { l.MoveSelected(Place::AtFirstSelected); }), "1 2 3 5 4 6");
    EXPECT_EQ(after([](PinList& l) { l.MoveSelected(Place::Bottom); }), "1 4 6 2 3 5");
}

// Whatever the counter stands at, a default name counts up past every name in use, in either case.
TEST(PinNames, ADefaultNamePassesTheNamesInUse) {
    constexpr int kPins = 20000;
    PinChain chain;
    for (int n = 1; n <= kPins; ++n) {
        // Odd numbers get the lower-case form, so a check that minded case could take PIN1 as free
        // beside pin1.
        AppendPin(chain, PinKind::Pin, (n % 2 ? "pin" : "PIN") + std::to_string(n));
    }
    EXPECT_EQ(MakeDefaultPinName(chain), "PIN" + std::to_string(kPins + 1));
}

}  // namespace
}  // namespace symboleditor
