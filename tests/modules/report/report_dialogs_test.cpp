// Reports as a user makes them, from the Tools menu.
#include <gmock/gmock.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/paths/file_path.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/libraries_interface.h"
#include "modules/drawing/queries/add_objects.h"
#include "platform/file_system.h"
#include "platform/host_window.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

using testing::HasSubstr;

// Number of the lines-per-page field among the generator dialog's controls; two tests below look
// it up.
constexpr int kLinesPerPage = 14;

// Each test first queues what it will answer to the dialogs, in the order they will appear, and
// only then calls Generate, whose menu command brings them up.
class ReportDialogs : public EditorTest {
protected:
    // No wire is drawn: pin 2 of U1 and pin 1 of U2 form one net because both signals get the name
    // NET1. The other two pins stay on unnamed nets, which the reports must name or number
    // themselves.
    void SetUp() override {
        Start();
        first = &Place("NOT", {0, 0});
        DeviceRec& second = Place("NOT", {1400, 0});
        SxmSetInfo(first, info::kName, "U1");
        SxmSetInfo(&second, info::kName, "U2");
        SxmSetSigName(first->Pin(2)->signal, "NET1", {.show = true});
        SxmSetSigName(second.Pin(1)->signal, "NET1", {.show = true});
        Idle();
    }

    // The buttons are clicked in the order given, so the one that closes the dialog comes last.
    // The list is copied into the handler, which runs when the menu command opens the dialog,
    // after the caller's list is gone.
    static void ExpectGenerator(std::vector<std::string> buttons) {
        ExpectDialog("Report Generator", [buttons](UiWindow dialog) {
            for (const std::string& button : buttons) dialog.Button(button).Click();
        });
    }

    static std::string Path() { return WorkFolder() + "/out.txt"; }

    // Empty when no file was written.
    static std::string Generate() {
        // An earlier report is not removed first. A test that expects no file must therefore start
        // without one or delete it between runs.
        TaskWindow().Menu("Tools/Report");
        return platform::ReadWholeFile(Path(), EFILEMODE::Text).value_or("");
    }

    // U1, kept so that a test can ask whether a report selected it.
    DeviceRec* first = nullptr;
};

TEST_F(ReportDialogs, TheChosenTypeAndSeparatorReachTheFile) {
    // Each pair holds the buttons to press and a piece of the resulting file. In the first, the
    // line after NET1 begins with a made-up name, S00001, for an unnamed net; in the last, NOT 2
    // U1 U2 is the type, its count and its parts.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"OK"}, "NET1 U1-2 U2-1\nS00001 "},
        {{"Tab Separator", "OK"}, "NET1\tU1-2\tU2-1\n"},
        {{"Devices", "Column Alignment", "OK"}, "U1               NOT\n"},
        {{"Types", "OK"}, "NOT 2 U1 U2\n"},
    };
    for (const auto& [buttons, text] : cases) {
        ExpectGenerator(buttons);
        ExpectFileChooser(Path());
        EXPECT_THAT(Generate(), HasSubstr(text));
    }
    // The NOT gates have no Spice field, so one more alert comes before the file chooser, and
    // Continue goes on regardless. The commercial form writes net names (NET1), Berkeley's writes
    // net numbers (1). The expected S0000 stops before its last digit, so the test does not depend
    // on how the unnamed nets are numbered.
    for (const auto& [type, line] :
         {std::pair{"Commercial SPICE", "U2  NET1 S0000"}, std::pair{"Berkeley SPICE", "U2 1 "}}) {
        ExpectGenerator({type, "OK"});
        ExpectAlert("Spice field missing", "Continue");
        ExpectFileChooser(Path());
        EXPECT_THAT(Generate(), HasSubstr(line));
    }
}

