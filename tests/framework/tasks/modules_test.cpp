/*
 * Starts the program with probe modules and checks who is called, in what order, through loading,
 * starting, file opening, switching and quitting. Probes write down their calls under their file's
 * name; Calls returns what has gathered and empties the list, so a bare Calls() discards the
 * start-up. Alerts run inside the call that raises them, so what they should say is registered
 * beforehand, and some tests act from within the open dialog. The last tests use modules made in
 * the test itself, whose documents decide which module is current.
 */
#include <gmock/gmock.h>

#include "framework/dialogs/message_box.h"
#include "framework/tasks/task_manager.h"
#include "tests/framework/tasks/probe_fixture.h"
#include "tests/framework/windows/recording_window.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class Modules : public ProbeTest {};

TEST_F(Modules, OnlyAModuleThatStartedTakesPartButAllAreDeleted) {
    const std::string text = WorkFolder() + "/bad.bqx";
    std::ofstream(text) << "This is no module.\n";
    AppOptions options = WithFiles({ModuleFile("Broken"), ModuleFile("Good"), text});
    // One argument is relative with a folder and the other has a space; both must reach the module
    // as whole paths in the work folder.
    options.arguments = {"sub/a.cct", "b c.cct"};
    // The text file comes last, so both modules are loaded but not started when it is reported.
    ExpectDialog("System Error", [](UiWindow alert) {
        EXPECT_THAT(alert.Labels(), StartsWith("Error (11):"));
        // Dropped before any module has started, the file has to wait and is handed over after
        // those from the arguments.
        DropFiles({"/dropped.cct"});
        alert.Button("OK").Click();
    });
    Start(options);

    // All modules finish one step before any takes the next. Broken fails at step 2, so it gets no
    // further steps, files or wake.
    EXPECT_THAT(Calls(), ElementsAre("Broken 1", "Good 1", "Broken 2", "Good 2", "Good 3", "Good 4",
                                     "Good file " + WorkFolder() + "/sub/a.cct",
                                     "Good file " + WorkFolder() + "/b c.cct",
                                     "Good file /dropped.cct", "Good wake"));
    EXPECT_THAT(TaskWindow().MenuItems("Tools"), ElementsAre("Good"));
    EXPECT_FALSE(TSKVORNHANDLEGET("Broken"));
    EXPECT_THAT(Windows(), IsEmpty());

    TaskWindow().Menu("File/Exit");
    EXPECT_TRUE(HasQuit());
    // Broken is neither asked nor told to quit, yet it is deleted like the other.
    EXPECT_THAT(Calls(), ElementsAre("Good ask", "Good quit", "Broken deleted", "Good deleted"));
}

TEST_F(Modules, AFileWithoutEntryPointOrConnectionIsReportedAndLeavesNothingBehind) {
    ExpectAlert("The entry point 'VrdMain' in Vorn Module Empty.bqx could not be found.");
    ExpectAlert("The Vorn Module Refusing.bqx did not connect to the System Services");
    Start(WithFiles({ModuleFile("Empty", "empty_module.so"), ModuleFile("Refusing")}));
    // Refusing had already been created when it failed to connect, so it has to be deleted again;
    // Empty never got that far.
    EXPECT_THAT(Calls(), ElementsAre("Refusing deleted"));
    EXPECT_THAT(TSKLAYER(), IsEmpty());
}

TEST_F(Modules, TheProgramRunsOnWithoutItsToolFolder) {
    AppOptions options = WithFiles({ModuleFile("Good")});
    // The setting is taken relative to a folder within the program folder, and its backslash
    // becomes a slash in the path that is reported.
    options.settings = {{"System", "ToolFolder", "..\\Missing"}};
    ExpectDialog("Bad Directory", [](UiWindow alert) {
        EXPECT_THAT(alert.Labels(), testing::HasSubstr("'" + ProgramFolder() + "/Missing"));
        alert.Button("OK").Click();
    });
    Start(options);
    // Without the folder no module is loaded, not even Good; the menu command below has nobody to
    // go to and must do no harm.
    EXPECT_THAT(Calls(), IsEmpty());
    TaskWindow().Menu("File/New Design");
    EXPECT_FALSE(HasQuit());
}

TEST_F(Modules, ASettingsFileThatCannotBeReadIsNamedOnceAtTheStart) {
    // The length is given because the text holds null bytes, at which a plain literal would end.
    // The literal is split because the E would otherwise be read as part of the hex escape.
    std::ofstream(ProgramFolder() + "/QX.INI", std::ios::binary) << std::string(
        "\x7F"
        "ELF\0\0",
        6);
    ExpectAlert("The settings file " + ProgramFolder() +
                "/QX.INI holds no [section] of settings that can be read. Quindarvel has started "
                "with the default settings in its place.");
    Start(WithFiles({ModuleFile("Good")}));
    EXPECT_THAT(Calls(), ElementsAre("Good 1", "Good 2", "Good 3", "Good 4", "Good wake"));
    TaskWindow().Menu("File/New Design");
    EXPECT_FALSE(HasQuit());
}

