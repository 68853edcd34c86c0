/*
 * Keeps track of the window that holds the keys, tells windows when this changes, and then brings
 * Qt's focus and the caret in line. Whatever moves the focus does so through MoveTo, which records
 * the new holder first and sends the events afterwards. What was last announced is kept apart from
 * the holder, so that a move made inside a handler can take over halfway. Windows are kept as
 * WindowRef and tested again between events, since a handler may delete them.
 */
#include "platform/qt/focus.h"

#include <QApplication>
#include <algorithm>
#include <utility>

#include "platform/qt/host.h"
#include "platform/qt/qt_control.h"
#include "platform/qt/qt_window.h"

namespace platform {
namespace focus {
namespace {

WindowRef holder;
WindowRef caretWindow;
// Those that were last told they have the focus.
WindowRef toldFrame;
WindowRef toldChild;
std::vector<WindowRef> recentFrames;  // The latest first.
unsigned changeCount = 0;

void Tell(QtWindow& window, bool gained) {
    if (!window.Parent()) window.Widget().SetActive(gained);
    window.Send({.type = EventType::Focus, .gained = gained});
}

// Makes the window the one its frame returns to, and puts the frame at the head of the list, where
// it stands only once. Refs that have become null drop out on the way.
void Remember(QtWindow& window) {
    QtWindow* frame = &window.Frame();
    frame->RememberedFocus().inner = &window;
    std::erase_if(recentFrames, [&](const WindowRef& other) { return !other || other == frame; });
    recentFrames.insert(recentFrames.begin(), frame);
}

// Every handler may move the focus again or delete windows; the later change then finishes the job.
void MoveTo(QtWindow* target) {
    if (target == holder) {
        Refresh();
        return;
    }
    const WindowRef window = holder = target;
    const WindowRef frame = target ? &target->Frame() : nullptr;
    // A nested move raises the counter; the outer call then finds another number after its event
    // and sends nothing more.
    const unsigned change = ++changeCount;
    if (target) Remember(*target);
    Refresh();

    // From child A in frame F to child B in frame G, A loses, F loses, G gains and B gains, in
    // that order. Between children of one frame only the children are told. The told refs change
    // before each Tell, so a nested move starts from what was announced.
    if (toldChild && toldChild != window) Tell(*std::exchange(toldChild, {}), false);
    if (change != changeCount) return;
    if (toldFrame && toldFrame != frame) Tell(*std::exchange(toldFrame, {}), false);
    if (change != changeCount || !window || !frame) return;
    if (toldFrame != frame || window == frame) Tell(*(toldFrame = frame), true);
    if (change != changeCount || !window) return;
    if (window != frame && toldChild != window) Tell(*(toldChild = window), true);
}

bool IsShowingWithinFrame(const QtWindow& window) {
    return !window.Parent() || (!window.Widget().isHidden() && window.IsEnabled() &&
                                IsShowingWithinFrame(*window.Parent()));
}

QtWindow* FirstUsable(const std::vector<WindowRef>& frames) {
    for (const WindowRef& frame : frames) {
        if (frame && frame->IsUsable()) return frame;
    }
    return nullptr;
}

bool IsEdit(const QtControl* control) {
    return control && (control->Kind() == ControlKind::EditField ||
                       control->Kind() == ControlKind::EditableDropDown);
}

}  // namespace

QtWindow* Holder() { return holder; }

QtControl* HoldingControl() {
    QtControl* control = holder ? holder->RememberedFocus().control : nullptr;
    return control && control->CanTakeKeys() ? control : nullptr;
}

void Give(QtWindow& window) {
    if (!window.IsTask()) MoveTo(&window);
}

void Restore(QtWindow& window) {
    QtWindow* inner = window.RememberedFocus().inner;
    const bool returnsInside = window.Contains(inner) && IsShowingWithinFrame(*inner);
    Give(returnsInside ? *inner : window);
}

// While the window can't have the focus, the choice is only recorded, for a later Restore of the
// frame to find.
void GiveToControl(QtWindow& window, QtControl& control) {
    window.RememberedFocus().control = &control;
    window.Frame().RememberedFocus().inner = &window;
    if (window.IsUsable() || window.Frame().Contains(holder)) MoveTo(&window);
}

void MoveByUser(QtWindow& window, QtControl& control) {
    QtControl* old = HoldingControl();
    if (old == &control) return Refresh();
    const WindowRef target = &window;
    const int id = control.Id();
    // Looked up by id each time, since the reports and focus events in between may delete the
    // control or its window.
    const auto find = [&] {
        return target ? static_cast<QtControl*>(target->FindControl(id)) : nullptr;
    };
    if (IsEdit(old)) old->Report(ControlAction::FocusLost);
    if (find()) GiveToControl(window, *find());
    if (IsEdit(find())) find()->Report(ControlAction::FocusGained);
}

void NoteShown(QtWindow& window) {
    const bool isNeeded = !holder || !holder->AcceptsInput();
    if (isNeeded && !window.Parent() && window.IsUsable()) Restore(window);
    Refresh();
}

void NoteHidden(QtWindow& window) {
    // Frames that are hidden with the minimised host come back as they were.
    if (!window.Contains(holder) || TheHost().isMinimized()) return;
    if (window.Parent()) return Give(*window.Parent());
    // The frame used last comes first; only when none of the remembered ones is usable does the
    // stacking order decide.
    QtWindow* next = FirstUsable(recentFrames);
    if (!next) next = FirstUsable(FramesTopToBottom());
    if (next) return Restore(*next);
    MoveTo(nullptr);
}

void NoteEnabled(QtWindow& window) {
    if (!holder) NoteShown(window);
    Refresh();
}

// Frames are disabled one by one from the top, so those below are about to be disabled as well.
void NoteDisabled(QtWindow& window) {
    if (!window.Contains(holder)) return;
    if (window.Parent()) return Give(*window.Parent());
    std::vector<WindowRef> above = FramesTopToBottom();
    // With frames D, A and B from the top and A being disabled, only D is tried. If D isn't usable
    // either, the holder stays as it is.
    above.erase(std::find(above.begin(), above.end(), &window), above.end());
    if (QtWindow* next = FirstUsable(above)) Restore(*next);
    Refresh();
}

void AnnounceAgain() {
    if (toldFrame && toldFrame->IsUsable()) Tell(*toldFrame, true);
    Refresh();
}

void Refresh() {
    // Asking TheHost() here would create a host where there is none, even while the old one is
    // being destroyed.
    if (!HostIfAny()) return;
    QtWindow* window = holder && holder->IsUsable() ? holder.Get() : nullptr;
    const QtControl* control = window ? HoldingControl() : nullptr;
    if (caretWindow && (caretWindow != window || control)) caretWindow->Client().SetHasKeys(false);
    caretWindow = control ? nullptr : window;
    if (caretWindow) caretWindow->Client().SetHasKeys(true);

    // An open popup keeps Qt's focus.
    if (QApplication::activePopupWidget()) return;
    QWidget* widget = control  ? control->Widget()
                      : window ? &window->Client()
                               : &TheHost().Desktop();
    // Qt shows a button's focus ring only once it has seen the keyboard move the focus.
    TheHost().setAttribute(Qt::WA_KeyboardFocusChange);
    widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace focus

Window* FocusedWindow() { return focus::Holder(); }

}  // namespace platform
