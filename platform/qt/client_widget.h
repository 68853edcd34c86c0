// A window's client area: shows the backing image, with the caret over it.
#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace platform {

class RasterSurface;

class ClientWidget : public QWidget {
public:
    ClientWidget(const RasterSurface& surface, QWidget* parent);

    // The surface is about to go.
    void Disown() { surface_ = nullptr; }

    // An empty rectangle hides it.
    void SetCaret(const QRect& caret);
    void SetHasKeys(bool hasKeys);

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void RestartBlinking();

    const RasterSurface* surface_;
    QRect caret_;
    bool hasKeys_ = false;
    bool caretIsLit_ = false;
    QBasicTimer blinker_;
};

}  // namespace platform
