/*
 * Moves timing text into and out of a design by import, paste, copy and export, and checks the
 * events that are then scheduled. The fixture's gate supplies the nets CLK, A0 and A1, the last
 * two grouped as BUS. The round-trip tests export to the same file that imports read, so what was
 * written can be taken straight back in.
 */
#include "core/paths/file_path.h"
#include "framework/tasks/call_scope.h"
#include "modules/timing/editing/transfer.h"
#include "platform/file.h"
#include "tests/modules/timing/timing_fixture.h"
#include "tests/support/allocation_faults.h"

namespace timing {
namespace {

// The first line runs from 0 to 10 with BUS at 2, which is A1 = 1 and A0 = 0, since the high bit
// is named first. The second runs on to 15 with CLK at 1 and both bits floating.
constexpr std::string_view kSample = "$T\t$D\t$I CLK\t$I BUS[A1 A0]\n0\t10\t0\t2\n10\t5\t1\t.Z\n";

class Stimuli : public TimingTest {
protected:
    void SetUp() override {
        TimingTest::SetUp();
        Add("AND-3", "A=CLK B=A0 C=A1");
        Group("A0 A1", "BUS");
    }

    static std::string File() { return WorkFolder() + "/stimulus.wvx"; }
    static void Import() {
        ExpectFileChooser(File());
        Frame().Menu("File/Import Timing (Text)");
    }
    static void Import(std::string_view text) {
        ASSERT_TRUE(platform::WriteWholeFile(File(), text));
        Import();
    }
    static void Paste(std::string_view text, Interval over) {
        SetClipboardText(text);
        Window().SetInterval(over);
        Frame().Menu("Edit/Paste");
    }
    // Starts at the first event that has not run, so history is left out. The letters are indexed
    // by the numeric order of EvlValue.
    static std::string Pending(std::string_view net) {
        std::string text;
        for (const EvlEvent* event = Design().sim.next; event; event = event->later) {
            if (event->target != &Net(net)) continue;
            text +=
                std::to_string(event->time) + ':' + "01XZC"[static_cast<int>(event->value)] + ' ';
        }
        return text;
    }
    static std::string AllPending() {
        return Pending("CLK") + "| " + Pending("A1") + "| " + Pending("A0");
    }
};

TEST_F(Stimuli, PastingMakesRoomAndUndoTakesItBack) {
    Import(kSample);
    const std::string imported = AllPending();
    EXPECT_EQ(imported, "0:0 10:1 | 0:1 10:Z | 0:0 10:Z ");

    // The empty interval at 4 makes room for the sample's 15 units: its changes land at 4 and 14,
    // and the imported change at 10 moves to 25. The selection ends up empty behind the paste, at
    // 4 + 15 = 19.
    Paste(kSample, {4, 4});
    EXPECT_EQ(AllPending(), "0:0 4:0 14:1 25:1 | 0:1 4:1 14:Z 25:Z | 0:0 4:0 14:Z 25:Z ");
    EXPECT_EQ(Timing().selection, (Interval{19, 19}));
    Select("");
    Frame().Menu("Edit/Undo");
    EXPECT_EQ(AllPending(), imported);

    // Here 3 units replace the 8 of the interval, so what follows moves back by 5 and the float at
    // 10 comes at 5. The value 1 sets A0 only.
    Paste("$D\t$I BUS[A1 A0]\n3\t1\n", {0, 8});
    EXPECT_EQ(Pending("A1"), "0:0 5:Z ");
    Frame().Menu("Edit/Undo");
    EXPECT_EQ(AllPending(), imported);
}

TEST_F(Stimuli, APasteIsAChangeThatTheFileKeeps) {
    const FilePath path(WorkFolder() + "/pasted.cct");
    ASSERT_TRUE(SxmSaveDesignAs(Design(), &path, true));
    Idle();
    ASSERT_FALSE(SxmInfo(&Design(), info::kNeedsSave));
    Paste(kSample, {4, 4});
    Idle();
    EXPECT_TRUE(SxmInfo(&Design(), info::kNeedsSave));

    const std::string pasted = AllPending();
    Timing().retainSpan = 700;
    ASSERT_TRUE(SxmSaveDesign(Design()));
    ASSERT_TRUE(SxmCloseDesign(Design()));
    ASSERT_TRUE(SxmOpenNamedDesign(&path, true));
    Idle();
    EXPECT_EQ(AllPending(), pasted);
    EXPECT_EQ(Timing().retainSpan, 700);
    EXPECT_FALSE(SxmInfo(&Design(), info::kNeedsSave));
}

TEST_F(Stimuli, OnlyAPasteThatHappenedAndWasNotSimulatedCanBeUndone) {
    Import(kSample);
    ExpectAlert("No matching signal names");
    Paste("$I other\n1\n", {4, 4});
    ExpectAlert("do not match", "Cancel");
    Paste("$I CLK other\n1\n", {4, 4});
    EXPECT_FALSE(Frame().MenuState("Edit/Undo").enabled);

    Paste(kSample, {4, 4});
    // This simulates the pasted change at 4, which rules out the undo, and leaves time 1 in the
    // past, where no paste is offered.
    RunUntil(10);
    EXPECT_FALSE(Frame().MenuState("Edit/Undo").enabled);
    Window().SetInterval(Interval{1, 1});
    EXPECT_FALSE(Frame().MenuState("Edit/Paste").enabled);
}

TEST_F(Stimuli, AnExportThatCannotBeWrittenIsReported) {
    ExpectFileChooser(WorkFolder() + "/missing/stimulus.wvx");
    ExpectAlert("An internal structure error", "Cancel");
    Frame().Menu("File/Export Timing (Text)");
    Idle();
}

// The export covers the history up to its last event, and that event's change with it, whether it
// lies ahead or the simulation has stopped at its time.
TEST_F(Stimuli, AnExportEndsWithTheChangeAtItsLastTime) {
    // The last line lasts 0 units and is there only for the change at 10 + 5 = 15, where BUS goes
    // from floating to 1.
    constexpr std::string_view kEndingInAChange =
        "$T\t$D\t$I BUS[A1 A0]\t$I CLK\n0\t10\t2\t0\n10\t5\t.Z\t0\n15\t0\t1\t0\n";
    for (const bool run : {false, true}) {
        Import(kEndingInAChange);
        const std::string imported = AllPending();
        // A step moves the time on to the next event, which then waits at the current time.
        while (run && Design().sim.time < 15) EvlRunStep(&Design(), EvlStepMode::Advance);
        ASSERT_EQ(Design().sim.time, run ? 15 : 0);
        ExpectFileChooser(File());
        Frame().Menu("File/Export Timing (Text)");
        std::string text = platform::ReadWholeFile(File()).value_or("");
        std::erase(text, '\r');
        EXPECT_EQ(text, kEndingInAChange) << run;
        Import();
        EXPECT_EQ(AllPending(), imported) << run;
    }
}

TEST_F(Stimuli, CopyWritesTheSelectedRowsOverTheInterval) {
    Import(kSample);
    Waves().Drag({2, kScaleSpace + 8}, {12, kScaleSpace + 30});
    // Set after the drag, so that BUS alone is copied. The interval from 2 to 12 cuts both lines,
    // to 8 and 2 units.
    Select("BUS");
    Frame().Menu("Edit/Copy");
    std::string text = ClipboardText();
    std::erase(text, '\r');
    EXPECT_EQ(text, "$T\t$D\t$I BUS[A1 A0]\n2\t8\t2\n10\t2\t.Z\n");
}

TEST_F(Stimuli, AnImportThatRunsOutOfMemoryAppliesNoPartOfTheFileAndSaysSo) {
    const auto import = [](std::string_view text) {
        TskRunToEnd([&] { ImportTimingText(Window(), text); });
    };
    // Long enough that scheduling it takes more events than a reset leaves free.
    std::string text = "$D\t$I CLK\t$I BUS[A1 A0]\n";
    for (int i = 0; i < 800; ++i) text += StrFormat("1\t%d\t%d\n", i % 2, i % 4);
    import(text);
    const std::string whole = AllPending();
    int failures = 0;
    for (bool struck = true; struck; ++failures) {
        import(kSample);
        const std::string before = AllPending();
        const std::vector<TDISPSIG*> selectedBefore = SelectedRows(Timing());
        {
            // Each pass makes a later allocation fail, until an import gets through unstruck. The
            // block ends the fault before the checks, which allocate memory too.
            const AllocationFault fault(failures + 1);
            import(text);
            struck = fault.Struck();
        }
        if (!struck) {
            EXPECT_EQ(AllPending(), whole);
            break;
        }
        ExpectAlert("system memory has been exhausted");
        Idle();
        // Nothing had changed yet, or the reset that an import starts with stands alone, or memory
        // ran out once the whole file was applied.
        const std::string after = AllPending();
        // With nothing scheduled, AllPending gives just its two separators.
        ASSERT_TRUE(after == before || after == "| | " || after == whole)
            << failures << ": " << after;
        ASSERT_EQ(SelectedRows(Timing()), selectedBefore) << failures;
    }
    EXPECT_GT(failures, 20);
}

TEST_F(Stimuli, AnExportedRunImportsToTheSameOutputs) {
    Add("AND-3", "A=CLK B=A0 C=A1 Y=OUT");
    // Without a row, OUT stays out of the exported text, so its levels in the second run come from
    // the gate and not from stimuli.
    Select("OUT");
    Frame().Menu("Signal/Remove");
    std::string text = "$D\t$I CLK\t$I BUS[A1 A0]\n";
    constexpr int kLines = 6000;
    // BUS begins 0, 2, 0, 3 while CLK alternates, so the gate first has three ones at i = 3, which
    // is time 15.
    for (int i = 0; i < kLines; ++i) text += StrFormat("5\t%d\t%d\n", i % 2, i * 7 / 3 % 4);
    const auto outputs = [] {
        std::string levels;
        for (SimTime time = 0; time < 5 * (kLines - 1); ++time) {
            RunUntil(time);
            levels += "01XZC"[static_cast<int>(Net("OUT").state->values.newValue)];
        }
        return levels.substr(1);  // Until the gate has answered, it shows the run before.
    };
    // Keeps the history back to time 0, so that the export can cover the whole run.
    Timing().retainSpan = kMaxRetainSpan;
    Import(text);
    const std::string first = outputs();
    EXPECT_NE(first.find('1'), std::string::npos);

    ExpectFileChooser(File());
    Frame().Menu("File/Export Timing (Text)");
    EXPECT_GT(platform::ReadWholeFile(File())->size(), 65000u);
    Import();
    // Compared as a truth value, so that a failure does not print two strings of nearly 30,000
    // levels.
    EXPECT_TRUE(outputs() == first);
}

}  // namespace
}  // namespace timing
