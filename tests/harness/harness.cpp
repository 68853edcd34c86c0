/*
 * Gives each test its own folders and environment, runs the program in them and works it with
 * input. The AppTest constructor makes the scratch folder, copies the data and sets the
 * environment; Start adds modules and settings, makes the platform's application and only then
 * starts the program. Input functions such as Press and DropFiles end in Idle, so that the program
 * has reacted before the test looks. TearDown checks what is left over and quits, and the
 * destructor removes the folders.
 */
#include "tests/harness/harness.h"

#include <dlfcn.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/errors/pending_error.h"
#include "platform/application.h"
#include "platform/core_entry.h"
#include "platform/folders.h"
#include "platform/qt/conversions.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/host.h"
#include "tests/harness/qt_input.h"
#include "tests/support/folders.h"
#include "tests/support/scratch_folder.h"

namespace harness {
namespace {

namespace fs = std::filesystem;

constexpr struct {
    std::string_view folder;
    std::string_view file;
} kModules[] = {
    {"drawing", "sxm.bqx"}, {"libraries", "bkv.bqx"},    {"simulator", "evl.bqx"},
    {"timing", "wvx.bqx"},  {"symboleditor", "kzd.bqx"}, {"pld", "pld.bqx"},
    {"report", "nlx.bqx"},
};

// The folder functions below dereference it, so they may be called only while an AppTest exists.
std::unique_ptr<ScratchFolder> scratch;
std::unique_ptr<platform::Application> application;
bool programStarted = false;

// Both are read when the application is made.
void SetScreen(platform::Size screen, int scale) {
    const std::string config =
        "{\"screens\": [{\"name\": \"test\", \"width\": " + std::to_string(screen.width) +
        ", \"height\": " + std::to_string(screen.height) + "}]}";
    setenv("QT_QPA_PLATFORM",
           ("offscreen:configfile=" + scratch->Write("screen.json", config)).c_str(), 1);
    if (scale == 1) {
        unsetenv("QT_SCALE_FACTOR");
    } else {
        setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
    }
}

// A test that is built into a module runs from that module's file.
fs::path ModuleFile(std::string_view name) {
    // Zeroed, so that the file name stays null when dladdr finds nothing and an empty path is
    // compared instead.
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&ModuleFile), &info);
    const fs::path own = info.dli_fname ? info.dli_fname : "";
    return own.filename() == name ? own : fs::path(AppFolder()) / "QTOOLS" / name;
}

void FillToolFolder(const AppOptions& options) {
    const fs::path tools = fs::path(ProgramFolder()) / "QTOOLS";
    fs::create_directories(tools);
    for (const auto& [folder, file] : kModules) {
        // With a list, exactly the named modules are linked, and one that is not built fails the
        // test. Without one, those not built are passed over.
        const bool wanted = options.modules ? std::ranges::count(*options.modules, folder) > 0
                                            : fs::exists(ModuleFile(file));
        if (!wanted) continue;
        EXPECT_TRUE(fs::exists(ModuleFile(file))) << "The module " << folder << " is not built";
        fs::create_symlink(ModuleFile(file), tools / file);
    }
    for (const fs::path file : options.extraToolFiles) {
        fs::create_symlink(fs::absolute(file), tools / file.filename());
    }
    if (fs::is_empty(tools)) ExpectOptionalAlert("No Vorn Modules");
}

// The program's data is copied, since tests may change it. Its binaries are not needed.
void CopyData() {
    for (const fs::directory_entry& entry : fs::directory_iterator(AppFolder())) {
        const fs::path name = entry.path().filename();
        if (name == "QX.INI" || (entry.is_directory() && name != "QTOOLS")) {
            fs::copy(entry, ProgramFolder() / name, fs::copy_options::recursive);
        }
    }
}

// The first line with a key counts, so each goes right under its section's heading.
void ApplySettings(const std::vector<Setting>& settings) {
    // The added line feed lets a heading on the very first line match too; it is cut off again at
    // the end.
    std::string text = "\n" + scratch->Read("app/QX.INI");
    // Each line goes above those inserted before it, so walking backwards keeps the given order.
    // For k = 1 and then k = 2 in one section, k = 2 goes in first and k = 1 lands above it, so 1
    // counts.
    for (auto setting = settings.rbegin(); setting != settings.rend(); ++setting) {
        const std::string heading = "\n[" + setting->section + "]";
        if (text.find(heading) == text.npos) text += heading + "\n";
        const size_t line = text.find('\n', text.find(heading) + 1) + 1;
        text.insert(line, setting->key + " = " + setting->value + "\n");
    }
    scratch->Write("app/QX.INI", text.substr(1));
}

}  // namespace

std::string ProgramFolder() { return *scratch / "app"; }
std::string ConfigFolder() { return *scratch / "config"; }
std::string WorkFolder() { return *scratch / "work"; }

