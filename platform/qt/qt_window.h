// The one kind of Window. Its life and controls are in qt_window.cpp, its place on the screen in
// qt_window_geometry.cpp, and what it shows in qt_window_drawing.cpp.
#pragma once

#include <QPointer>
#include <QRegion>
#include <memory>
#include <vector>

#include "platform/qt/client_widget.h"
#include "platform/qt/frame_widget.h"
#include "platform/qt/raster_surface.h"
#include "platform/window.h"

namespace platform {

class QtControl;
class QtScrollBar;
class QtWindow;

// Becomes null when the window is deleted, which any event may bring about.
class WindowRef {
public:
    WindowRef() = default;
    WindowRef(QtWindow* window);

    QtWindow* Get() const { return window_.lock().get(); }
    operator QtWindow*() const { return Get(); }
    QtWindow* operator->() const { return Get(); }

private:
    std::weak_ptr<QtWindow> window_;
};

class QtWindow final : public Window {
public:
    QtWindow(const WindowSpec& spec, WindowHandler& handler);
    ~QtWindow() override;

    void Open() override;
    void Send(const Event& event) override;

    WindowHandler& Handler() const override { return handler_; }
    WindowKind Kind() const override { return spec_.kind; }
    QtWindow* Parent() const override { return parent_; }
    int Tag() const override { return spec_.tag; }
    std::string Title() const override { return spec_.title; }
    void SetTitle(std::string_view title) override;

    Rect ClientRect() const override;
    Rect OuterRect() const override;
    Rect NormalOuterRect() const override;
    Size ClientSize() const override { return surface_.Extent(); }
    void MoveClient(const Rect& client) override;
    void MoveOuter(const Rect& outer) override;
    void SetMinimumOuterSize(Size size) override;
    Point ToScreen(Point inClient) const override;
    Point FromScreen(Point onScreen) const override;

    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    bool IsEnabled() const override { return spec_.enabled; }
    void SetEnabled(bool enabled) override;
    ShowState State() const override;
    void SetState(ShowState state) override;
    void Raise() override;
    void Focus() override;

    RasterSurface& Canvas() override { return surface_; }
    void Invalidate(const std::optional<Rect>& area = std::nullopt) override;
    bool NeedsUpdate(const Rect& area) const override;
    void UpdateNow() override;
    void ScrollPixels(const Rect& area, int dx, int dy) override;

    void ShowCaret(Point onBaseline) override;
    void HideCaret() override;
    void SetCaretSize(Size size) override { caretSize_ = size; }

    void SetCursor(StockCursor cursor) override;
    void SetCursor(std::string_view sketch) override;
    void SetMouseMovesWanted(bool wanted) override { wantsMouseMoves_ = wanted; }
    void CaptureMouse() override;

    void SetMenuBar(std::span<const MenuItem> menus) override;
    ScrollBar* HorizontalBar() override;
    ScrollBar* VerticalBar() override;
    void SetScrollBars(bool horizontal, bool vertical) override;

    Control* AddControl(const ControlSpec& spec) override;
    Control* FindControl(int id) override;
    void RemoveControl(int id) override;

    // The innermost window that a widget belongs to; the host's menu bar is the task window's.
    static QtWindow* Of(const QWidget* widget);

    std::weak_ptr<QtWindow> Weak() const { return self_; }
    bool IsTask() const { return spec_.kind == WindowKind::Task; }
    // Itself, or the frame that it lies in.
    QtWindow& Frame();
    bool Contains(const QtWindow* window) const;
    const std::vector<QtWindow*>& Children() const { return children_; }
    const std::vector<std::unique_ptr<QtControl>>& Controls() const { return controls_; }
    QtControl* ControlOf(const QWidget* widget) const;
    FrameWidget& Widget() const { return *frame_; }
    ClientWidget& Client() const { return *client_; }
    // Null without one.
    QMenuBar* MenuBar() const;

    // It and all its parents are enabled.
    bool AcceptsInput() const;
    bool IsUsable() const { return IsVisible() && AcceptsInput(); }
    bool WantsMouseMoves() const { return wantsMouseMoves_; }
    // Sends what the user did, unless the window is disabled.
    void SendInput(const Event& event);
    // Raises a frame for a click, unless it was the last one raised.
    void RaiseForClick();
    // Keeps a frame reachable, or maximised, when the screen's size changes.
    void FollowScreen(QSize before);
    // Sends the pending update event of this window alone.
    void SendUpdate();
    // Asks Qt to copy what was drawn to the screen.
    void ShowChanges();

    // What has the keys when the focus comes back.
    struct FocusMemory {
        QtControl* control = nullptr;
        WindowRef inner;  // Frames only.
    };
    FocusMemory& RememberedFocus() { return focusMemory_; }

private:
    void Place(const QRect& outer);
    QRect MinimizedPlace() const;
    void InvalidateWithChildren();
    void KeepBar(std::unique_ptr<QtScrollBar>& bar, bool wanted, Qt::Orientation orientation);

    WindowSpec spec_;  // Its title, visible and enabled follow the window.
    WindowHandler& handler_;
    std::shared_ptr<QtWindow> self_;  // Owns nothing; references hang on it.
    QtWindow* parent_;
    std::vector<QtWindow*> children_;
    bool showOnOpen_;
    bool isOpen_ = false;
    bool isOrphan_ = false;
    bool wantsMouseMoves_ = false;

    RasterSurface surface_;
    QRegion invalid_;
    Size caretSize_;
    std::string cursorSketch_;

    QPointer<FrameWidget> frame_;
    ClientWidget* client_;
    ShowState state_ = ShowState::Normal;
    QRect normalOuter_;
    std::unique_ptr<QtScrollBar> horizontalBar_;
    std::unique_ptr<QtScrollBar> verticalBar_;
    std::vector<std::unique_ptr<QtControl>> controls_;
    FocusMemory focusMemory_;
};

// Visible or not, without the task window.
std::vector<WindowRef> FramesTopToBottom();

}  // namespace platform
