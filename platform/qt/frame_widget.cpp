/*
 * Draws a window's frame, places the parts inside it and turns mouse events into moves, size
 * changes and button presses. Border and TitleHeight follow from the kind of window, and layout,
 * painting and hit tests all build on these two, so that they agree. A press on the title bar or
 * an edge starts a drag that lasts until the button is released or the widget is hidden. Changes
 * of state and requests to close go to the owning window, which may be gone before the widget is.
 */
#include "platform/qt/frame_widget.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <utility>

#include "platform/host_window.h"
#include "platform/qt/conversions.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/theme.h"

namespace platform {
namespace {

using Button = FrameWidget::Button;

// From right to left, as they stand in the title bar; ButtonRect and PaintTitleBar depend on this
// order.
constexpr Button kButtons[] = {Button::Close, Button::Maximize, Button::Minimize};
constexpr int kCornerGrip = 16;
constexpr int kTitleInset = 8;
constexpr int kReachableWidth = 60;
constexpr int kMinimizedWidth = 190;

constexpr Color kActiveTitle = 0xD9E5F7;
constexpr Color kInactiveTitle = 0xE7E9ED;
constexpr Color kActiveBorder = 0x5B87C9;
constexpr Color kInactiveBorder = 0x9AA2AD;
constexpr Color kActiveCaption = 0x16294A;
constexpr Color kInactiveCaption = 0x5C6470;
constexpr Color kCloseHover = 0xD8453B;

Qt::CursorShape CursorFor(Qt::Edges edges) {
    const bool sideways = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool upright = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (sideways && upright) {
        // Top left has both flags set and bottom right has neither, so equal flags mean the
        // diagonal that falls to the right.
        const bool falling = edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (sideways) return Qt::SizeHorCursor;
    return upright ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

}  // namespace

FrameWidget::FrameWidget(QtWindow& window, const WindowSpec& spec, QWidget* parent)
    : QWidget(parent),
      owner_(&window),
      kind_(spec.kind),
      closable_(spec.closable),
      resizable_(spec.resizable),
      minimizable_(spec.minimizable),
      smallest_(100, 60) {
    hide();
    // Qt no longer clears the background, so paintEvent has to fill the whole widget, border or
    // not.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    setBackgroundRole(QPalette::Window);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

// Hiding a visible frame ends its drag through hideEvent. Without an owner, State() gives Normal,
// and moves and presses have no effect.
void FrameWidget::Disown() {
    hide();
    owner_ = nullptr;
}

int FrameWidget::Border() const {
    if (kind_ == WindowKind::Borderless || kind_ == WindowKind::Task) return 0;
    if (kind_ == WindowKind::DoubleBorder) return metrics::kDoubleFrame;
    return resizable_ ? metrics::kDocumentFrame : metrics::kPlainFrame;
}

int FrameWidget::TitleHeight() const {
    if (kind_ == WindowKind::Palette) return metrics::kPaletteTitleBar;
    return kind_ == WindowKind::Document || kind_ == WindowKind::Dialog ? metrics::kTitleBar : 0;
}

ShowState FrameWidget::State() const { return owner_ ? owner_->State() : ShowState::Normal; }

QMargins FrameWidget::Margins() const {
    const int border = Border();
    return {border, border + TitleHeight() + (parts_.menuBar ? metrics::kMenuBar : 0),
            border + (parts_.verticalBar ? metrics::kScrollBar : 0),
            border + (parts_.horizontalBar ? metrics::kScrollBar : 0)};
}

// Has to run again whenever a part is added or removed, since Margins counts the bars that exist.
// In a minimised frame the parts are hidden but keep their last places.
void FrameWidget::LayOut() {
    const bool isOpen = State() != ShowState::Minimized;
    const QMargins margins = Margins();
    // A frame smaller than its margins gets an empty client area rather than a negative one.
    const QRect client({margins.left(), margins.top()},
                       size().shrunkBy(margins).expandedTo({0, 0}));
    const auto place = [&](QWidget* part, const QRect& rect) {
        if (!part) return;
        if (isOpen) part->setGeometry(rect);
        part->setVisible(isOpen);
    };
    place(parts_.client, client);
    // The menu bar spans the frame between the borders, also above the vertical scroll bar, so it
    // can be wider than the client area.
    place(parts_.menuBar,
          {Border(), client.top() - metrics::kMenuBar, width() - 2 * Border(), metrics::kMenuBar});
    // QRect::bottom() is the last row inside: a client area with top 30 and height 100 ends at
    // 129, and the bar starts at 130. The same goes for right() below.
    place(parts_.horizontalBar,
          {client.left(), client.bottom() + 1, client.width(), metrics::kScrollBar});
    place(parts_.verticalBar,
          {client.right() + 1, client.top(), metrics::kScrollBar, client.height()});
    update();
}

// The title rectangle covers the rows from 1 to TitleHeight() + Border() - 1; one row of border
// above and one below it make up the height.
QSize FrameWidget::MinimizedSize() const { return {kMinimizedWidth, TitleHeight() + Border() + 1}; }

QRect FrameWidget::TitleRect() const {
    if (TitleHeight() == 0) return {};
    return {1, 1, width() - 2, TitleHeight() + Border() - 1};
}

// Walks from the right and moves on only past buttons that are present, so a missing one leaves no
// gap. In a frame 300 wide with a title height of 22, buttons are 18 wide: Close starts at 278 and
// Maximize at 258. Without Maximize, Minimize takes 258.
QRect FrameWidget::ButtonRect(Button button) const {
    if (TitleHeight() == 0) return {};
    const bool isDocument = kind_ == WindowKind::Document;
    const int side = TitleHeight() - 4;
    QRect rect(width() - side - 4, TitleRect().top() + (TitleRect().height() - side) / 2, side,
               side);
    for (const Button candidate : kButtons) {
        const bool present = candidate == Button::Close      ? closable_
                             : candidate == Button::Maximize ? resizable_ && isDocument
                                                             : minimizable_ && isDocument;
        if (candidate == button) return present ? rect : QRect();
        if (present) rect.translate(-side - 2, 0);
    }
    return {};
}

void FrameWidget::SetTitle(const QString& title) {
    title_ = title;
    update(TitleRect());
}

// The client area must exist by the time a frame with a title changes here. Frames without a title
// look the same either way and aren't repainted.
void FrameWidget::SetActive(bool active) {
    if (std::exchange(active_, active) != active && TitleHeight() > 0) {
        update(QRegion(rect()) - parts_.client->geometry());
    }
}

void FrameWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (Border() > 0) {
        const bool marked = active_ && TitleHeight() > 0;
        painter.fillRect(rect(), ColorToQt(marked ? kActiveBorder : kInactiveBorder));
    }
    // Only the outermost pixel keeps the border colour; the rest of the border is filled like the
    // background.
    const int edge = qMin(Border(), 1);
    painter.fillRect(rect().adjusted(edge, edge, -edge, -edge),
                     ColorToQt(SystemColor::DialogBackground));
    if (TitleHeight() > 0) PaintTitleBar(painter);
}

void FrameWidget::PaintTitleBar(QPainter& painter) const {
    painter.fillRect(TitleRect(), ColorToQt(active_ ? kActiveTitle : kInactiveTitle));
    QRect caption = TitleRect().adjusted(kTitleInset, 0, -kTitleInset, 0);
    for (const Button button : kButtons) {
        if (ButtonRect(button).isEmpty()) continue;
        PaintButton(painter, button);
        // The buttons come from right to left, so the last one present leaves the caption ending
        // just before the leftmost.
        caption.setRight(ButtonRect(button).left() - 2);
    }
    QFont font = ControlFont();
    font.setBold(true);
    if (kind_ == WindowKind::Palette) font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(ColorToQt(active_ ? kActiveCaption : kInactiveCaption));
    painter.drawText(caption, Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(font).elidedText(title_, Qt::ElideMiddle, caption.width()));
}

void FrameWidget::PaintButton(QPainter& painter, Button button) const {
    const QRectF rect = ButtonRect(button);
    QColor ink = ColorToQt(active_ ? kActiveCaption : kInactiveCaption);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (button == hovered_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(button == Button::Close ? ColorToQt(kCloseHover) : QColor(0, 0, 0, 28));
        painter.drawRoundedRect(rect, 3, 3);
        if (button == Button::Close) ink = Qt::white;
    }
    painter.setPen(QPen(ink, button == Button::Close ? 1.2 : 1.0));
    painter.setBrush(Qt::NoBrush);
    const qreal half = kind_ == WindowKind::Palette ? 3.5 : 4.5;
    const QRectF glyph(rect.center() - QPointF(half, half), QSizeF(2 * half, 2 * half));
    // The state that another press would take back; in that state the button shows two overlapping
    // windows instead of its usual sign.
    const ShowState undone =
        button == Button::Maximize ? ShowState::Maximized : ShowState::Minimized;
    if (button == Button::Close) {
        painter.drawLine(glyph.topLeft(), glyph.bottomRight());
        painter.drawLine(glyph.topRight(), glyph.bottomLeft());
    } else if (State() == undone) {
        painter.drawRect(glyph.adjusted(0, 2, -2, 0));
        painter.drawLine(glyph.topLeft() + QPointF(2, 0), glyph.topRight());
        painter.drawLine(glyph.topRight(), glyph.bottomRight() - QPointF(0, 2));
    } else if (button == Button::Maximize) {
        painter.drawRect(glyph);
    } else {
        painter.drawLine(glyph.bottomLeft(), glyph.bottomRight());
    }
    painter.restore();
}

Button FrameWidget::ButtonAt(QPoint point) const {
    for (const Button button : kButtons) {
        if (ButtonRect(button).contains(point)) return button;
    }
    return Button::None;
}

// A point counts only if it lies on the border, but the corners reach 16 pixels along each side.
// In a frame 300 wide, (290, 0) gives the right and top edges, since 290 is at least 284.
Qt::Edges FrameWidget::EdgesAt(QPoint point) const {
    const int border = Border();
    if (!resizable_ || State() != ShowState::Normal ||
        rect().adjusted(border, border, -border, -border).contains(point)) {
        return {};
    }
    Qt::Edges edges;
    edges.setFlag(Qt::LeftEdge, point.x() < kCornerGrip);
    edges.setFlag(Qt::RightEdge, point.x() >= width() - kCornerGrip);
    edges.setFlag(Qt::TopEdge, point.y() < kCornerGrip);
    edges.setFlag(Qt::BottomEdge, point.y() >= height() - kCornerGrip);
    return edges;
}

// The title bar never leaves the screen altogether.
QRect FrameWidget::Dragged(QPoint distance) const {
    // The distance counts from the start of the drag, so a frame held back at a limit follows the
    // pointer again once it returns.
    QRect rect = drag_->geometry;
    const QSize screen = parentWidget()->size();
    if (!drag_->edges) {
        rect.translate(distance);
        // At least 60 pixels stay in reach at either side: a frame 300 wide on a desktop 1000 wide
        // can have its left between -240 and 940.
        rect.moveLeft(qMax(kReachableWidth - rect.width(),
                           qMin(rect.left(), screen.width() - kReachableWidth)));
        rect.moveTop(qMax(0, qMin(rect.top(), screen.height() - TitleHeight())));
        return rect;
    }
    // One less than the size, because right() is left() + width() - 1. With a smallest width of
    // 100 and the right at 399, the left stops at 300, which leaves exactly 100. The margins count
    // as well, so the client area can't become negative.
    const QSize smallest = smallest_.expandedTo(QSize(0, 0).grownBy(Margins())) - QSize(1, 1);
    if (drag_->edges & Qt::LeftEdge) {
        rect.setLeft(qMin(rect.left() + distance.x(), rect.right() - smallest.width()));
    } else if (drag_->edges & Qt::RightEdge) {
        rect.setRight(qMax(rect.right() + distance.x(), rect.left() + smallest.width()));
    }
    if (drag_->edges & Qt::TopEdge) {
        rect.setTop(qMin(qMax(rect.top() + distance.y(), 0), rect.bottom() - smallest.height()));
    } else if (drag_->edges & Qt::BottomEdge) {
        rect.setBottom(qMax(rect.bottom() + distance.y(), rect.top() + smallest.height()));
    }
    return rect;
}

void FrameWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isVisible()) return;
    const QPoint point = event->position().toPoint();
    pressed_ = ButtonAt(point);
    const Qt::Edges edges = EdgesAt(point);
    // A button waits for the release, and a maximised frame can't be dragged. A minimised one has
    // no edges to pull but still moves by its title.
    if (pressed_ != Button::None || State() == ShowState::Maximized) return;
    if (edges || TitleRect().contains(point)) {
        // Global coordinates, since the widget moves under the pointer during the drag.
        drag_ = Drag{event->globalPosition().toPoint(), geometry(), edges};
        SetFrameDragging(true);
    }
}

// Qt sends this in place of the second press. On buttons and edges it is handled as a plain press,
// or every other one of several fast clicks would be lost.
void FrameWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (ButtonAt(point) != Button::None || !TitleRect().contains(point)) {
        mousePressEvent(event);
    } else if (State() == ShowState::Minimized) {
        Press(Button::Minimize);
    } else if (!ButtonRect(Button::Maximize).isEmpty()) {
        Press(Button::Maximize);
    }
}

