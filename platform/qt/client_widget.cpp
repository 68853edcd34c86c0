/*
 * Shows the damaged part of a backing image and draws a blinking caret over it. The caret is never
 * drawn into the image, so repainting its rectangle is enough to hide it. Changes of its place or
 * of the key state go through RestartBlinking.
 */
#include "platform/qt/client_widget.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/qt/conversions.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/raster_surface.h"

namespace platform {
namespace {

constexpr int kBlinkMilliseconds = 530;

}  // namespace

ClientWidget::ClientWidget(const RasterSurface& surface, QWidget* parent)
    : QWidget(parent), surface_(&surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

void ClientWidget::SetCaret(const QRect& caret) {
    // The old place must be marked before it is overwritten, or a lit caret would stay there;
    // RestartBlinking marks the new one.
    update(caret_);
    caret_ = caret;
    RestartBlinking();
}

void ClientWidget::SetHasKeys(bool hasKeys) {
    if (hasKeys == hasKeys_) return;
    hasKeys_ = hasKeys;
    RestartBlinking();
}

void ClientWidget::RestartBlinking() {
    caretIsLit_ = hasKeys_ && !caret_.isEmpty();
    if (caretIsLit_) {
        // Starting a running timer restarts it, so a moving caret stays lit.
        blinker_.start(kBlinkMilliseconds, this);
    } else {
        blinker_.stop();
    }
    update(caret_);
}

void ClientWidget::paintEvent(QPaintEvent* event) {
    if (!surface_) return;
    QPainter painter(this);
    surface_->CopyTo(painter, event->rect());
    if (caretIsLit_) painter.fillRect(caret_, ColorToQt(SystemColor::Text));
}

void ClientWidget::timerEvent(QTimerEvent*) {
    caretIsLit_ = !caretIsLit_;
    update(caret_);
}

// Accented letters that are composed of several key strokes arrive here.
void ClientWidget::inputMethodEvent(QInputMethodEvent* event) { RouteText(event->commitString()); }

}  // namespace platform
