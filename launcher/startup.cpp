/*
 * Takes the process from its command line to a running core library, or hands its files to a copy
 * that already runs. Run goes through the checks in order and stops at the first failure that the
 * user does not override. Files reach the core through one routine, whether they come from this
 * command line or from a later start. The core must be loaded before that routine or the
 * session-end handler can do its work.
 */
#include "launcher/startup.h"

#include <algorithm>

#include "launcher/environment.h"
#include "launcher/startup_message.h"
#include "platform/application.h"
#include "platform/core_entry.h"
#include "platform/cursor.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/process.h"

namespace launcher {
namespace {

using Paths = platform::Instance::Paths;

// Absolute, because the copy that opens them may run in another directory.
Paths FilesOfCommandLine() {
    Paths files;
    for (const std::string& name : platform::ProgramArguments()) {
        if (name.empty()) continue;
        const bool absolute = name.starts_with('/') || platform::IsForeignPath(name);
        files.push_back(absolute ? name : platform::CurrentDirectory() + "/" + name);
    }
    return files;
}

template <typename Message>
bool Passes(const std::optional<Message>& fault) {
    return !fault || StartupFailureOverridden(*fault);
}

// A monitor that fails to start costs a warning, and start-up goes on.
void StartMonitor() {
    constexpr int kFileNotFound = 2;
    constexpr int kInvalidProgram = 11;
    const std::string path = platform::ProgramDirectory() + "/BQMON";
    if (platform::StartProgram(path)) return;
    // The code is chosen here, not taken from the system: 11 if the file exists, else 2.
    const int code = platform::FileExists(path) ? kInvalidProgram : kFileNotFound;
    StartupWarning("Unable to load Quindarvel Monitor Program (" + std::to_string(code) + ")");
}

}  // namespace

// The callback uses core_, which is declared before instance_ and therefore built earlier and
// destroyed later.
Startup::Startup() : instance_([this](const Paths& files) { OfferFiles(files); }) {}

// The handler captures this object, so it must be gone before the object is.
Startup::~Startup() { platform::SetSessionEndHandler({}); }

Startup::Outcome Startup::Run() {
    platform::ShowBusyCursor();
    const platform::SystemFacts system = platform::GetSystemFacts();
    const Paths files = FilesOfCommandLine();

    // Stops at the first fault not overridden, so later ones are then not shown.
    if (!std::ranges::all_of(CheckEnvironment(system), StartupFailureOverridden)) {
        return Outcome::Failed;
    }
    if (!Passes(core_.LoadCoreLibrary())) return Outcome::Failed;
    if (CheckRunningInstance(files)) return Outcome::Forwarded;
    if (!Passes(CheckFullWindowDrag(system))) return Outcome::Failed;
    StartMonitor();
    return StartCore(files) ? Outcome::Started : Outcome::Failed;
}

// Holding Control starts a second copy.
bool Startup::CheckRunningInstance(const Paths& files) {
    // The key is read at this moment: Control still held from overriding a message also skips the
    // forwarding.
    return !platform::IsKeyDown(platform::LiveKey::Control) &&
           instance_.ForwardToRunningCopy(files);
}

bool Startup::StartCore(const Paths& files) {
    auto* init = core_.Entry<decltype(TSKINIT)>("TSKINIT");
    // The files are offered before the core is initialised, and a missing entry for either step
    // ends the start before init runs.
    if (!init || !OfferFiles(files)) return false;
    platform::SetSessionEndHandler([this] { return QuitIfModulesAgree(); });
    init();
    return true;
}

bool Startup::OfferFiles(const Paths& files) const {
    auto* offer = core_.Entry<decltype(TSKFILESOFFER)>("TSKFILESOFFER");
    if (!offer) return false;
    std::vector<const char*> names;
    // These pointers borrow from the list of files and hold only while it lives.
    for (const std::string& file : files) names.push_back(file.c_str());
    offer(names.data(), static_cast<int>(names.size()));
    return true;
}

// The answer is false, without an exit call, when the query entry is missing or the query
// declines.
bool Startup::QuitIfModulesAgree() const {
    auto* query = core_.Entry<decltype(TSKEXITVORNQUERY)>("TSKEXITVORNQUERY");
    if (!query || !query()) return false;
    if (auto* exit = core_.Entry<decltype(TSKEXIT)>("TSKEXIT")) exit();
    return true;
}

}  // namespace launcher