void FrameWidget::mouseMoveEvent(QMouseEvent* event) {
    // The release may have gone elsewhere, so a move without the left button ends the drag too.
    if (!(event->buttons() & Qt::LeftButton)) EndDrag();
    if (drag_ && owner_) {
        const QRect rect = Dragged(event->globalPosition().toPoint() - drag_->start);
        if (State() == ShowState::Minimized) {
            // Moves the widget alone; the owner's MoveOuter isn't told of the place of a minimised
            // frame.
            move(rect.topLeft());
        } else {
            owner_->MoveOuter(FromQt(rect));
        }
        return;
    }
    const QPoint point = event->position().toPoint();
    setCursor(CursorFor(EdgesAt(point)));
    if (std::exchange(hovered_, ButtonAt(point)) != ButtonAt(point)) update(TitleRect());
}

void FrameWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    EndDrag();
    const Button button = std::exchange(pressed_, Button::None);
    // Acts only if the pointer is still on the button that was pressed. Two times None also
    // compares equal, and Press ignores it.
    if (button == ButtonAt(event->position().toPoint())) Press(button);
}

void FrameWidget::leaveEvent(QEvent*) {
    if (std::exchange(hovered_, Button::None) != Button::None) update(TitleRect());
}

// A drag left open here would keep SetFrameDragging on, as a hidden widget may not get the
// release.
void FrameWidget::hideEvent(QHideEvent*) {
    EndDrag();
    hovered_ = Button::None;
}

void FrameWidget::EndDrag() {
    if (std::exchange(drag_, std::nullopt)) SetFrameDragging(false);
}

// Minimize and Maximize switch back to Normal when the frame is already in their state. Close only
// sends the event, and the frame isn't touched afterwards, since the handler may delete the
// window.
void FrameWidget::Press(Button button) {
    if (!owner_ || button == Button::None) return;
    hovered_ = Button::None;
    if (button == Button::Close) {
        owner_->SendInput({.type = EventType::Close});
        return;
    }
    const ShowState state =
        button == Button::Maximize ? ShowState::Maximized : ShowState::Minimized;
    owner_->SetState(State() == state ? ShowState::Normal : state);
}

}  // namespace platform
