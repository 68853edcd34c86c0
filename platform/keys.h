// The key codes of character events, and the live state of the keyboard.
#pragma once

namespace platform {

// Codes below 256 are Windows-1252 characters; Control with a letter gives 1 to 26.
namespace key {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kLineFeed = 10;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kDelete = 127;
constexpr int kUp = 301;
constexpr int kDown = 302;
constexpr int kRight = 303;
constexpr int kLeft = 304;
constexpr int kPageUp = 305;
constexpr int kPageDown = 306;
constexpr int kLineStart = 307;  // Home
constexpr int kLineEnd = 308;    // End
constexpr int kTextStart = 309;  // Control+Home
constexpr int kTextEnd = 310;    // Control+End
constexpr int kInsert = 312;
constexpr int kWordLeft = 313;   // Control+Left
constexpr int kWordRight = 314;  // Control+Right
constexpr int kBackTab = 315;

// F1 to F15.
constexpr int Function(int number) { return 330 + number; }
// `letter` is a capital.
constexpr int Control(char letter) { return letter - 'A' + 1; }
}  // namespace key

enum class LiveKey { Shift, Control, Tab, Pause, Escape, Alt, Space };

// Whether the key is held at this moment.
bool IsKeyDown(LiveKey key);
// During a long operation, which handles no events: takes in the keys pressed and released since,
// so that IsKeyDown sees them. The keys and clicks themselves reach no window, and timers and idle
// work wait.
void NoteKeysHeld();

}  // namespace platform
