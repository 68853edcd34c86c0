// Key presses as windows receive them. A code below 256 is a Windows-1252 character;
// Ctrl+letter arrives as 1 to 26.
#pragma once

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyLineFeed = 10;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyDelete = 127;
inline constexpr int kKeyUp = 301;
inline constexpr int kKeyDown = 302;
inline constexpr int kKeyRight = 303;
inline constexpr int kKeyLeft = 304;
inline constexpr int kKeyPageUp = 305;
inline constexpr int kKeyPageDown = 306;
inline constexpr int kKeyLineStart = 307;  // Home
inline constexpr int kKeyLineEnd = 308;    // End
inline constexpr int kKeyTextStart = 309;  // Ctrl+Home
inline constexpr int kKeyTextEnd = 310;    // Ctrl+End
inline constexpr int kKeyInsert = 312;
inline constexpr int kKeyWordLeft = 313;   // Ctrl+Left
inline constexpr int kKeyWordRight = 314;  // Ctrl+Right
inline constexpr int kKeyBackTab = 315;    // Shift+Tab
inline constexpr int kKeyF1 = 331;
inline constexpr int kKeyF2 = 332;
inline constexpr int kKeyF3 = 333;
inline constexpr int kKeyF4 = 334;
inline constexpr int kKeyF5 = 335;
inline constexpr int kKeyF6 = 336;

// The code of Ctrl and an upper-case letter.
constexpr int KeyWithControl(char letter) { return letter - 'A' + 1; }

struct KeyModifiers {
    bool shift = false;
    bool control = false;
};

struct KeyPress {
    int code = 0;
    bool shift = false;
    bool control = false;
};