TEST_F(Modules, ADrawingModuleThatFailedToStartGetsNoCommands) {
    // An empty file of this name in the work folder makes the probe fail at its second step.
    std::ofstream(WorkFolder() + "/Drawing.fails").close();
    Start(WithFiles({ModuleFile("Drawing")}));
    EXPECT_THAT(Calls(), ElementsAre("Drawing 1", "Drawing 2"));
    TaskWindow().Menu("File/New Design");
    TaskWindow().Menu("File/Open Design");
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(Modules, FunctionsAreBoundByNameAndFailuresReported) {
    Start(WithFiles({ModuleFile("Good")}));
    // Module names are matched with their case.
    EXPECT_FALSE(TSKVORNHANDLEGET("good"));
    const TskModuleHandle good = TSKVORNHANDLEGET("Good");
    auto* twice = reinterpret_cast<int (*)(int)>(TSKVORNCONNECT(good, "Good", "ProbeDouble"));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice(21), 42);

    // The alert shows the name with an underscore in front, although the caller asks for it
    // without one.
    ExpectAlert("Couldn't find function '_Absent' in Vorn Module 'Good'");
    EXPECT_FALSE(TSKVORNCONNECT(good, "Good", "Absent"));
    ExpectAlert("Couldn't find Vorn Module 'Packager'");
    // Without a handle the function fails at once, and the module's name in the second argument
    // serves the alert.
    EXPECT_FALSE(TSKVORNCONNECT(nullptr, "Packager", "ProbeDouble"));
}

TEST_F(Modules, OneRefusalStopsTheQuit) {
    Start(WithFiles({ModuleFile("Good"), ModuleFile("Stubborn"), ModuleFile("Third")}));
    Calls();
    TaskWindow().Close();
    // After the refusal this neither quits nor asks again: the list below holds a single round of
    // questions, which ends at Stubborn and never reaches Third.
    TSKEXIT();
    EXPECT_FALSE(HasQuit());
    EXPECT_THAT(Calls(), ElementsAre("Good ask", "Stubborn ask"));
    // A refusal holds only for the quit it answered; Stubborn agrees this time.
    TaskWindow().Close();
    EXPECT_TRUE(HasQuit());
}

TEST_F(Modules, AQuitAndDroppedFilesWaitUntilNoHandlerIsRunning) {
    Start(WithFiles({ModuleFile("Good")}));
    RecordingWindow window("A");
    // Keeps the key handler running for as long as the alert is open, which is the state both
    // halves of the test need.
    window.onKey = [] { MSGALERT(EMSGICON::Question, EMSGBUTTON::Ok, 1, "Wait", "Busy"); };
    Calls();

    ExpectDialog("Busy", [](UiWindow alert) {
        DropFiles({"/a.cct"});
        EXPECT_THAT(Calls(), IsEmpty());
        alert.Button("OK").Click();
    });
    Press('x');
    // The file arrives only once Press has returned from the handler.
    EXPECT_THAT(Calls(), ElementsAre("Good file /a.cct"));

    ExpectDialog("Busy", [](UiWindow alert) {
        // The question is put at once, even inside a handler. Only the quit itself waits, so after
        // OK there is still nothing but the ask.
        EXPECT_TRUE(TSKEXITVORNQUERY());
        TSKEXIT();
        alert.Button("OK").Click();
        EXPECT_THAT(Calls(), ElementsAre("Good ask"));
    });
    Press('x');
    EXPECT_THAT(Calls(), ElementsAre("Good quit", "Good deleted"));
}

class SwitchedModule final : public TskVornModule {
public:
    SwitchedModule(std::string_view name, std::string& log) : TskVornModule(name, {}), log_(log) {}
    void TSKVORNSUSPEND() override { log_ += "-" + TSKVORNNAME(); }
    void TSKVORNRESUME() override { log_ += "+" + TSKVORNNAME(); }

private:
    // Held by reference, so the string must be declared before the modules and outlive them.
    std::string& log_;
};

TEST_F(Modules, TheFocusOfDocumentsChoosesTheCurrentModule) {
    Start(WithFiles({ModuleFile("Good")}));
    Calls();
    std::string log;
    SwitchedModule a("A", log);
    SwitchedModule b("B", log);
    WinWindow first(&a, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
    WinWindow second(&a, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
    WinWindow palette(&b, nullptr, EWINLAYER::Palette, EWINNAVIGATE::None);
    WinWindow other(&b, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
    constexpr int kSharedDefinition = 4;
    for (WinWindow* window : {&first, &palette, &second, &other}) {
        ASSERT_EQ(window->WINCREATERES(kSharedDefinition), EWINWINDOW::Created);
        window->WINSHOWSTATE(EWINSHOW::Normal);
    }
    // The palette of B changes nothing and the second document of A finds its module already
    // current. Only the last window switches, with A suspended before B is resumed.
    EXPECT_EQ(log, "+A-A+B");

    SetProgramActive(false);
    EXPECT_EQ(log, "+A-A+B-B");
    EXPECT_TRUE(TSKISSUSPENDED());
    SetProgramActive(true);
    // Good was left alone while the documents changed hands; it hears only of the whole program
    // losing and regaining the focus.
    EXPECT_THAT(Calls(), ElementsAre("Good suspend", "Good resume"));
    EXPECT_EQ(log, "+A-A+B-B+B");
    SetProgramActive(false);
}

TEST_F(Modules, ARestoredProgramMakesTheModuleOfItsTopDocumentCurrentAgain) {
    Start(WithFiles({}));
    std::string log;
    SwitchedModule a("A", log);
    WinWindow document(&a, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
    ASSERT_EQ(document.WINCREATERES(4), EWINWINDOW::Created);
    document.WINSHOWSTATE(EWINSHOW::Normal);
    // The desktop may report the activation before or after the restored window.
    for (const bool activatedFirst : {true, false}) {
        // Drops the first +A, or the entries of the previous round, so that both orders are held
        // to the same log.
        log.clear();
        SetHostMinimized(true);
        SetProgramActive(false);
        if (activatedFirst) SetProgramActive(true);
        SetHostMinimized(false);
        if (!activatedFirst) SetProgramActive(true);
        // Two events bring the program back, but the module must be resumed just once, whichever
        // comes first.
        EXPECT_EQ(log, "-A+A") << activatedFirst;
        EXPECT_TRUE(UiWindow(document).HasFocus());
    }
}

}  // namespace
