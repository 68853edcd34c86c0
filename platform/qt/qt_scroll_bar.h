// A scroll bar that reports what the user asks for and moves only when it is told to.
#pragma once

#include <QPointer>
#include <QScrollBar>
#include <functional>

#include "platform/event.h"
#include "platform/scroll_bar.h"

namespace platform {

class QtScrollBar final : public ScrollBar {
public:
    using Listener = std::function<void(ScrollAction action, int position)>;

    QtScrollBar(Qt::Orientation orientation, QWidget* parent, Listener listener);
    ~QtScrollBar();

    void SetRange(int minimum, int maximum) override;
    int Minimum() const override { return bar_->minimum(); }
    int Maximum() const override { return bar_->maximum(); }
    void SetPosition(int position) override;
    int Position() const override { return position_; }

    QScrollBar* Widget() const { return bar_; }

private:
    QPointer<QScrollBar> bar_;
    int position_ = 0;
    QObject connections_;
};

}  // namespace platform
