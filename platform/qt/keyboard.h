// Hands each key of the host window, once, to a menu bar, the focused control or the focused
// window.
#pragma once

class QKeyEvent;
class QString;

namespace platform {

void RouteKey(QKeyEvent& event);
// For what an input method has composed.
void RouteText(const QString& text);

// Keep IsKeyDown up to date. Any key event, wherever it goes, may change the modifiers.
void NoteKey(const QKeyEvent& event);
void NoteModifiersMayChange();
void ForgetKeys();

}  // namespace platform
