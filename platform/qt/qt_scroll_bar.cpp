/*
 * Turns what the user does to a Qt scroll bar into requests for a listener. Steps and the end of a
 * drag put the bar back at the agreed position before they are reported, and the owner answers
 * with SetPosition if it wants to move. During a drag the thumb follows the mouse while the agreed
 * position stays apart from it.
 */
#include "platform/qt/qt_scroll_bar.h"

#include <utility>

#include "platform/qt/event_loop.h"

namespace platform {
namespace {

// The owner never says how much is in view, so the thumb takes a fixed share of the track.
constexpr int kThumbsInRange = 6;

ScrollAction StepOf(int action) {
    switch (action) {
        case QScrollBar::SliderSingleStepSub: return ScrollAction::LineBack;
        case QScrollBar::SliderSingleStepAdd: return ScrollAction::LineForward;
        case QScrollBar::SliderPageStepSub: return ScrollAction::PageBack;
        case QScrollBar::SliderPageStepAdd: return ScrollAction::PageForward;
        // Dragging also arrives as an action, but has signals of its own.
        default: return ScrollAction::None;
    }
}

}  // namespace

QtScrollBar::QtScrollBar(Qt::Orientation orientation, QWidget* parent, Listener listener)
    : bar_(new QScrollBar(orientation, parent)) {
    // Keeps the bar's value still during a drag; only the slider position follows the mouse.
    bar_->setTracking(false);
    bar_->setCursor(Qt::ArrowCursor);
    bar_->setAttribute(Qt::WA_NoMousePropagation);
    SetRange(0, 100);

    QObject::connect(bar_, &QScrollBar::actionTriggered, &connections_,
                     [this, listener](int action) {
                         const ScrollAction step = StepOf(action);
                         if (step == ScrollAction::None) return;
                         // Qt emits this signal after moving the slider but before changing the
                         // value, so putting the slider back cancels the step. At 10, a step
                         // forward reports LineForward with 10.
                         bar_->setSliderPosition(position_);
                         listener(step, position_);
                     });
    QObject::connect(bar_, &QScrollBar::sliderMoved, &connections_,
                     [listener](int position) { listener(ScrollAction::ThumbDragged, position); });
    QObject::connect(bar_, &QScrollBar::sliderReleased, &connections_,
                     [this, listener = std::move(listener)] {
                         // Read before the slider is put back. After a drag from 10 to 40 the bar
                         // returns to 10 and the listener is told 40.
                         const int position = bar_->sliderPosition();
                         bar_->setSliderPosition(position_);
                         // Catches up with positions that were set during the drag, when the bar
                         // itself was left alone.
                         SetPosition(position_);
                         listener(ScrollAction::ThumbReleased, position);
                     });
}

QtScrollBar::~QtScrollBar() {
    if (!bar_) return;
    bar_->disconnect(&connections_);
    bar_->hide();
    Retire(bar_);
}

void QtScrollBar::SetRange(int minimum, int maximum) {
    bar_->setRange(minimum, qMax(minimum, maximum));
    // The page step also sets the thumb's size. A range of 0 to 100 gives 16, and 0 to 3 gives 0,
    // raised to 1. The difference is taken in 64 bits, as two ints can lie further apart than an
    // int can hold.
    bar_->setPageStep(
        static_cast<int>(qMax<qint64>((qint64{maximum} - minimum) / kThumbsInRange, 1)));
    // Brings the old position into the new range.
    SetPosition(position_);
}

void QtScrollBar::SetPosition(int position) {
    position_ = qBound(Minimum(), position, Maximum());
    // During a drag only the number is kept, so the thumb is not pulled from under the mouse.
    if (!bar_->isSliderDown()) bar_->setValue(position_);
}

}  // namespace platform