TEST_F(ReportDialogs, CancellingAtAnyStepWritesNothing) {
    ExpectGenerator({"Cancel"});
    EXPECT_EQ(Generate(), "");

    // An empty path stands for leaving the file chooser without a choice.
    ExpectGenerator({"OK"});
    ExpectFileChooser("");
    EXPECT_EQ(Generate(), "");

    ExpectGenerator({"Commercial SPICE", "OK"});
    // Escape stops the run before a file is asked for, so no chooser is expected, and it leaves U1
    // unselected. Select and Cancel, further down, stops it too but marks the parts at fault.
    ExpectDialog("Spice field missing", [](UiWindow) { Press(platform::key::kEscape); });
    EXPECT_EQ(Generate(), "");
    EXPECT_FALSE(SxmInfo(first, info::kSelected));

    ExpectDialog("Report Generator", [](UiWindow dialog) {
        dialog.Button("Berkeley SPICE").Click();
        // Choosing Berkeley SPICE must grey the page length at once, before OK is pressed.
        EXPECT_FALSE(dialog.Control(kLinesPerPage).IsEnabled());
        dialog.Button("OK").Click();
    });
    ExpectAlert("Spice field missing", "Select and Cancel");
    EXPECT_EQ(Generate(), "");
    EXPECT_TRUE(SxmInfo(first, info::kSelected));
}

TEST_F(ReportDialogs, ANumberThatIsNoneOrOutOfRangeIsRefusedWithAWord) {
    constexpr int kLineWidth = 13;
    // The typed values try each way to fail: no number, a number with letters after it (12abc must
    // not pass as 12), one below the least width of 3, nothing at all, and one above 32767.
    const struct {
        int field;
        std::string_view typed;
        std::string_view complaint;
    } cases[] = {
        {kLineWidth, "abc", "Max. line width must be a whole number from 3 to 32767."},
        {kLineWidth, "12abc", "Max. line width"},
        {kLineWidth, "2", "Max. line width"},
        {kLinesPerPage, "", "Max. lines/page must be a whole number from 2 to 32767."},
        {kLinesPerPage, "40000", "Max. lines/page"},
    };
    for (const auto& c : cases) {
        ExpectDialog("Report Generator", [&](UiWindow dialog) {
            dialog.Control(c.field).Enter(c.typed);
            // Queued before the click, because the complaint appears while OK is being handled.
            // Afterwards the dialog must still be open, with the focus back in the field that was
            // refused.
            ExpectAlert(c.complaint);
            dialog.Button("OK").Click();
            EXPECT_TRUE(dialog.Exists()) << c.typed;
            EXPECT_TRUE(dialog.Control(c.field).HasFocus()) << c.typed;
            // 70 lies within both ranges, 3 to 32767 and 2 to 32767, so the same correction serves
            // either field and the second OK goes through.
            dialog.Control(c.field).Enter("70");
            dialog.Button("OK").Click();
        });
        ExpectFileChooser(Path());
        EXPECT_THAT(Generate(), HasSubstr("NET1 U1-2 U2-1")) << c.typed;
    }
}

// The built-in form names the parts that have none, which retitles their circuits; the simulator's
// palette goes on naming the design on the screen.
TEST_F(ReportDialogs, NamingSubCircuitsLeavesThePaletteNamingTheDesign) {
    const UiWindow palette = FindWindow("Simulator [");
    ASSERT_TRUE(palette.Exists());
    const std::string title = palette.Title();
    DevTypeRec& cell = BlockType("AND-2", "Cell");
    // Two parts are added without names, so that the form has something to name.
    for (const int h : {2800, 4200}) {
        AddDevice(Circuit(), cell, {.page = Circuit().currentPage, .position = {0, h}});
    }
    Idle();
    EXPECT_EQ(palette.Title(), title);
    ExpectGenerator({"OK"});
    ExpectFileChooser(Path());
    // D00002-1 is pin 1 of a part that the form named. It proves that the naming took place,
    // without which the unchanged title would show nothing.
    EXPECT_THAT(Generate(), HasSubstr("D00002-1"));
    EXPECT_EQ(palette.Title(), title);
}

