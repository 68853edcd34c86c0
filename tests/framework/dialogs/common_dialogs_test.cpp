/*
 * Checks the wrappers around the system's file, folder and font choosers. A test first queues the
 * answers to the dialogs it expects, in the order they will appear, then calls the wrapper; a
 * ChooserView captures what the chooser was offered. An empty answer stands for cancelling: the
 * wrapper returns false and the caller's path stays as it was. On success the path is replaced by
 * the full chosen name.
 */
#include "framework/dialogs/common_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/drawing/font.h"
#include "tests/harness/harness.h"

namespace {

using Texts = std::vector<std::string>;

class CommonDialogs : public AppTest {
protected:
    void SetUp() override {
        // The setting selects the system's font chooser, which the font test at the end needs.
        Start({.modules = Texts{}, .settings = {{"System", "NativeFontDialog", "Yes"}}});
    }
};

TEST_F(CommonDialogs, SavingSuggestsTheNameAndAddsTheTypesExtension) {
    std::string path = WorkFolder() + "/old.net";
    ChooserView seen;
    ExpectFileChooser("new", &seen);
    // The filter comes in groups of three fields. "All Files" is not in it and is added by the
    // wrapper, and the answer "new" gains the extension net.
    EXPECT_TRUE(DLGFILESAVEAS(path, "Save Netlist", "NetList Files;net;net;Text Files;txt;txt"));
    EXPECT_EQ(path, WorkFolder() + "/new.net");
    EXPECT_EQ(seen.title, "Save Netlist");
    EXPECT_EQ(seen.directory, WorkFolder());
    EXPECT_EQ(seen.name, "old.net");
    EXPECT_EQ(seen.types, (Texts{"NetList Files (*.net)", "Text Files (*.txt)", "All Files (*)"}));

    ExpectFileChooser("");
    EXPECT_FALSE(DLGFILEOPEN(path, "Open"));
    EXPECT_EQ(path, WorkFolder() + "/new.net");
}

TEST_F(CommonDialogs, TheTypeShownIsThatOfTheSuggestedName) {
    const std::string filter = "NetList Files;net;net;Text Files;txt;txt";
    const struct {
        const char* name;
        const char* type;
    } cases[] = {{"adder4.SIG", "All Files (*)"},
                 {"adder4.TXT", "Text Files (*.txt)"},
                 {"adder4.net", "NetList Files (*.net)"},
                 {"adder4", "NetList Files (*.net)"}};
    for (const auto& c : cases) {
        std::string path = WorkFolder() + "/" + c.name;
        ChooserView seen;
        ExpectFileChooser("", &seen);
        DLGFILESAVEAS(path, "Save", filter);
        EXPECT_EQ(seen.type, c.type) << c.name;
    }
}

// Callers that know no folder name only the file: the program's own folder is no place to start.
TEST_F(CommonDialogs, AChooserGivenNoFolderStartsInTheLastOneUsed) {
    const std::string folder = WorkFolder() + "/designs";
    std::filesystem::create_directory(folder);
    const std::filesystem::path before = std::filesystem::current_path();
    // A bare file name would now resolve to the program's folder, which makes the wrong starting
    // place detectable.
    std::filesystem::current_path(ProgramFolder());
    std::string path = "adder4.SIG";
    ChooserView seen;
    ExpectFileChooser("", &seen);
    DLGFILESAVEAS(path, "Save", "");
    EXPECT_NE(seen.directory, ProgramFolder());

    path = folder + "/adder4.cct";
    // This accepted choice makes the folder the last one used; the cancelled choosers in the loop
    // must not change that.
    ExpectFileChooser(folder + "/other.cct");
    EXPECT_TRUE(DLGFILESAVEAS(path, "Save", "Designs;cct;cct"));
    // The last name spells out the program's folder in full and is still sent to the last folder
    // used.
    for (std::string bare : Texts{"adder4.SIG", "Untitled.pdf", ProgramFolder() + "/Design1.cct"}) {
        const std::string asked = bare;
        ExpectFileChooser("", &seen);
        DLGFILESAVEAS(bare, "Save", "");
        EXPECT_EQ(seen.directory, folder) << asked;
    }
    // A folder below the program's is a proper place to start and is kept.
    std::string toOpen = ProgramFolder() + "/examples/adder4.cct";
    ExpectFileChooser("", &seen);
    DLGFILEOPEN(toOpen, "Open", "");
    EXPECT_EQ(seen.directory, ProgramFolder() + "/examples");
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(before);
}

TEST_F(CommonDialogs, SavingAsksBeforeReplacingAFileSpelledInAnotherCase) {
    std::ofstream{WorkFolder() + "/COUNTER.CCT"}.close();
    std::string path = WorkFolder() + "/old.cct";
    // The answer becomes counter.cct, which differs from the existing file only in case. The
    // question must follow, and then a second chooser, where "other" is free.
    ExpectFileChooser("counter");
    ExpectMessageBox("COUNTER.CCT already exists");
    ExpectFileChooser("other");
    EXPECT_TRUE(DLGFILESAVEAS(path, "Save", "Designs;cct;cct"));
    EXPECT_EQ(path, WorkFolder() + "/other.cct");
}

TEST_F(CommonDialogs, NamesWithBlanksAndLongFoldersStayWhole) {
    const std::string folder = WorkFolder() + "/" + std::string(150, 'd');
    std::filesystem::create_directory(folder);
    // The blank in the first name and the 150-character folder would show up any splitting or
    // cutting of the paths returned.
    const Texts files = {folder + "/my design.cct", folder + "/b.cct"};
    for (const std::string& file : files) std::ofstream{file};

    ExpectFilesChooser(files);
    EXPECT_EQ(DLGFILEOPENMULTIPLE(WorkFolder() + "/", "Open", "Designs;cct;cct"), files);
    std::string chosen = WorkFolder();
    ExpectFileChooser(folder);
    EXPECT_TRUE(DLGDIROPEN(chosen, "Folder"));
    EXPECT_EQ(chosen, folder);
}

TEST_F(CommonDialogs, AChosenFontKeepsItsAngle) {
    // The chooser's answer holds a face, a size and boldness but no angle, so 90 must survive from
    // the caller's font.
    WinFont font{.face = "Arial", .angle = 90};
    ExpectFontChooser("Liberation Serif", 14, true);
    EXPECT_TRUE(DLGFONT(font));
    EXPECT_EQ(
        font,
        (WinFont{.face = "Liberation Serif", .size = 14, .angle = 90, .style = FontStyle::Bold}));
}

}  // namespace
