// Making and destroying native windows, and deleting window objects at a safe moment.
#include "framework/windows/window_manager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/drawing/drawing_state.h"
#include "framework/drawing/font_manager.h"
#include "framework/editors/edit_state.h"
#include "framework/tasks/module_resources.h"
#include "framework/windows/layers.h"
#include "framework/windows/navigation.h"
#include "framework/windows/win_window.h"
#include "framework/windows/window_ref.h"
#include "framework/windows/window_state.h"
#include "resources/core/ids.h"

namespace {

// The definitions up to this id are those of the framework's own child windows, such as editors.
constexpr int kLastSharedDefinition = 4;
constexpr platform::Size kSmallestDocument = {160, 120};

std::vector<WinRef<>>& PendingDeletions() {
    static auto& windows = *new std::vector<WinRef<>>;
    return windows;
}

WindowDefinition DefinitionOf(TskVornModule* module, int id) {
    WindowDefinition definition = TskResWinDef(module, id);
    if (definition.empty() && id <= kLastSharedDefinition) return TskResWinDef(nullptr, id);
    return definition;
}

platform::WindowKind KindOf(const WinWindow& window, const WIN_DEF& frame) {
    using enum platform::WindowKind;
    if (!window.WINMODULE() && frame.id == res::kTaskWindow) return Task;
    switch (frame.type) {
        case E_WIN_TYPE::PlainWindow: return Plain;
        case E_WIN_TYPE::DoubleBorderWindow: return DoubleBorder;
        case E_WIN_TYPE::BorderlessWindow: return Borderless;
        default: break;
    }
    if (window.WINLAYERGET() == EWINLAYER::Palette) return Palette;
    const bool isDocument =
        window.WINLAYERGET() == EWINLAYER::Document && frame.type == E_WIN_TYPE::DocumentWindow;
    return isDocument ? Document : Dialog;
}

platform::WindowSpec SpecOf(const WinWindow& window, const WIN_DEF& frame) {
    const WinWindow* parent = window.WINPARENT();
    const Flags<WindowStyle> style = frame.windowStyle;
    const bool isDialog =
        frame.type == E_WIN_TYPE::ModalDialog || frame.type == E_WIN_TYPE::ModelessDialog;
    return {
        .kind = KindOf(window, frame),
        .parent = parent ? parent->State().native.get() : nullptr,
        .client = {frame.rect.left, frame.rect.top, frame.rect.right, frame.rect.bottom},
        .title = frame.title,
        .tag = frame.id,
        .visible = !style.Has(WindowStyle::Hidden),
        .enabled = !style.Has(WindowStyle::Disabled),
        .closable =
            window.State().mayHaveCloseButton && (isDialog || style.Has(WindowStyle::CloseBox)),
        .resizable = style.Has(WindowStyle::Resizable),
        .minimizable = style.Has(WindowStyle::Minimizable),
        .horizontalScrollBar = style.Has(WindowStyle::HorizontalScrollBar),
        .verticalScrollBar = style.Has(WindowStyle::VerticalScrollBar),
    };
}

void CreateTextEdits(WinWindow& window, const WindowDefinition& definition) {
    for (const WIN_DEF& element : definition) {
        if (element.type != E_WIN_TYPE::TextEdit) continue;
        const DefinitionRect& r = element.rect;
        window.TXTCREATE(element.id,
                         kPlainPort.ToLogical(platform::Rect{r.left, r.top, r.right, r.bottom}));
        window.TXTREADONLYSET(element.id, element.textEditStyle.Has(TextEditStyle::ReadOnly));
        if (element.limit > 0) window.TXTLIMITSET(element.id, element.limit);
    }
}

// Everything that WinCreateDone may rely on.
void Furnish(WinWindow& window, const WindowDefinition& definition) {
    WinState& state = window.State();
    state.title = definition.front().title;
    if (!state.parent && state.layer == EWINLAYER::Document) {
        state.native->SetMinimumOuterSize(kSmallestDocument);
    }
    WinPortsOpen(window);
    if (state.menu) state.menu->MENWINDOWUPDATE();
    WinControlsCreate(window, definition);
    CreateTextEdits(window, definition);
    WinNavReset(window);
}

void ApplyShowStyle(platform::Window& native, Flags<WindowStyle> style) {
    if (style.Has(WindowStyle::Maximized)) native.SetState(platform::ShowState::Maximized);
    if (style.Has(WindowStyle::Minimized)) native.SetState(platform::ShowState::Minimized);
}

bool HoldsFocus(const platform::Window& frame) {
    for (const platform::Window* window = platform::FocusedWindow(); window;
         window = window->Parent()) {
        if (window == &frame) return true;
    }
    return false;
}

}  // namespace

