#include "framework/windows/layers.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/windows/win_window.h"
#include "framework/windows/window_state.h"

namespace {

using Layer = std::vector<WinWindow*>;  // The top comes first.

// Never destroyed: windows in static objects may go after it.
std::array<Layer, 3>& Layers() {
    static auto& layers = *new std::array<Layer, 3>;
    return layers;
}

Layer& LayerOf(const WinWindow& window) {
    return Layers()[static_cast<size_t>(window.WINLAYERGET())];
}

int openNativeDialogs = 0;

bool IsTaskWindow(const WinWindow& window) {
    return window.WinIsCreated() && window.State().native->Kind() == platform::WindowKind::Task;
}

void ApplyModality() {
    bool enabled = openNativeDialogs == 0;
    for (const WinRef<>& window : WinLayerSnapshot()) {
        if (!window || !window->WinIsCreated()) continue;
        const bool blocks = window->WINLAYERGET() == EWINLAYER::Modal && window->WINISVISIBLE();
        window->State().native->SetEnabled(enabled);
        enabled = enabled && !blocks;
    }
}

}  // namespace

std::vector<WinWindow*> WinLayerTopToBottom() {
    std::vector<WinWindow*> windows;
    for (const Layer& layer : Layers()) {
        for (WinWindow* window : layer) {
            if (!window->WINDELAYEDDELETEPENDING()) windows.push_back(window);
        }
    }
    return windows;
}

std::vector<WinRef<>> WinLayerSnapshot() {
    const std::vector<WinWindow*> windows = WinLayerTopToBottom();
    return {windows.begin(), windows.end()};
}

void WinLayerAttach(WinWindow& window) {
    if (WinWindow* parent = window.WINPARENT()) {
        parent->State().children.push_back(&window);
    } else {
        LayerOf(window).insert(LayerOf(window).begin(), &window);
    }
}

void WinLayerDetach(WinWindow& window) {
    WinWindow* parent = window.WINPARENT();
    std::erase(parent ? parent->State().children : LayerOf(window), &window);
}

void WinLayerRaise(WinWindow& window) {
    Layer& layer = LayerOf(window);
    const auto place = std::find(layer.begin(), layer.end(), &window);
    if (place == layer.end() || IsTaskWindow(window)) return;
    std::rotate(layer.begin(), place, place + 1);
    WinLayersArrange();
    if (window.WINLAYERGET() == EWINLAYER::Modal) WinLayerEnableUpdate();
}

void WinLayersArrange() {
    std::vector<platform::Window*> frames;
    for (const WinWindow* window : WinLayerTopToBottom()) {
        if (window->WinIsCreated()) frames.push_back(window->State().native.get());
    }
    platform::RestackFrames(frames);
}

void WinLayerEnableUpdate() {
    // Disabling moves the focus, and a focus handler may show or hide a window. The interrupted
    // pass then works from an old picture, so it is repeated.
    static unsigned passes = 0;
    unsigned pass = 0;
    do {
        pass = ++passes;
        ApplyModality();
    } while (pass != passes);
}

void WinLayerFocusTop() {
    for (WinWindow* window : WinLayerTopToBottom()) {
        if (window->WINLAYERGET() == EWINLAYER::Palette || !window->WINISVISIBLE()) continue;
        if (window->State().native->IsEnabled()) window->State().native->Focus();
        return;
    }
}

int WinModalCount() {
    const Layer& modal = Layers()[static_cast<size_t>(EWINLAYER::Modal)];
    const auto waits = std::count_if(modal.begin(), modal.end(),
                                     [](const WinWindow* w) { return w->WINMODALWAITING(); });
    return static_cast<int>(waits) + (openNativeDialogs > 0 ? 1 : 0);
}

WinNativeDialog::WinNativeDialog() {
    ++openNativeDialogs;
    WinLayerEnableUpdate();
}

WinNativeDialog::~WinNativeDialog() {
    --openNativeDialogs;
    WinLayerEnableUpdate();
}

void WinLayersHide() {
    const std::vector<WinRef<>> windows = WinLayerSnapshot();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (!*window || !(*window)->WINISVISIBLE()) continue;
        WinState& state = (*window)->State();
        state.shownBeforeHiding = true;
        state.native->SetVisible(false);
    }
}

void WinLayersShow() {
    for (const WinRef<>& window : WinLayerSnapshot()) {
        if (window && std::exchange(window->State().shownBeforeHiding, false)) {
            window->State().native->SetVisible(true);
        }
    }
    WinLayersArrange();
    WinLayerEnableUpdate();
    WinLayerFocusTop();
}
