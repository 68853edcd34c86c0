/*
 * Checks the texts that the timing window reads and writes, and the walks over signal events
 * behind its traces. The first tests format bus values and take saved setups through FitSetup,
 * FormatSetup and ParseSetup, including texts that are too long, damaged or cut short. Those on
 * the fixture build a small circuit, run it and compare two ways to the same events. The slow way,
 * from the oldest event on, serves as the measure for replays that begin late or go through the
 * history index. Replays share the rows' draw values, so each one resets them first.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "modules/timing/rows/display_list.h"
#include "modules/timing/rows/history_index.h"
#include "modules/timing/rows/replay.h"
#include "modules/timing/text/setup_text.h"
#include "modules/timing/text/text_reader.h"
#include "modules/timing/text/value_text.h"
#include "tests/modules/timing/timing_fixture.h"

namespace timing {
namespace {

// A letter's position is the number of the EvlValue that it stands for, which lets the tests
// convert both ways.
constexpr std::string_view kLetters = "01XZC";

TEST(ValueText, FourBitsMakeOneCharacter) {
    // Five bits need two characters, so 10100, with bits 0 and 2 set, reads 05. Equal undriven
    // bits keep their Z, but Z mixed with 1 becomes X. Sixty-one bits would need 16 characters and
    // give #### instead.
    const struct {
        std::string bits;  // The least significant first.
        std::string_view text;
    } cases[] = {
        {"1", "1"},      {"C", ".X"},     {"10100", "05"}, {"ZZZZZ", ".Z"},
        {"0000X", "X0"}, {"CCCC1", "1N"}, {"Z1", "X"},     {std::string(61, '1'), "####"},
    };
    for (const auto& c : cases) {
        std::vector<EvlValue> bits;
        for (const char letter : c.bits)
            bits.push_back(static_cast<EvlValue>(kLetters.find(letter)));
        EXPECT_EQ(FormatBits(bits, ValueForm::Whole), c.text) << c.bits;
    }
}

TEST(SetupText, ReadsBackAndBoundsWhatItIsGiven) {
    // A name is preceded by its length, so the four characters a)(S may hold brackets and still
    // read back as one name.
    const std::string text =
        "(D(V2)(R-3)(T500)(W10 20 300 400 1)(L)(S(P2)(N4\"a)(S))(G(N1\"Q)(S(P1)(N2\"Q0))))";
    EXPECT_EQ(FormatSetup(*ParseSetup(text)), text);
    EXPECT_FALSE(ParseSetup(text)->damaged);
    EXPECT_FALSE(ParseSetup("(D)"));
    EXPECT_TRUE(ParseSetup("(D(W1 2 30 40 1))")->window->rect.IsEmpty());

    // Values out of range are brought to a limit instead of being refused: a resolution of 0
    // becomes 1 and the span stops at its maximum. A name that claims 999 characters runs past the
    // end, which counts as cut short and gives no row.
    const SavedSetup wild = *ParseSetup("(D(R0)(T99999999999)(S(N999\"x))");
    EXPECT_EQ(wild.timeRes, 1);
    EXPECT_EQ(wild.retainSpan, kMaxRetainSpan);
    EXPECT_TRUE(wild.cutShort);
    EXPECT_TRUE(wild.rows.empty());
    // One bracket too many is damage, unlike a text that merely ends early.
    EXPECT_TRUE(ParseSetup("(D(R2)))")->damaged);
}

SavedSetup SetupOfRows(int count) {
    SavedSetup setup = {.timeRes = -2, .window = SavedWindow{{10, 20, 300, 400}, true}};
    for (int i = 0; i < count; ++i) {
        const std::string name = "net" + std::to_string(i);
        // Every third row is a group of two signals, so the limits and cuts below also meet rows
        // with nested items.
        if (i % 3 == 0) {
            setup.rows.push_back({"G" + name, {{1, name + "a"}, {2, name + "b"}}});
        } else {
            setup.rows.push_back({std::nullopt, {{1, name}}});
        }
    }
    return setup;
}

TEST(SetupText, RowsThatDoNotFitAreLeftOutAndCounted) {
    const SavedSetup all = SetupOfRows(300);
    // From a limit that leaves hardly any room for rows to one that holds all 300.
    for (const size_t limit : {size_t{40}, size_t{2000}, size_t{5000}, size_t{100000}}) {
        SavedSetup fitted = all;
        // FitSetup shortens the setup in place, notes the number of missing rows in it, and hands
        // those rows back.
        const std::vector<SavedRow> leftOut = FitSetup(fitted, limit);
        const std::string text = FormatSetup(fitted);
        EXPECT_LE(text.size(), limit);
        const SavedSetup read = *ParseSetup(text);
        // Rows left out on purpose must not look like a text that was cut.
        EXPECT_FALSE(read.damaged || read.cutShort) << limit;
        EXPECT_EQ(read.window, all.window) << limit;
        EXPECT_EQ(read.leftOut, static_cast<int>(leftOut.size())) << limit;
        // The kept rows followed by the ones left out give the full list in its old order, so rows
        // are dropped from the end only.
        std::vector<SavedRow> rows = read.rows;
        rows.insert(rows.end(), leftOut.begin(), leftOut.end());
        EXPECT_EQ(rows, all.rows) << limit;
        // No further row would have fitted.
        if (!leftOut.empty()) {
            SavedSetup more = fitted;
            more.rows.push_back(leftOut.front());
            // The count is part of the text and must match the added row, or the length compared
            // would not be that of a real setup.
            --more.leftOut;
            EXPECT_GT(FormatSetup(more).size(), limit) << limit;
        }
    }
}

// So that a text which a file cut at its limit still opens.
TEST(SetupText, ATextCutShortGivesTheRowsThatItHoldsWhole) {
    const SavedSetup all = SetupOfRows(12);
    const std::string text = FormatSetup(all);
    // Where each row's item ends.
    std::vector<size_t> ends;
    for (size_t rows = 1; rows <= all.rows.size(); ++rows) {
        SavedSetup first = all;
        first.rows.resize(rows);
        // Without the bracket that closes the whole setup, the length is the offset just past the
        // last row's own bracket.
        ends.push_back(FormatSetup(first).size() - 1);
    }
    // The cuts begin inside the first row, after the items in front of the rows, and stop one
    // character short of the full text.
    for (size_t length = text.find("(S"); length < text.size(); ++length) {
        const SavedSetup read = *ParseSetup(text.substr(0, length));
        EXPECT_TRUE(read.cutShort) << length;
        EXPECT_FALSE(read.damaged) << length;
        // Counts the ends at or before the cut. A cut exactly at a row's end keeps that row; one
        // character less loses it.
        const auto whole =
            static_cast<size_t>(std::ranges::upper_bound(ends, length) - ends.begin());
        ASSERT_EQ(read.rows.size(), whole) << length;
        EXPECT_TRUE(std::equal(read.rows.begin(), read.rows.end(), all.rows.begin())) << length;
    }
    EXPECT_FALSE(ParseSetup(text)->cutShort);
}

using TimingText = TimingTest;

TEST_F(TimingText, CellsBecomeEventsOrProblems) {
    Add("AND-3", "A=C B=A0 C=A1");
    Group("A0 A1", "B");
    using enum ScanProblem;
    // The paste begins at 100. Without a time column a row takes 2 units, so 1, 1, 0 gives events
    // at 100 and 104, the repeated value giving none. $TIME counts from its first entry: 50 and 57
    // become 100 and 107. $D tells how long its own row lasts. In B[A1 A0] the last name is the
    // lowest bit. Names mind case, so c does not find C. A time that would overflow stops the scan
    // but keeps the events before it.
    const struct {
        std::string text;
        std::string_view events;
        Flags<ScanProblem> problems = {};
    } cases[] = {
        {"$I C\n1\n1\n0", "100:C=1 104:C=0 "},
        {"$TIME\t$OUT C\n50\t1 {high}\n{nothing}\n57\tN\n", "100:C=1 107:C=X "},
        {"$D\t$I C B[A1 A0]\n7\t0 z\n1\t0 1\n", "100:C=0 100:A0=Z 100:A1=Z 107:A0=1 107:A1=0 "},
        {"$I B[A1 nope]\n2\n", "100:A1=1 ", SomeNamesUnmatched},
        {"$I c\n1\n", "", NoNameMatched},
        {"$I C\t$E\t$EN\t$i\n1\t5\t\t\t9",
         "100:C=1 ",
         {UnsupportedCommand, UnknownCommand, DataWithoutHeader}},
        {"$T\t$I C\n0\t1\n2147483647\t0\n", "100:C=1 ", BadFormat},
        {"$T\t$I C\n0\t1\n99999999999\t0\n", "100:C=1 ", BadFormat},
        {"$I C\n.Q\n" + std::string(300, '1'), "", BadFormat},
    };
    for (const auto& c : cases) {
        const Stimulus stimulus = ScanPasteData(Timing(), c.text, 100);
        std::string events;
        for (const auto& [time, value, entry] : stimulus.events) {
            events += std::to_string(time) + ':' + entry->name + '=' +
                      kLetters.at(static_cast<size_t>(value)) + ' ';
        }
        EXPECT_EQ(events, c.events) << c.text;
        // Compared as whole sets, so a problem too many fails as well as one that is missing.
        EXPECT_EQ(stimulus.problems.Bits(), c.problems.Bits()) << c.text;
    }
}

// The export and the traces walk a single circuit's list in place; they must see what the gathered
// list holds, and stop where they ask to.
TEST_F(TimingText, EventsWalkedInPlaceAreTheGatheredOnes) {
    AddCounter();
    RunUntil(300);
    // The 50 is a delay from the time reached, so this change lies in the future at 350, and the
    // two reaches differ.
    EvlSetUpSignalEvent(&Net("Q2"), nullptr, kEvlNoPin, 50, EvlValue::HighZ);
    const std::vector<TDISPSIG*> rows = AllRows(Timing());
    const auto text = [](const TraceEvent& event) {
        return std::to_string(event.time) + ':' + event.entry->name + '=' +
               kLetters.at(static_cast<size_t>(event.value)) + ' ';
    };
    for (const Reach reach : {Reach::History, Reach::HistoryAndFuture}) {
        std::string gathered, walked, firstThree;
        for (const TraceEvent& event : EventsOfRows(rows, reach)) gathered += text(event);
        VisitEventsOfRows(rows, reach, [&](const TraceEvent& event) {
            walked += text(event);
            return true;
        });
        // The visitor returns false at its third event, so it must not be called again.
        int left = 3;
        VisitEventsOfRows(rows, reach, [&](const TraceEvent& event) {
            firstThree += text(event);
            return --left > 0;
        });
        // Two empty lists would be equal too, so a known signal has to appear.
        EXPECT_NE(gathered.find(":Q1="), std::string::npos);
        EXPECT_EQ(walked, gathered);
        EXPECT_EQ(gathered.find(firstThree), 0u);
        EXPECT_EQ(std::count(firstThree.begin(), firstThree.end(), ' '), 3);
    }
}

// A repaint of a strip begins its replay at the strip; it must find the values that a replay from
// the oldest event has there, and where the groups' values began, and go on with the same events,
// wherever the events that the walk back gathers end.
// What a replay from the start learns from an event before the time that it looks for: the value,
// and the last change of a group at or after the time looked back to.
void TakeEarlier(const TraceEvent& event, SimTime lookBack,
                 std::map<const TDISPSIG*, SimTime>& changes) {
    // Compared before drawValue is overwritten below. An event that repeats the value is no change
    // of the group, and one before lookBack is too old to count, though its value is still taken.
    if (event.entry->parent && event.value != event.entry->drawValue && event.time >= lookBack) {
        changes[event.entry->parent] = event.time;
    }
    event.entry->drawValue = event.value;
}

TEST_F(TimingText, AReplayThatBeginsLateFindsWhatOneFromTheStartKnowsThere) {
    AddCounter();
    Add("AND-2", "A=WEAK");
    EvlSetUpSignalEvent(&Net("WEAK"), nullptr, kEvlNoPin, 40, EvlValue::WeakLow);
    EvlSetUpSignalEvent(&Net("WEAK"), nullptr, kEvlNoPin, 90, EvlValue::Unknown);
    RunUntil(300);
    EvlSetUpSignalEvent(&Net("Q2"), nullptr, kEvlNoPin, 50, EvlValue::HighZ);
    const std::vector<TDISPSIG*> rows = AllRows(Timing());
    // Longer than kLetters because WEAK takes a weak value, whose number lies beyond the first
    // five.
    constexpr std::string_view kCodes = "01XZC56789abc";
    constexpr SimTime kLookBack = 30;
    // The values of all bits, and for each group the time when its value began. A late replay
    // leaves that time in drawnTime, while one from the start has it in the map; INT32_MIN stands
    // for no change since the time looked back to.
    const auto state = [&](bool seeking, const std::map<const TDISPSIG*, SimTime>& changes) {
        std::string text;
        for (const TDISPSIG* row : rows) {
            // BitsOf wants a row that is not const, but nothing is written to it here.
            for (const TDISPSIG* bit : BitsOf(const_cast<TDISPSIG&>(*row))) {
                text += kCodes.at(static_cast<size_t>(bit->drawValue));
            }
            if (!row->isGroup) continue;
            const auto change = changes.find(row);
            const SimTime began =
                seeking ? row->drawnTime : (change == changes.end() ? INT32_MIN : change->second);
            text += '@' + std::to_string(began) + ' ';
        }
        return text;
    };
    // What is known before the first event at or after the time, and the events from there.
    const auto replay = [&](SimTime from, std::optional<SimTime> gatheredUntil) {
        const bool seeking = gatheredUntil.has_value();
        SETINITDRAWVAL(rows);
        std::map<const TDISPSIG*, SimTime> changes;
        std::string before, events;
        VisitEventsOfRows(
            rows, Reach::HistoryAndFuture,
            [&](const TraceEvent& event) {
                // Such events only bring the state up to date. From the given time on, draw values
                // are left alone, so the state taken at the first later event is the one just
                // before it.
                if (event.time < from) {
                    TakeEarlier(event, from - kLookBack, changes);
                    return true;
                }
                if (before.empty()) before = state(seeking, changes);
                events += std::to_string(event.time) + ':' + event.entry->name + '=' +
                          kCodes.at(static_cast<size_t>(event.value)) + ' ';
                return true;
            },
            seeking ? std::optional(ReplayStart{from, from - kLookBack, *gatheredUntil})
                    : std::nullopt);
        // With no event at or after the time, the state was not taken during the walk and is read
        // now.
        return (before.empty() ? state(seeking, changes) : before) + "| " + events;
    };
    for (const SimTime from : {0, 1, 41, 57, 150, 299, 300, 320, 400}) {
        // The gathered events end just before the start, at it, 37 units after it, shortly before
        // the end of the run, or not at all. The result must not depend on which.
        for (const SimTime until : {from - 1, from, from + 37, SimTime{299}, SimTime{INT32_MAX}}) {
            EXPECT_EQ(replay(from, until), replay(from, std::nullopt)) << from << ' ' << until;
        }
    }
}

// Through the index of a long history, what one from the start knows at each time is known too.
TEST_F(TimingText, AReplayThroughTheIndexFindsWhatOneFromTheStartKnows) {
    AddCounter();
    Add("AND-2", "A=Q1 B=Q3 Y=BOTH");
    // Set before the run, so that as much of the history as the limit allows is kept for both
    // walks.
    Timing().retainSpan = kMaxRetainSpan;
    RunUntil(30000);
    const std::vector<TDISPSIG*> rows = AllRows(Timing());
    constexpr SimTime kLookBack = 4;
    // With a map the groups' times come from it; with null they come from drawnTime, which the
    // walk through the index has to fill in.
    const auto state = [&](const std::map<const TDISPSIG*, SimTime>* changes) {
        std::string text;
        for (TDISPSIG* row : rows) {
            for (const TDISPSIG* bit : BitsOf(*row)) text += std::to_string(int(bit->drawValue));
            if (!row->isGroup) continue;
            SimTime began = row->drawnTime;
            if (changes) {
                const auto change = changes->find(row);
                began = change == changes->end() ? INT32_MIN : change->second;
            }
            text += '@' + std::to_string(began) + ' ';
        }
        return text;
    };
    // The measure for the index, over the history only. Later events are noted by time and name,
    // so values are compared through the state alone.
    const auto fromTheStart = [&](SimTime from) {
        SETINITDRAWVAL(rows);
        std::map<const TDISPSIG*, SimTime> changes;
        std::string before, events;
        VisitEventsOfRows(rows, Reach::History, [&](const TraceEvent& event) {
            if (event.time < from) {
                TakeEarlier(event, from - kLookBack, changes);
                return true;
            }
            if (before.empty()) before = state(&changes);
            events += std::to_string(event.time) + event.entry->name + ' ';
            return true;
        });
        return (before.empty() ? state(&changes) : before) + "| " + events;
    };
    const HistoryIndex* index = HistoryIndex::Of(Timing(), Design(), true);
    // An assertion that ends the test, since the index is dereferenced below.
    ASSERT_NE(index, nullptr);
    const auto throughTheIndex = [&](SimTime from) {
        SETINITDRAWVAL(rows);
        std::string before, events;
        // The visitor does not filter by time, so a change before the start would show up among
        // the events and fail the comparison. A change names its bit by position in Bits().
        VisitIndexedHistory(*index, Design(), rows, ReplayStart{from, from - kLookBack}, INT32_MAX,
                            [&](const HistoryIndex::Change& change) {
                                if (before.empty()) before = state(nullptr);
                                events += std::to_string(change.time) +
                                          index->Bits()[change.bit]->name + ' ';
                            });
        return (before.empty() ? state(nullptr) : before) + "| " + events;
    };
    // Steps of 29 spread the starts over the run, and the last three, from 30016 on, lie past its
    // end, where only the state is left to compare.
    for (SimTime from = 1; from < 30100; from += 29) {
        EXPECT_EQ(throughTheIndex(from), fromTheStart(from)) << from;
    }
}

}  // namespace
}  // namespace timing