void WinManagerInit() { WinFontInit(); }

void WinManagerExit() { WinFontExit(); }

EWINWINDOW WinWindow::WINCREATERES(int definitionId) {
    if (definitionId <= 0) return EWINWINDOW::Failed;
    if (WinIsCreated()) return EWINWINDOW::AlreadyCreated;
    const WindowDefinition definition = DefinitionOf(WINMODULE(), definitionId);
    if (definition.empty()) return EWINWINDOW::NoDefinition;
    const bool isFrame = !WINPARENT();
    if (!isFrame && !WINPARENT()->WinIsCreated()) return EWINWINDOW::Failed;

    state_->native = platform::Window::Create(SpecOf(*this, definition.front()), *state_);
    if (!WinIsCreated()) return EWINWINDOW::Failed;
    Furnish(*this, definition);

    const WinRef<> self(this);
    state_->native->Open();
    if (self && WinIsCreated()) ApplyShowStyle(*state_->native, definition.front().windowStyle);
    if (isFrame) {
        WinLayersArrange();
        WinLayerEnableUpdate();
    }
    return EWINWINDOW::Created;
}

bool WinWindow::WinIsCreated() const { return state_->native != nullptr; }

void WinWindow::WinDestroy() {
    if (!WinIsCreated() || std::exchange(state_->destroying, true)) return;
    const bool endsModality = !WINPARENT() && WINLAYERGET() == EWINLAYER::Modal && WINISVISIBLE();
    // The focus would go to the frame that had it last, which may be a palette; then no document
    // would be current until the user clicked one.
    const bool handsOnFocus =
        !WINPARENT() && WINLAYERGET() == EWINLAYER::Document && HoldsFocus(*state_->native);
    WINMODALEXIT();
    WinEditsClose(*this);
    const std::vector<WinRef<>> children(state_->children.begin(), state_->children.end());
    for (const WinRef<>& child : children) {
        if (child) child->WinDestroy();
    }
    WinPortsClose(*this);
    state_->shownBeforeHiding = false;
    state_->destroying = false;
    // Last, because the focus moves on and its new owner may delete this object.
    std::exchange(state_->native, nullptr).reset();
    if (endsModality) WinLayerEnableUpdate();
    if (endsModality || handsOnFocus) WinLayerFocusTop();
}

void WinWindow::WINDELAYEDDELETE() {
    if (std::exchange(state_->deletePending, true)) return;
    PendingDeletions().emplace_back(this);
    WinIdleStop();
    WinDestroy();
}

bool WinWindow::WINDELAYEDDELETEPENDING() const { return state_->deletePending; }

void WinDelayedDeleter::operator()(WinWindow* window) const { window->WINDELAYEDDELETE(); }

void WinDelayedDeletesDo() {
    // A destructor may ask for further deletions, or delete a waiting window itself.
    while (!PendingDeletions().empty()) {
        for (const WinRef<>& window : std::exchange(PendingDeletions(), {})) delete window.Get();
    }
}

void WinDestroyModuleWindows() {
    for (const WinRef<>& window : WinLayerSnapshot()) {
        if (window && window->WINMODULE()) window->WinDestroy();
    }
}
