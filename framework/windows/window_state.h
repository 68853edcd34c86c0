// What the framework keeps for each window, apart from drawing, text edits and printing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/menus/menu.h"
#include "framework/windows/window_types.h"
#include "platform/window.h"

class TskVornModule;
class WinWindow;

// A focus is a control's id, minus a text edit's id, or 0 for none.
struct WinNavigation {
    EWINNAVIGATE mode = EWINNAVIGATE::None;
    int focus = 0;
    int rememberedFocus = 0;
    int defaultButton = 0;
};

struct WinState final : platform::WindowHandler {
    explicit WinState(WinWindow& owner) : window(owner) {}

    void OnEvent(platform::Window& source, const platform::Event& event) override;
    void OnRaised(platform::Window& frame) override;

    WinWindow& window;
    std::shared_ptr<const void> lifetime = std::make_shared<char>();  // see WinRef
    TskVornModule* module = nullptr;
    WinWindow* parent = nullptr;
    std::vector<WinWindow*> children;
    EWINLAYER layer = EWINLAYER::Document;
    WinNavigation navigation;
    int markedDefault = 0;  // The push button that the window's definition calls its default.
    std::string title;
    std::unique_ptr<MenMenu> menu;
    void* appData = nullptr;

    std::unique_ptr<platform::Window> native;  // null outside WINCREATERES and WinDestroy
    bool mayHaveCloseButton = true;
    bool destroying = false;
    bool deletePending = false;
    bool modalWaiting = false;
    bool shownBeforeHiding = false;
};
