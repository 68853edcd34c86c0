#include "platform/application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSessionManager>
#include <optional>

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

}  // namespace

struct Application::Parts {
    Parts(int& argc, char** argv) : application(argc, argv) {}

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
