// Which window and control have the keys. The layer keeps this itself and only mirrors it into Qt,
// whose own focus needs an active, visible top-level window and reports changes late.
#pragma once

namespace platform {

class QtControl;
class QtWindow;

namespace focus {

// Either may be null.
QtWindow* Holder();
QtControl* HoldingControl();

// To the window itself.
void Give(QtWindow& window);
// To a window or, for a frame, to whatever in it had the keys last.
void Restore(QtWindow& window);
void GiveToControl(QtWindow& window, QtControl& control);
// As GiveToControl, but edit fields report that the user left or entered them.
void MoveByUser(QtWindow& window, QtControl& control);

// These move the focus on when it has to.
void NoteShown(QtWindow& window);
void NoteHidden(QtWindow& window);
void NoteEnabled(QtWindow& window);
void NoteDisabled(QtWindow& window);

// Tells the active frame once more, for when the user comes back from another program.
void AnnounceAgain();
// Brings Qt's focus and the caret in line.
void Refresh();

}  // namespace focus
}  // namespace platform