TEST_F(ReportDialogs, TheDefaultFormShowsItsNotesAndRuns) {
    ExpectGenerator({"Form File..."});
    ExpectDialog("Select Form File", [](UiWindow dialog) {
        // Nested inside the outer handler, since the notes open only when Format Notes is clicked
        // below.
        ExpectDialog("Notes", [](UiWindow notes) {
            const Pixels shown = notes.Children().at(0).Grab();
            // The pixel at the top of the notes is taken as the background colour; more than 1000
            // pixels that differ from it mean that text was really drawn.
            EXPECT_GT(shown.CountOtherThan(shown.At({350, 0})), 1000u);
            notes.Button("Done").Click();
        });
        dialog.Button("Format Notes").Click();
        dialog.Button("Generate").Click();
    });
    ExpectFileChooser(Path());
    EXPECT_THAT(Generate(), HasSubstr("U1"));
}

// With a form chosen the focus is on Generate; Tab goes on to Exit, then Select Form File.
TEST_F(ReportDialogs, EnterInTheFormFileDialogPressesTheButtonThatHasTheFocus) {
    // With no Tab, Enter presses Generate and a file is written; with one Tab it presses Exit, and
    // the dialog closes with nothing written.
    for (const auto& [tabs, written] : {std::pair{0, true}, std::pair{1, false}}) {
        SCOPED_TRACE(tabs);
        // Otherwise the file from the first pass would still be there in the second and pass for
        // its output.
        platform::RemoveFile(Path());
        ExpectGenerator({"Form File..."});
        ExpectDialog("Select Form File", [tabs](UiWindow dialog) {
            for (int tab = 0; tab < tabs; ++tab) Press(platform::key::kTab);
            Press(platform::key::kEnter);
            EXPECT_FALSE(dialog.Exists());
        });
        if (written) ExpectFileChooser(Path());
        EXPECT_EQ(Generate().empty(), !written);
    }
}

TEST_F(ReportDialogs, AFormCanReportOnASavedDesignAndEndsWithItsWarning) {
    const FilePath design(WorkFolder() + "/saved.cct");
    ASSERT_TRUE(SxmSaveDesignAs(Circuit(), &design, true));
    ASSERT_TRUE(SxmCloseDesign(Circuit()));
    // With its only design closed, the menu command must stop at this alert and open no generator.
    ExpectAlert("Circuit file must be open");
    Generate();

    SxmNewDesign(true);
    const std::string form = WorkFolder() + "/other.rfm";
    // The form lists the devices twice, once with saved.cct open and once after closing it.
    ASSERT_TRUE(platform::WriteWholeFile(
        form, "$FOLDER(" + WorkFolder() +
                  ")\n$CREATEREPORT(out.txt)\n$OPENCIRCUIT(saved.cct)\n$SORT $DEVICES $DEVNAME\n"
                  "$DEVICES$DEVNAME\n$CLOSECIRCUIT\n$DEVICES$DEVNAME\n$TYPECOUNT\n"));
    ExpectGenerator({"Form File..."});
    ExpectDialog("Select Form File", [&](UiWindow dialog) {
        ExpectFileChooser(form);
        dialog.Button("Select Form File").Click();
        dialog.Button("Generate").Click();
    });
    // The new design has no folder yet.
    ExpectAlert("outside the report folder", "Yes");
    ExpectAlert("obsolete");
    // U1 and U2 come from saved.cct. After $CLOSECIRCUIT the run is back on the new, empty design,
    // so the second listing adds nothing. The obsolete $TYPECOUNT is copied out as plain text.
    EXPECT_EQ(Generate(), "U1\nU2\n$TYPECOUNT\n");
}

// The design lies in "designs"; "home" stands for a folder of the user's own.
class ReportDestinations : public ReportDialogs {
protected:
    void SetUp() override {
        ReportDialogs::SetUp();
        ASSERT_TRUE(platform::MakeDirectories(Designs()) && platform::MakeDirectories(Home()));
        const FilePath design(Designs() + "/adder.cct");
        // Saving gives the design a folder, and a form may write new files there without a
        // question.
        ASSERT_TRUE(SxmSaveDesignAs(Circuit(), &design, true));
        // Kept to show later that refused reports left the design file as it was; an empty text
        // would make that comparison worthless.
        designText = platform::ReadWholeFile(design.FILESTRINGGET()).value_or("");
        ASSERT_FALSE(designText.empty());
    }

