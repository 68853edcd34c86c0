// QXRUN, the program that the user starts. It checks the system, loads the core library and hands
// everything else to it.
#include "launcher/launcher_settings.h"
#include "launcher/startup.h"
#include "platform/application.h"
#include "platform/toolkit_messages.h"

namespace {

bool OnToolkitMessage(const platform::ToolkitMessage& message) {
    if (launcher::ReadBooleanSetting("System", "DbgInterruptOnXVTError", false)) {
        platform::BreakIntoDebugger();
    }
    return message.repairedGeometry;
}

}  // namespace

int main(int argc, char** argv) {
    platform::SetToolkitMessageHook(OnToolkitMessage);
    platform::Application application(argc, argv);
    launcher::Startup startup;
    switch (startup.Run()) {
        case launcher::Startup::Outcome::Started: return application.Run();
        case launcher::Startup::Outcome::Forwarded: return 0;
        case launcher::Startup::Outcome::Failed: break;
    }
    return 1;
}
