/*
 * Checks the settings store, and the recent-items list kept in it, through real files: QX.INI for
 * Main and qxstate.ini for State. SettingsFolder supplies a scratch folder with the given text;
 * tests read and write through the INI calls and compare the returned values, the raw file or
 * both. Other tests make file operations fail, kill the writer, or change the file from outside
 * between reads.
 */
#include "core/settings/settings.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/settings/mru.h"
#include "framework/drawing/font_settings.h"
#include "tests/support/file_faults.h"
#include "tests/support/scratch_folder.h"

namespace {

using enum EINIFILE;
using testing::AnyOf;
using testing::ElementsAre;

TEST(Settings, AWrittenKeyReplacesAllItsLinesAndMovesUnderTheHeader) {
    const SettingsFolder folder("[ S ]\n; c\nk=1\n[T]\nk=9\n[s]\nK=2\n");
    // Section names ignore case and blanks inside the brackets, and the first matching line wins.
    EXPECT_EQ(INIGETSTRING(Main, "S", "k"), "1");
    ASSERT_TRUE(INISETSTRING(Main, "S", "k", "3"));
    // The key is removed from both parts of section S and written once under the first header. T
    // keeps its own k, and line ends become CR LF.
    EXPECT_EQ(folder.Read("QX.INI"), "[ S ]\r\nk = 3\r\n; c\r\n[T]\r\nk=9\r\n[s]\r\n");
    // No temporary file may stay behind.
    EXPECT_THAT(folder.Names(), ElementsAre("QX.INI"));

    // Writing creates the missing section.
    ASSERT_TRUE(INISETBOOLEAN(State, "New", "k", true));
    EXPECT_EQ(folder.Read("qxstate.ini"), "\r\n[New]\r\n\r\nk = True\r\n\r\n");
}

TEST(Settings, OnlyWellFormedLinesCount) {
    const SettingsFolder folder(
        "[S]\n  Font Size =  a=b; c \na\t= 1\n; b = 1\n/c = 1\n[T] x\n[]\nd=1");
    // The first = divides key from value, and a semicolon inside a value starts no comment.
    EXPECT_EQ(INIGETSTRING(Main, "s", "font size"), "a=b; c");
    EXPECT_EQ(INIGETSTRING(Main, "s", "font size", "", 5), "a=b;");
    // The tab before = stays part of the key, so plain a is not found. Lines starting with ; or /
    // give no key.
    for (const char* key : {"a", "; b", "/c", ""}) EXPECT_FALSE(IniFind(Main, "S", key)) << key;
    EXPECT_EQ(INIGETLINE(Main, "S", 2).value().key, "");
    EXPECT_EQ(INIGETLINE(Main, "S", 6).value().key, "d");
    EXPECT_FALSE(INIGETLINE(Main, "S", 7));
}

TEST(Settings, AWriteCannotBreakOtherLines) {
    const std::string longValue(3000, 'v');
    const SettingsFolder folder("[S]\nlong=" + longValue + "\n");
    // A new key goes right under the header, so an embedded [T] line would pull long into another
    // section. The last check shows that it has not.
    ASSERT_TRUE(INISETSTRING(Main, "S", "name", "a\n[T]"));
    // This would read back as key a with value b=1, so it is refused, as is an empty section name.
    EXPECT_FALSE(INISETSTRING(Main, "S", "a=b", "1"));
    EXPECT_FALSE(INISETSTRING(Main, "", "a", "1"));
    EXPECT_EQ(INIGETSTRING(Main, "S", "long"), longValue);
}

TEST(Settings, TypedValues) {
    const SettingsFolder folder("[S]\non=ON\none=1\ngray=light gray\nhex=0X00ff00\nrect=10 -20\n");
    EXPECT_TRUE(INIGETBOOLEAN(Main, "S", "on", false));
    // The digit 1 does not count as true.
    EXPECT_FALSE(INIGETBOOLEAN(Main, "S", "one", false));
    // A named colour has a high byte of its own, hex digits are taken as given, and a text that is
    // no colour yields the default.
    EXPECT_EQ(INIGETCOLOR(Main, "S", "gray", 1u), 0x0AC0C0C0u);
    EXPECT_EQ(INIGETCOLOR(Main, "S", "hex", 1u), 0x00FF00u);
    EXPECT_EQ(INIGETCOLOR(Main, "S", "on", 1u), 1u);
    // The file holds each pair of numbers in the opposite order to the struct, and missing numbers
    // are 0. The write below swaps them back: 1, 2, 3, 4 becomes 2 1 4 3.
    EXPECT_EQ(INIGETRECT(Main, "S", "rect"), (LRCT{-20, 10, 0, 0}));

    INISETCOLOR(Main, "S", "a", 0x08404040u);
    INISETCOLOR(Main, "S", "b", 0xAB0u);
    INISETRECT(Main, "S", "c", {1, 2, 3, 4});
    // The latest write stands on top. A colour that has a name is written by it, the other one in
    // hex.
    EXPECT_THAT(folder.Read("QX.INI"),
                testing::StartsWith("[S]\r\nc = 2 1 4 3\r\nb = 0xab0\r\na = Dark Gray\r\n"));
}

TEST(Settings, AFontsPartsComeInAnyOrderAndTheRestFromTheDefault) {
    const SettingsFolder folder("[S]\nall=bold 10 \"Italic 7\"\nsize=12\nopen=\"Italic\n");
    const WinFont plain{.face = "Mono", .size = 8};
    const WinFont all{.face = "Italic 7", .size = 10, .style = FontStyle::Bold};
    // Quotes mark the face, so the words inside are not read as style or size. The unclosed quote
    // further down leaves Italic to count as a style.
    EXPECT_EQ(INIGETFONT(Main, "S", "all", plain), all);
    EXPECT_EQ(INIGETFONT(Main, "S", "size", plain), (WinFont{.face = "Mono", .size = 12}));
    EXPECT_EQ(INIGETFONT(Main, "S", "open", plain),
              (WinFont{.face = "Mono", .size = 8, .style = FontStyle::Italic}));

    ASSERT_TRUE(INISETFONT(Main, "S", "k", all));
    EXPECT_EQ(INIGETSTRING(Main, "S", "k"), "\"Italic 7\" Bold 10");
}

TEST(Settings, AFailedOrKilledWriteLeavesAWholeFile) {
    int failures = 0;
    // Round n disturbs the n-th step, first by a failure and then by a kill. The loop ends when a
    // write finishes before its fault strikes, that is, when n exceeds the steps a write takes.
    for (int n = 1;; ++n) {
        const SettingsFolder folder("[S]\r\nk = 1\r\n");
        {
            const FileFault fault(n);
            const bool written = INISETSTRING(Main, "S", "k", "2");
            failures += !written;
            // A failed write must return false and leave the old value, and its temporary file
            // must be gone.
            EXPECT_EQ(INIGETSTRING(Main, "S", "k"), written ? "2" : "1") << n;
            EXPECT_THAT(folder.Names(), ElementsAre("QX.INI")) << n;
            if (!fault.Struck()) break;
        }
        // The killed writer may leave the old or the new value but no damaged file, and whatever
        // else it leaves must not block the next write.
        RunUntilKilled(n, [] { INISETSTRING(Main, "S", "k", "3"); });
        EXPECT_THAT(INIGETSTRING(Main, "S", "k"), AnyOf("1", "2", "3")) << n;
        EXPECT_TRUE(INISETSTRING(Main, "S", "k", "4")) << n;
    }
    // Shows that the faults did strike; otherwise the loop could end in its first round with
    // nothing tested.
    EXPECT_GE(failures, 5);
}

// Same sizes, so that only the file's stamp can tell the versions apart.
TEST(Settings, EveryReadSeesWhatAnotherProgramWrote) {
    const SettingsFolder folder("[S]\nk=1\n");
    EXPECT_EQ(INIGETSTRING(Main, "S", "k"), "1");
    folder.Write("QX.INI", "[S]\nk=2\n");
    EXPECT_EQ(INIGETSTRING(Main, "S", "k"), "2");

    // Long enough for the text to be kept between reads.
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    // Read twice so that the second read can use text kept by the first. The outside change that
    // follows must still be noticed.
    EXPECT_EQ(INIGETSTRING(Main, "S", "k"), "2");
    EXPECT_EQ(INIGETSTRING(Main, "S", "k"), "2");
    folder.Write("QX.INI", "[S]\nk=3\n");
    EXPECT_EQ(INIGETSTRING(Main, "S", "k"), "3");
    folder.Write("new.ini", "[S]\nk=4\n");
    // Puts a different file under the same name instead of changing the old one.
    std::filesystem::rename(folder / "new.ini", folder / "QX.INI");
    EXPECT_EQ(INIGETSTRING(Main, "S", "k"), "4");
    ASSERT_TRUE(INISETSTRING(Main, "S", "k", "5"));
    EXPECT_EQ(INIGETSTRING(Main, "S", "k"), "5");
    std::filesystem::remove(folder / "QX.INI");
    EXPECT_EQ(INIGETSTRING(Main, "S", "k", "gone"), "gone");
}

// A settings file that is there but gives nothing is named once, with the reason; a missing one,
// as before the first run, and an empty one are no problem.
TEST(Settings, AFileThatIsThereButGivesOnlyDefaultsIsNamedOnceWithWhy) {
    const struct {
        const char* what;
        std::function<void(const ScratchFolder&)> make;
        std::string problem;
    } cases[] = {
        {"garbage",
         [](const ScratchFolder& f) {
             // The length is given because the zero bytes would end the string early, and the
             // literal is split so that E is not taken as a hex digit of \x7F.
             f.Write("QX.INI", std::string("\x7F"
                                           "ELF\x02\0\0=\x01\n",
                                           10));
         },
         "QX.INI holds no [section] of settings that can be read."},
        {"text without sections",
         [](const ScratchFolder& f) { f.Write("QX.INI", "LocalStateFile = Yes\n"); },
         "QX.INI holds no [section] of settings that can be read."},
        {"a folder",
         [](const ScratchFolder& f) {
             std::filesystem::create_directory(f / "QX.INI.d");
             std::filesystem::remove(f / "QX.INI");
             std::filesystem::rename(f / "QX.INI.d", f / "QX.INI");
         },
         "QX.INI could not be read: it is a folder."},
        {"a state file that is a folder",
         [](const ScratchFolder& f) { std::filesystem::create_directory(f / "qxstate.ini"); },
         "qxstate.ini could not be read: it is a folder."},
        {"sound", [](const ScratchFolder& f) { f.Write("QX.INI", "; options\n[S]\nk = v\n"); }, ""},
        {"empty", [](const ScratchFolder& f) { f.Write("QX.INI", " \n"); }, ""},
        {"missing", [](const ScratchFolder& f) { std::filesystem::remove(f / "QX.INI"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsFolder folder;
        c.make(folder);
        IniInit();
        EXPECT_EQ(INIGETSTRING(Main, "S", "other", "default"), "default");
        EXPECT_EQ(INIGETSTRING(State, "S", "other", "default"), "default");
        // Taking the problems also clears them. The reads above must have added one entry between
        // them, and the read after this must add none.
        const std::vector<std::string> problems = IniTakeProblems();
        if (c.problem.empty()) {
            EXPECT_THAT(problems, testing::IsEmpty());
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0], "The settings file " + folder.Path() + "/" + c.problem);
        EXPECT_EQ(INIGETSTRING(Main, "S", "k", "default"), "default");
        EXPECT_THAT(IniTakeProblems(), testing::IsEmpty()) << "told twice";
    }
}

TEST(Settings, TheStateFileCanLiveInTheUsersFolder) {
    const ScratchFolder home;
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    // This option sends State to a folder under XDG_CONFIG_HOME instead of the one holding QX.INI.
    const SettingsFolder folder("[System]\nLocalStateFile = yes\n");
    ASSERT_TRUE(INISETSTRING(State, "S", "k", "1"));
    EXPECT_NE(home.Read("Quindarvel/qxstate.ini"), "");
}

TEST(Mru, KeepsTheMostRecentAcrossRuns) {
    const SettingsFolder folder;
    const std::string longPath = "/" + std::string(2000, 'p');
    {
        // The inner scope ends this list before the second one reads what was stored.
        Mru list("Recent", 3);
        // Adding a again moves it to the front, giving a, c, b. The long path then pushes out b,
        // the oldest, as the depth is 3.
        for (const char* text : {"a", "b", "c", "a"}) list.MRUADD(text);
        list.MRUADD(longPath, 65535, 4000000000);
    }
    const Mru list("Recent", 10);
    // The stored depth takes precedence over the 10 passed in.
    EXPECT_EQ(list.MRUDEPTHGET(), 3);
    ASSERT_EQ(list.MRUITEMCOUNTGET(), 3);
    // 4000000000 is beyond a signed 32-bit integer and must survive storage, as must the path of
    // 2001 characters.
    EXPECT_EQ(*list.MRUGET(0), (MruItem{longPath, 65535, 4000000000}));
    EXPECT_EQ(list.MRUGET(1)->text + list.MRUGET(2)->text, "ac");
    EXPECT_EQ(list.MRUGET(3), nullptr);
}

TEST(Mru, ClosesGapsWithoutRepeatingAnItem) {
    const SettingsFolder folder;
    folder.Write("qxstate.ini", "[Recent]\nMruString000=a\nMruString002=b\n");
    // The first run moves b into the gap at 001. If 002 stayed in the file as well, the second run
    // would count three.
    for (int run = 0; run < 2; ++run) EXPECT_EQ(Mru("Recent", 5).MRUITEMCOUNTGET(), 2);
}

}  // namespace
