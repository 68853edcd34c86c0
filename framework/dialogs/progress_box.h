// The one box that says what the program is busy with: the splash box during start-up, a line of
// text and a bar during long operations. While it is open, no other window takes input.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/strings/format.h"

// These open a box if none is open, of either kind, and show the text in it. False if there is no
// box. Only their forms with further arguments read the text as a format.
bool UTLPROGRESSOPEN(std::string_view text);
bool UTLSPLASHOPEN(std::string_view text);

template <typename Arg, typename... Args>
bool UTLPROGRESSOPEN(std::string_view format, const Arg& arg, const Args&... args) {
    return UTLPROGRESSOPEN(StrFormat(format, arg, args...));
}
template <typename Arg, typename... Args>
bool UTLSPLASHOPEN(std::string_view format, const Arg& arg, const Args&... args) {
    return UTLSPLASHOPEN(StrFormat(format, arg, args...));
}

// With a total of 0, `done` is the percentage itself; a negative one takes the bar away. Cheap to
// call often: the box is drawn at most twenty times a second.
void UTLPROGRESSPERCENT(int64_t done, int64_t total);
inline void UTLSPLASHPERCENT(int64_t done, int64_t total) { UTLPROGRESSPERCENT(done, total); }

void UTLPROGRESSCLOSE();
inline void UTLSPLASHCLOSE() { UTLPROGRESSCLOSE(); }