    static std::string Designs() { return WorkFolder() + "/designs"; }
    static std::string Home() { return WorkFolder() + "/home"; }

    // Runs the form from the design's folder, as the form-file run of the Tools menu does; `then`
    // expects what the run will show.
    static void RunForm(const std::string& form, const std::function<void()>& then) {
        const std::string file = Designs() + "/f.rfm";
        ASSERT_TRUE(platform::WriteWholeFile(file, form));
        ExpectGenerator({"Form File..."});
        ExpectDialog("Select Form File", [&](UiWindow dialog) {
            ExpectFileChooser(file);
            dialog.Button("Select Form File").Click();
            dialog.Button("Generate").Click();
        });
        // Called after the form dialog is queued and before the menu command, so the answers stand
        // in the order in which the run asks for them.
        then();
        TaskWindow().Menu("Tools/Report");
    }

    // Gives "missing" for a file that cannot be read, which a test can tell from an empty one.
    static std::string Read(const std::string& path) {
        return platform::ReadWholeFile(path, EFILEMODE::Text).value_or("missing");
    }

    std::string designText;
};

TEST_F(ReportDestinations, AFormWritesOutsideTheDesignsFolderOnlyWhenTheUserAgrees) {
    ASSERT_TRUE(platform::WriteWholeFile(Home() + "/.profile", "mine"));
    // The link lies in the design's folder but leads out of it, so out/new.txt looks local and
    // lands in home.
    ASSERT_EQ(symlink("../home", (Designs() + "/out").c_str()), 0);
    // Each form reaches outside by another way: a full path, parent steps, backslashes, $FOLDER,
    // or the link. For example, sub/../.. goes from designs back to designs and then up to the
    // work folder, where home/.profile is found.
    const std::string names[] = {
        "$CREATEREPORT(" + Home() + "/.profile)",
        "$CREATEREPORT(../home/.profile)",
        "$CREATEREPORT(..\\\\home\\\\.profile)",  // a form writes a backslash as two
        "$FOLDER(" + Home() + ")\n$CREATEREPORT(.profile)",
        "$FOLDER(sub/../..)\n$CREATEREPORT(home/.profile)",
        "$CREATEREPORT(out/.profile)",
        "$CREATEREPORT(out/new.txt)",
        "$CREATEREPORT(../../new.txt)",
    };
    for (const std::string& name : names) {
        RunForm(name + "\nreport\n", [] { ExpectAlert("outside the report folder", "No"); });
        EXPECT_EQ(Read(Home() + "/.profile"), "mine") << name;
        EXPECT_FALSE(platform::NameExists(Home() + "/new.txt")) << name;
        EXPECT_FALSE(platform::NameExists(WorkFolder() + "/../new.txt")) << name;
    }
    // The question must name the place where the file really goes, in home, not the path through
    // the link that the form gave.
    RunForm("$CREATEREPORT(out/new.txt)\nreport\n",
            [] { ExpectAlert(Home() + "/new.txt", "Yes"); });
    EXPECT_EQ(Read(Home() + "/new.txt"), "report\n");
}

TEST_F(ReportDestinations, AFormForADesignWithoutAFileAsksWhereverItWrites) {
    // A design without a file has no folder, so even one that the form sets with $FOLDER counts as
    // outside.
    SxmNewDesign(true);
    RunForm("$FOLDER(" + Designs() + ")\n$CREATEREPORT(new.txt)\nreport\n",
            [] { ExpectAlert("outside the report folder", "No"); });
    EXPECT_FALSE(platform::NameExists(Designs() + "/new.txt"));
}

