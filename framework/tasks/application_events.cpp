#include "framework/tasks/application_events.h"

#include "framework/tasks/activation.h"
#include "framework/tasks/call_scope.h"
#include "framework/tasks/file_offers.h"
#include "framework/tasks/idle.h"
#include "framework/tasks/task_manager.h"
#include "framework/windows/dispatch.h"
#include "framework/windows/layers.h"
#include "platform/application.h"
#include "platform/keys.h"

namespace {

class ApplicationEvents final : public platform::ApplicationHandler {
public:
    bool OnIdle() override { return TskIdleStep(); }

    void OnActivation(bool active) override {
        const TskCallScope scope;
        active ? TskAppResume() : TskAppSuspend();
    }

    void OnMinimized(bool minimized) override {
        const TskCallScope scope;
        minimized ? WinLayersHide() : WinLayersShow();
    }

    void OnColorsChanged() override {
        const TskCallScope scope;
        WinColorChangeBroadcast();
    }

    void OnFilesDropped(const std::vector<std::string>& paths) override { TskFilesArrived(paths); }
};

ApplicationEvents applicationEvents;

}  // namespace

void TskHooksInstall() { platform::SetApplicationHandler(&applicationEvents); }

void TskHooksRemove() { platform::SetApplicationHandler(nullptr); }

bool TSKGETKEYDOWN(TskKey key) {
    switch (key) {
        case TskKey::Shift: return platform::IsKeyDown(platform::LiveKey::Shift);
        case TskKey::Control: return platform::IsKeyDown(platform::LiveKey::Control);
        case TskKey::Tab: return platform::IsKeyDown(platform::LiveKey::Tab);
        case TskKey::Pause: return platform::IsKeyDown(platform::LiveKey::Pause);
        case TskKey::Escape: return platform::IsKeyDown(platform::LiveKey::Escape);
    }
    return false;
}
