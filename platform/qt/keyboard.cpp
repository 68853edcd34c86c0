/*
 * Turns Qt key events into the program's own key codes and finds who gets them. RouteKey tries the
 * menu bars for Alt, then the focused control, and otherwise sends a Character event to the
 * focused window or, without one, the task window. Separately, NoteKey records held keys and
 * LiveModifiers caches the modifier state, and IsKeyDown answers from these two. That record is
 * right only if key events are noted and ForgetKeys is called when releases may be missed.
 */
#include "platform/qt/keyboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <set>

#include "platform/keys.h"
#include "platform/qt/conversions.h"
#include "platform/qt/focus.h"
#include "platform/qt/host.h"
#include "platform/qt/menus.h"
#include "platform/qt/qt_control.h"
#include "platform/qt/qt_window.h"

namespace platform {
namespace {

// The codes differ under Control only for Left, Right, Home and End: Left alone gives kLeft, with
// Control kWordLeft.
constexpr struct {
    int qtKey;
    int alone;
    int withControl;
} kNamedKeys[] = {
    {Qt::Key_Backspace, key::kBackspace, key::kBackspace},
    {Qt::Key_Tab, key::kTab, key::kTab},
    {Qt::Key_Backtab, key::kBackTab, key::kBackTab},
    {Qt::Key_Return, key::kEnter, key::kEnter},
    {Qt::Key_Enter, key::kEnter, key::kEnter},
    {Qt::Key_Escape, key::kEscape, key::kEscape},
    {Qt::Key_Delete, key::kDelete, key::kDelete},
    {Qt::Key_Insert, key::kInsert, key::kInsert},
    {Qt::Key_Up, key::kUp, key::kUp},
    {Qt::Key_Down, key::kDown, key::kDown},
    {Qt::Key_Left, key::kLeft, key::kWordLeft},
    {Qt::Key_Right, key::kRight, key::kWordRight},
    {Qt::Key_PageUp, key::kPageUp, key::kPageUp},
    {Qt::Key_PageDown, key::kPageDown, key::kPageDown},
    {Qt::Key_Home, key::kLineStart, key::kTextStart},
    {Qt::Key_End, key::kLineEnd, key::kTextEnd},
};

std::set<int> heldKeys;

// Asking the display server for the modifiers is a round trip, and idle work asks at every pass, so
// an answer serves for a while. A key event makes it stale at once: what the user presses in our
// windows is seen without delay, and only a press elsewhere waits.
constexpr qint64 kModifiersFreshMilliseconds = 100;
// Invalid until the first question, so that one always asks the display server.
QElapsedTimer modifiersAsked;
Qt::KeyboardModifiers askedModifiers;

Qt::KeyboardModifiers LiveModifiers() {
    if (!modifiersAsked.isValid() || modifiersAsked.hasExpired(kModifiersFreshMilliseconds)) {
        askedModifiers = QApplication::queryKeyboardModifiers();
        modifiersAsked.start();
    }
    return askedModifiers;
}

// The cast keeps bytes above 127 positive; a character that has no byte becomes 0, which
// SendCharacter drops.
int CodeOfCharacter(QChar character) {
    return static_cast<unsigned char>(ByteOfUnicode(character.unicode()).value_or(0));
}

// 0 for a key that means nothing to the program.
int CodeOf(const QKeyEvent& event) {
    const int qtKey = event.key();
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    if (qtKey == Qt::Key_Tab && event.modifiers().testFlag(Qt::ShiftModifier)) return key::kBackTab;
    for (const auto& named : kNamedKeys) {
        if (named.qtKey == qtKey) return control ? named.withControl : named.alone;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F15) return key::Function(qtKey - Qt::Key_F1 + 1);
    // Taken from the key, because with Control held the text is usually a control character or
    // empty. Letters must come before the next line, whose range includes them; Control with 5
    // falls through to it and gives 53, the character '5'.
    if (control && qtKey >= 'A' && qtKey <= 'Z') return key::Control(static_cast<char>(qtKey));
    if (control && qtKey >= ' ' && qtKey <= '~') return qtKey;
    return event.text().size() == 1 ? CodeOfCharacter(event.text().front()) : 0;
}

bool OpenMenuOf(QtWindow* window, int qtKey) {
    return window && window->IsUsable() && window->MenuBar() &&
           OpenMenuByMnemonic(*window->MenuBar(), qtKey);
}

void SendCharacter(int code, Qt::KeyboardModifiers modifiers) {
    QtWindow* window = focus::Holder() ? focus::Holder() : TheHost().TaskWindow();
    if (code == 0 || !window || !window->IsVisible()) return;
    window->SendInput({.type = EventType::Character,
                       .key = code,
                       .shift = modifiers.testFlag(Qt::ShiftModifier),
                       .control = modifiers.testFlag(Qt::ControlModifier)});
}

}  // namespace

void RouteKey(QKeyEvent& event) {
    QtWindow* window = focus::Holder();
    if (event.modifiers().testFlag(Qt::AltModifier)) {
        // The focused window's frame has the first claim on a mnemonic, and the task window gets
        // it only if no menu opened there. Alt keys end here even when neither has a match, so
        // they are never typed.
        if (!OpenMenuOf(window ? &window->Frame() : nullptr, event.key())) {
            OpenMenuOf(TheHost().TaskWindow(), event.key());
        }
        return;
    }
    const int code = CodeOf(event);
    QtControl* control = focus::HoldingControl();
    // Control with a digit or sign is a shortcut of the window, not something to type.
    const bool isShortcut =
        event.modifiers().testFlag(Qt::ControlModifier) && code >= ' ' && code < key::kDelete;
    // A key the control does not want goes to its window as a Character event. The control gets
    // the Qt event itself, not the code.
    if (control && window->IsUsable() && !isShortcut && control->WantsKey(code)) {
        control->TakeKey(event);
    } else {
        SendCharacter(code, event.modifiers());
    }
}

// Goes straight to the window without asking the focused control, one event for each character and
// with no modifiers.
void RouteText(const QString& text) {
    for (const QChar character : text) SendCharacter(CodeOfCharacter(character), {});
}

void NoteKey(const QKeyEvent& event) {
    // Auto-repeat can arrive as pairs of release and press, which would make a key that is still
    // held look released for a moment.
    if (event.isAutoRepeat()) return;
    if (event.type() == QEvent::KeyPress) {
        heldKeys.insert(event.key());
    } else {
        heldKeys.erase(event.key());
    }
}

void NoteModifiersMayChange() { modifiersAsked.invalidate(); }

void ForgetKeys() {
    heldKeys.clear();
    NoteModifiersMayChange();
}

bool IsKeyDown(LiveKey key) {
    // Without an application there is nobody to ask for the modifiers.
    if (!qApp) return false;
    switch (key) {
        case LiveKey::Shift: return LiveModifiers().testFlag(Qt::ShiftModifier);
        case LiveKey::Control: return LiveModifiers().testFlag(Qt::ControlModifier);
        case LiveKey::Alt: return LiveModifiers().testFlag(Qt::AltModifier);
        // These come from noted events, so a press made in another program does not show here.
        case LiveKey::Tab: return heldKeys.contains(Qt::Key_Tab);
        case LiveKey::Pause: return heldKeys.contains(Qt::Key_Pause);
        case LiveKey::Escape: return heldKeys.contains(Qt::Key_Escape);
        case LiveKey::Space: return heldKeys.contains(Qt::Key_Space);
    }
    return false;
}

}  // namespace platform
