// What all controls have in common. The kinds are in simple_controls.cpp and list_controls.cpp.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/control.h"
#include "platform/event.h"

class QLineEdit;

namespace platform {

class QtWindow;

class QtControl : public Control {
public:
    static std::unique_ptr<QtControl> Create(QtWindow& window, const ControlSpec& spec);
    virtual ~QtControl();

    int Id() const override { return id_; }
    ControlKind Kind() const override { return kind_; }

    Rect Bounds() const override { return bounds_; }
    void Move(const Rect& rect) override;
    bool IsVisible() const override { return !widget_->isHidden(); }
    void SetVisible(bool visible) override;
    bool IsEnabled() const override { return widget_->isEnabled(); }
    void SetEnabled(bool enabled) override;
    void Focus() override;

    std::string Text() const override { return {}; }
    void SetText(std::string_view) override {}
    void SelectText(int, int) override {}
    void SetFont(std::string_view face, int pixelSize, bool bold) override;
    int HeightForText() const override;

    bool IsChecked() const override { return false; }
    void SetChecked(bool) override {}
    void SetDefaultLook(bool) override {}

    ItemList* Items() override { return nullptr; }
    ScrollBar* Bar() override { return nullptr; }

    QWidget* Widget() const { return widget_; }
    bool CanTakeKeys() const;
    // Whether it has a use for a key, by its code of keys.h. If so it gets the key with TakeKey.
    virtual bool WantsKey(int /*key*/) const { return false; }
    virtual void TakeKey(QKeyEvent& event);

    // Tells the window, whose handler may delete the control.
    void Report(ControlAction action, ScrollAction scroll = ScrollAction::None, int position = 0);

protected:
    QtControl(QtWindow& window, const ControlSpec& spec);

    // Each kind's constructor hands over its widget.
    void Adopt(QWidget* widget) { widget_ = widget; }
    QWidget* ParentWidget() const;
    // Connections with this as their context end with the control.
    QObject* Context() { return &context_; }

private:
    QtWindow& window_;
    int id_;
    ControlKind kind_;
    Rect bounds_;
    QPointer<QWidget> widget_;
    QObject context_;
};

// Each gives null for the kinds of the other.
std::unique_ptr<QtControl> CreateSimpleControl(QtWindow& window, const ControlSpec& spec);
std::unique_ptr<QtControl> CreateListControl(QtWindow& window, const ControlSpec& spec);

bool IsTextEditingKey(int key);
void SelectRange(QLineEdit& edit, int first, int last);

}  // namespace platform
