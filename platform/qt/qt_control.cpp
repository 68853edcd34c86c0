/*
 * Wraps one Qt widget as a control of a window. Create picks the class that fits the kind, then
 * applies the rest of the spec through the same setters that are used later. Calls from the
 * program go down to the widget, while what the user does comes back through Report and the
 * window's input path. Changes that affect whether a control can have the keys are followed by a
 * refresh of the focus.
 */
#include "platform/qt/qt_control.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/host_window.h"
#include "platform/keys.h"
#include "platform/qt/conversions.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/focus.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/real_font.h"

namespace platform {

// Gives null if neither factory knows the kind. The set-up is done here and not in the
// constructor, where virtual calls would not yet reach the overrides of the kind's own class.
std::unique_ptr<QtControl> QtControl::Create(QtWindow& window, const ControlSpec& spec) {
    std::unique_ptr<QtControl> control = CreateListControl(window, spec);
    if (!control) control = CreateSimpleControl(window, spec);
    if (!control) return nullptr;

    QWidget& widget = *control->widget_;
    // Neither a click nor Tab moves Qt's focus here; keys are handed over with TakeKey.
    widget.setFocusPolicy(Qt::NoFocus);
    // Otherwise mouse events that the widget ignores would go on to the client area beneath it.
    widget.setAttribute(Qt::WA_NoMousePropagation);
    if (!widget.testAttribute(Qt::WA_SetCursor)) widget.setCursor(Qt::ArrowCursor);
    // Goes beneath its siblings, or it would cover controls that were added before it.
    if (spec.kind == ControlKind::GroupBox) widget.lower();
    control->Move(spec.rect);
    control->SetText(spec.text);
    control->SetChecked(spec.checked);
    control->SetDefaultLook(spec.isDefault);
    // Set on the widget directly, since SetEnabled and SetVisible would refresh the focus before
    // the window has this control in its list.
    widget.setEnabled(spec.enabled);
    widget.setVisible(spec.visible);
    return control;
}

QtControl::QtControl(QtWindow& window, const ControlSpec& spec)
    : window_(window), id_(spec.id), kind_(spec.kind) {}

// The widget may already have been deleted along with its parent, which the guarded pointer shows
// as null. Signals are cut before hiding, so that none reaches an object that is half destroyed.
QtControl::~QtControl() {
    if (!widget_) return;
    widget_->disconnect(&context_);
    widget_->hide();
    Retire(widget_);
}

QWidget* QtControl::ParentWidget() const { return &window_.Client(); }

void QtControl::Move(const Rect& rect) {
    bounds_ = FromQt(ToQt(rect));
    // The rest of a drop-down's rectangle is room for its open list.
    if (kind_ == ControlKind::DropDown || kind_ == ControlKind::EditableDropDown) {
        // Only shortens: a rectangle lower than an edit field keeps its height.
        bounds_.bottom = qMin(bounds_.bottom, bounds_.top + metrics::kEditHeight);
    }
    widget_->setGeometry(ToQt(bounds_));
}

void QtControl::SetVisible(bool visible) {
    widget_->setVisible(visible);
    focus::Refresh();
}

void QtControl::SetEnabled(bool enabled) {
    widget_->setEnabled(enabled);
    focus::Refresh();
}

void QtControl::Focus() { focus::GiveToControl(window_, *this); }

void QtControl::SetFont(std::string_view face, int pixelSize, bool bold) {
    QFont font(FamilyOf(face));
    // QFont refuses pixel sizes below 1.
    font.setPixelSize(qMax(pixelSize, 1));
    font.setBold(bold);
    widget_->setFont(font);
}

// Measured for the present width, so Move has to come first. Qt answers -1 for a widget whose
// height does not depend on its width, and that becomes 0.
int QtControl::HeightForText() const { return qMax(widget_->heightForWidth(bounds_.Width()), 0); }

bool QtControl::CanTakeKeys() const {
    const bool isPassive = kind_ == ControlKind::Label || kind_ == ControlKind::GroupBox ||
                           kind_ == ControlKind::Icon || kind_ == ControlKind::VerticalScrollBar ||
                           kind_ == ControlKind::HorizontalScrollBar;
    // IsVisible sees only the control's own flag, so a control in a hidden window can still pass.
    return !isPassive && IsVisible() && IsEnabled();
}

// Delivers the event at once and straight to the widget, whether or not Qt's focus is there.
void QtControl::TakeKey(QKeyEvent& event) { QCoreApplication::sendEvent(widget_, &event); }

void QtControl::Report(ControlAction action, ScrollAction scroll, int position) {
    window_.SendInput({.type = EventType::Control,
                       .id = id_,
                       .action = action,
                       .scroll = scroll,
                       .position = position});
}

bool IsTextEditingKey(int code) {
    switch (code) {
        case key::kBackspace:
        case key::kLeft:
        case key::kRight:
        case key::kWordLeft:
        case key::kWordRight:
        case key::kLineStart:
        case key::kLineEnd:
        case key::kInsert:
        case key::Control('A'):
        case key::Control('C'):
        case key::Control('V'):
        case key::Control('X'):
        case key::Control('Z'): return true;
        // Covers characters from the space up to 255, so 'a' (97) counts, while codes from 256 up
        // count only if listed above.
        default: return code >= ' ' && code < 256;
    }
}

}  // namespace platform
