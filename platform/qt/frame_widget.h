// The widget of a window: its border, title bar and buttons, and the places of its menu bar, scroll
// bars and client area. The user moves and sizes a frame here.
#pragma once

#include <QWidget>

#include "platform/window.h"

class QMenuBar;
class QScrollBar;

namespace platform {

class QtWindow;

class FrameWidget : public QWidget {
public:
    enum class Button { None, Close, Maximize, Minimize };

    // The children, of which only the client area is always there.
    struct Parts {
        QWidget* client = nullptr;
        QMenuBar* menuBar = nullptr;
        QScrollBar* horizontalBar = nullptr;
        QScrollBar* verticalBar = nullptr;
    };

    FrameWidget(QtWindow& window, const WindowSpec& spec, QWidget* parent);

    // Null once the window is deleted; the widget outlives it for a moment.
    QtWindow* Owner() const { return owner_; }
    void Disown();

    Parts& Children() { return parts_; }
    // What lies between the outer rectangle and the client area.
    QMargins Margins() const;
    void LayOut();
    QSize MinimizedSize() const;
    QRect TitleRect() const;
    // Empty for a button that the frame lacks.
    QRect ButtonRect(Button button) const;

    void SetTitle(const QString& title);
    void SetActive(bool active);
    void SetSmallestSize(QSize size) { smallest_ = size; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int Border() const;
    int TitleHeight() const;
    ShowState State() const;
    Button ButtonAt(QPoint point) const;
    Qt::Edges EdgesAt(QPoint point) const;
    QRect Dragged(QPoint distance) const;
    void EndDrag();
    void Press(Button button);
    void PaintTitleBar(QPainter& painter) const;
    void PaintButton(QPainter& painter, Button button) const;

    QtWindow* owner_;
    WindowKind kind_;
    bool closable_;
    bool resizable_;
    bool minimizable_;
    Parts parts_;
    QString title_;
    bool active_ = false;
    QSize smallest_;
    Button hovered_ = Button::None;
    Button pressed_ = Button::None;

    struct Drag {
        QPoint start;
        QRect geometry;
        Qt::Edges edges;  // None moves the frame.
    };
    std::optional<Drag> drag_;
};

}  // namespace platform
