#include "framework/tasks/window_arrangement.h"

#include <algorithm>

#include "framework/tasks/task_window.h"
#include "framework/windows/layers.h"
#include "framework/windows/window_state.h"
#include "platform/host_window.h"

namespace {

constexpr int kCascadePositions = 5;
constexpr int kPercentForMinimized = 10;

std::vector<WinRef<>> DocumentsToArrange() {
    std::vector<WinRef<>> documents = VisibleDocuments();
    std::erase_if(documents, [](const WinRef<>& window) { return window->WINISMINIMIZED(); });
    return documents;
}

int BottomMarginPercent() {
    const std::vector<WinWindow*> windows = WinLayerTopToBottom();
    const bool anyMinimized = std::any_of(windows.begin(), windows.end(), [](const WinWindow* w) {
        return w->WINISVISIBLE() && w->WINISMINIMIZED();
    });
    return anyMinimized ? kPercentForMinimized : 0;
}

// Without raising it. False if the window did not survive its size event.
bool Unmaximize(const WinRef<>& window) {
    if (window && window->WINISMAXIMIZED()) {
        window->State().native->SetState(platform::ShowState::Normal);
    }
    return window && window->WinIsCreated();
}

}  // namespace

std::vector<WinRef<>> VisibleDocuments() {
    std::vector<WinRef<>> documents = WinLayerSnapshot();
    std::erase_if(documents, [](const WinRef<>& window) {
        return window->WINLAYERGET() != EWINLAYER::Document || !window->WINISVISIBLE() ||
               window->State().native->Kind() == platform::WindowKind::Task;
    });
    return documents;
}

void CascadeDocuments() {
    const std::vector<WinRef<>> documents = DocumentsToArrange();
    const int deepest = std::min(static_cast<int>(documents.size()), kCascadePositions) - 1;
    WinPlacement placement{.container = EWINPOSCONTAIN::BesideTaskWindow,
                           .cascade = deepest,
                           .left = {EWINPOS::Percent},
                           .top = {EWINPOS::Percent},
                           .right = {EWINPOS::Percent},
                           .bottom = {EWINPOS::Percent, BottomMarginPercent()}};
    for (const WinRef<>& document : documents) {
        if (Unmaximize(document)) document->WINPOSITION(placement);
        placement.cascade = placement.cascade > 0 ? placement.cascade - 1 : deepest;
    }
}

void TileDocuments() {
    const std::vector<WinRef<>> documents = DocumentsToArrange();
    const int count = static_cast<int>(documents.size());
    const int columns = UTLSQRTFLOOR(count);
    const platform::Size screen = platform::ScreenSize();
    const int height = screen.height - screen.height * BottomMarginPercent() / 100;

    auto document = documents.begin();
    for (int column = 0; column < columns; ++column) {
        const int rows = count / columns + (column >= columns - count % columns ? 1 : 0);
        for (int row = 0; row < rows; ++row, ++document) {
            if (!Unmaximize(*document)) continue;
            (*document)->State().native->MoveOuter({.left = column * screen.width / columns,
                                                    .top = row * height / rows,
                                                    .right = (column + 1) * screen.width / columns,
                                                    .bottom = (row + 1) * height / rows});
        }
    }
}