AppTest::AppTest() {
    scratch = std::make_unique<ScratchFolder>();
    for (const std::string& folder : {ProgramFolder(), ConfigFolder(), WorkFolder()}) {
        fs::create_directory(folder);
    }
    CopyData();
    fs::current_path(WorkFolder());
    platform::SetProgramPath(ProgramFolder() + "/QXRUN");
    setenv("XDG_CONFIG_HOME", ConfigFolder().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", scratch->Path().c_str(), 1);
    // For tests that call StartPlatform alone; Start sets its own screen as long as no application
    // exists.
    SetScreen(AppOptions().screen, AppOptions().scale);
    setenv("QT_NO_GLIB", "1", 1);
    setenv("QT_LOGGING_RULES", "default.warning=false", 0);
    setenv("LC_ALL", "C.UTF-8", 1);
}

AppTest::~AppTest() {
    // The application goes while its folders still exist, and the current directory moves away
    // before it is removed.
    application.reset();
    fs::current_path("/");
    scratch.reset();
}

void AppTest::StartPlatform() {
    // Static because Qt's application object keeps referring to argc and argv for as long as it
    // lives.
    static char name[] = "QXRUN";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    if (application) return;
    application = std::make_unique<platform::Application>(argc, argv);
    WatchForWaits();
    Hold({});
}

void AppTest::Start(const AppOptions& options) {
    FillToolFolder(options);
    ApplySettings(options.settings);
    if (!application) SetScreen(options.screen, options.scale);
    StartPlatform();
    std::vector<std::string> files;
    for (const std::string& name : options.arguments) files.push_back(fs::absolute(name));
    // These point into the strings of files, which must not grow from here on.
    std::vector<const char*> names;
    for (const std::string& file : files) names.push_back(file.c_str());
    TSKFILESOFFER(names.data(), static_cast<int>(names.size()));
    programStarted = true;
    TSKINIT();
    Idle();
}

void AppTest::TearDown() {
    const bool isRunning = programStarted && !HasQuit();
    if (isRunning) {
        // Work that is still pending may raise an error, so it is done before the check.
        Idle();
        EXPECT_FALSE(ERRGET().pending) << "Error " << ERRGET().number << " is left pending";
    }
    // Left-over answers are reported and dropped before the program is asked to quit, so that its
    // questions about saving meet no stale answer.
    FailLeftOverAnswers();
    DeclineQuestions();
    if (isRunning && TSKEXITVORNQUERY()) TSKEXIT();
}

void Idle(int steps) {
    for (int step = 0; step < steps && application; ++step) {
        Settle();
        platform::RunIdleStep();
        platform::FlushDisplay();
    }
}

bool IdleUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.hasExpired(milliseconds)) return false;
        Settle();
        // Sleeps for half a millisecond only when the step found nothing to do, since the
        // condition may depend on real time passing.
        if (!platform::RunIdleStep()) QThread::usleep(500);
    }
    platform::FlushDisplay();
    return true;
}

bool IdleComesToRest(int steps) {
    // Work that starts again at every step may still let one of them rest.
    constexpr int kQuietSteps = 3;
    int quiet = 0;
    for (int step = 0; step < steps; ++step) {
        Settle();
        // One busy step starts the count again: busy, idle, idle, busy, idle, idle, idle comes to
        // rest at the seventh step.
        quiet = platform::RunIdleStep() ? 0 : quiet + 1;
        if (quiet == kQuietSteps) return true;
    }
    return false;
}

void Type(std::string_view text) {
    // Unsigned, so that bytes above 127 do not turn into negative key codes.
    for (const unsigned char character : text) Press(character);
    if (text.empty()) Idle();
}

void Press(int key, Modifiers modifiers) {
    SendKey(key, modifiers);
    Idle();
}

void ClickScreen(platform::Point point) {
    ClickWidget(platform::TheHost().Desktop(), platform::ToQt(point));
    Idle();
}

void DropFiles(const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const std::string& path : paths) urls << QUrl::fromLocalFile(platform::PathToQt(path));
    QMimeData data;
    data.setUrls(urls);
    // The host gets the enter event before the drop, as in a real drag. Both are delivered before
    // sendEvent returns, so data may live on the stack.
    QDragEnterEvent enter({}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&platform::TheHost(), &enter);
    QDropEvent drop({}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&platform::TheHost(), &drop);
    Idle();
}

void SetProgramActive(bool active) {
    QApplicationStateChangeEvent event(active ? Qt::ApplicationActive : Qt::ApplicationInactive);
    QApplication::sendEvent(qApp, &event);
    Idle();
}

void SetHostMinimized(bool minimized) {
    QWidget& host = platform::TheHost();
    // Only the one flag changes, so a maximised host is still maximised when it is restored.
    host.setWindowState(host.windowState().setFlag(Qt::WindowMinimized, minimized));
    Idle();
}

bool HasQuit() { return platform::IsQuitting(); }

std::string ClipboardText() { return QApplication::clipboard()->text().toStdString(); }

void SetClipboardText(std::string_view text) {
    QApplication::clipboard()->setText(QString::fromStdString(std::string(text)));
}

platform::Size ClipboardImageSize() {
    return platform::FromQt(QApplication::clipboard()->image().size());
}

void Screenshot(const std::string& path) {
    Settle();
    EXPECT_TRUE(platform::TheHost().grab().save(platform::PathToQt(path), "PNG")) << path;
}

}  // namespace harness
