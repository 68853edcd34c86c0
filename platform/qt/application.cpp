#include "platform/application.h"

#include <dlfcn.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSessionManager>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/qt/event_loop.h"
#include "platform/qt/host.h"
#include "platform/qt/input_router.h"
#include "platform/qt/sketch.h"
#include "platform/qt/theme.h"

namespace platform {
namespace {

std::optional<int> quitStatus;
std::vector<std::string> arguments;
std::function<bool()> maySessionEnd;

void AskBeforeSessionEnds(QSessionManager& session) {
    if (!maySessionEnd || !session.allowsInteraction()) return;
    const HandlerScope scope;
    if (!maySessionEnd()) session.cancel();
}

// The font configuration is read from disk the first time anyone asks about fonts, which the
// first window does: a few milliseconds of parsing and mapping. It is read here on a thread of its
// own while the toolkit connects to the display, and the thread is joined before the toolkit
// first asks. The library is loaded already as one of the toolkit's.
//
// The library reads the environment meanwhile, so the thread is not started when the toolkit is
// about to change it: it takes the desktop's start-up notice out of the environment.
class FontConfigurationLoad {
public:
    FontConfigurationLoad() {
        for (const char* notice : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) {
            if (std::getenv(notice)) return;
        }
        library_ = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!library_) return;
        using Load = int (*)();
        const auto load = reinterpret_cast<Load>(dlsym(library_, "FcInit"));
        if (!load) return;
        try {
            worker_ = std::thread(load);
        } catch (const std::system_error&) {
            // The toolkit reads it when it needs it.
            dlclose(std::exchange(library_, nullptr));
        }
    }
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;
    ~FontConfigurationLoad() { Finish(); }

    void Finish() {
        if (worker_.joinable()) worker_.join();
        if (library_) dlclose(library_);
        library_ = nullptr;
    }

private:
    void* library_ = nullptr;
    std::thread worker_;
};

}  // namespace

struct Application::Parts {
    Parts(int& argc, char** argv) : application(argc, argv) { fonts.Finish(); }

    FontConfigurationLoad fonts;
    QApplication application;
    InputRouter router;
};

Application::Application(int& argc, char** argv) {
    QApplication::setDesktopSettingsAware(false);
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setAttribute(Qt::AA_Use96Dpi);
    parts_ = std::make_unique<Parts>(argc, argv);
    QApplication::setApplicationName("Quindarvel");
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyTheme();
    qApp->installEventFilter(&parts_->router);
    QObject::connect(qApp, &QApplication::commitDataRequest, AskBeforeSessionEnds);
    quitStatus.reset();
    if (argc > 0) arguments.assign(argv + 1, argv + argc);
}

Application::~Application() {
    SetApplicationHandler(nullptr);
    maySessionEnd = nullptr;
    DeleteRetired();
    DestroyHost();
}

int Application::Run() {
    if (!quitStatus) {
        StartIdlePacing();
        QApplication::exec();
    }
    return quitStatus.value_or(0);
}

void SetSessionEndHandler(std::function<bool()> mayEnd) { maySessionEnd = std::move(mayEnd); }

void Quit(int status) {
    if (!quitStatus) quitStatus = status;
    QCoreApplication::exit(*quitStatus);
}

bool IsQuitting() { return quitStatus.has_value(); }

std::vector<std::string> ProgramArguments() { return arguments; }

void SetProgramIcon(std::string_view sketch) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0, 4.0}) {
        QImage image = RenderSketch(sketch, ratio);
        image.setDevicePixelRatio(1);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    QApplication::setWindowIcon(icon);
}

void Beep() {
    if (qApp) QApplication::beep();
}

}  // namespace platform