TEST_F(ReportDestinations, AFormAsksBeforeReplacingAFileThatItsRunDidNotWrite) {
    ASSERT_TRUE(platform::WriteWholeFile(Designs() + "/old.txt", "old"));
    // OLD.TXT must be recognised as old.txt, whatever the case of its letters.
    RunForm("$CREATEREPORT(OLD.TXT)\nnew\n", [] { ExpectAlert("did not write", "No"); });
    EXPECT_EQ(Read(Designs() + "/old.txt"), "old");

    // A run may go back to its own file, by any spelling.
    RunForm(
        "$CREATEREPORT(old.txt)\na\n$CLOSEREPORT\n$CREATEREPORT(Old.txt)\nb\n"
        "$CREATEREPORT(fresh.txt)\nc\n$CLOSEREPORT\n$CREATEREPORT(fresh.txt)\nd\n",
        [] { ExpectAlert(Designs() + "/old.txt", "Yes"); });
    // The question came once, for the first opening; the second replaced the run's own a with b.
    // The file fresh.txt was new to the run, so d replaced c without any question.
    EXPECT_EQ(Read(Designs() + "/old.txt"), "b\n");
    EXPECT_EQ(Read(Designs() + "/fresh.txt"), "d\n");

    // The next run did not write them.
    RunForm("$CREATEREPORT(fresh.txt)\ne\n", [] { ExpectAlert("did not write", "No"); });
    EXPECT_EQ(Read(Designs() + "/fresh.txt"), "d\n");
}

TEST_F(ReportDestinations, AReportNeverReplacesAnOpenDesignOrLibrary) {
    constexpr std::string_view kInUse = "cannot replace a design or library that is open";
    LibPartId library;
    // Takes the first open library and then its path, to have an open file that is not a design.
    ASSERT_TRUE(BkvWalkLibDev(library, BkvWalk::FirstLibrary) && library);
    FilePath libraryPath;
    ASSERT_TRUE(BkvConvertLibDev(library, &libraryPath, nullptr, BkvConvert::LibraryToPath));
    const std::string libraryText = Read(libraryPath.FILESTRINGGET());
    ASSERT_TRUE(symlink("adder.cct", (Designs() + "/alias.txt").c_str()) == 0);

    // The first three all lead to adder.cct: by the design's name filled in, by other capitals and
    // by the link.
    const std::string names[] = {"$DESIGNNAME.cct", "ADDER.CCT", "alias.txt",
                                 libraryPath.FILESTRINGGET()};
    for (const std::string& name : names) {
        RunForm("$CREATEREPORT(" + name + ")\nreport\n", [&] { ExpectAlert(kInUse); });
        EXPECT_EQ(platform::ReadWholeFile(Designs() + "/adder.cct"), designText) << name;
        // A refused report must not even have set the old design aside as a backup.
        EXPECT_FALSE(platform::NameExists(Designs() + "/adder.bak")) << name;
    }
    EXPECT_EQ(Read(libraryPath.FILESTRINGGET()), libraryText);

    // Nor when the user names it in the chooser.
    RunForm("$CREATEREPORT(x.txt) $PROMPT\nreport\n", [&] {
        // The form's own name, x.txt, would be allowed; it is the user's choice that must be
        // refused.
        ExpectFileChooser(Designs() + "/adder.cct");
        ExpectAlert(kInUse);
    });
    EXPECT_EQ(platform::ReadWholeFile(Designs() + "/adder.cct"), designText);
}

// A laptop's screen at double size leaves the program 683 by 384 pixels; the dialog must lie wholly
// on it, buttons and all.
class ReportOnASmallScreen : public EditorTest {
protected:
    void SetUp() override { Start({.screen = {1366, 768}, .scale = 2}); }
};

TEST_F(ReportOnASmallScreen, TheGeneratorLiesWhollyOnTheScreen) {
    const platform::Size screen = platform::ScreenSize();
    // The checks on the frame run inside the handler, so without this flag a dialog that never
    // opened would pass the test.
    bool shown = false;
    ExpectDialog("Report Generator", [&](UiWindow dialog) {
        shown = true;
        const platform::Rect frame = dialog.OuterRect();
        EXPECT_GE(frame.left, 0);
        EXPECT_GE(frame.top, 0);
        EXPECT_LE(frame.right, screen.width);
        EXPECT_LE(frame.bottom, screen.height);
        dialog.Button("Cancel").Click();
    });
    TaskWindow().Menu("Tools/Report");
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace drawing
