// The ids that WINCURSORSET takes. Those that are not the desktop's own shapes are drawn in the
// core's resources; a module may bring more in its own.
#pragma once

#include <array>

inline constexpr int kCursorArrow = 1020;
inline constexpr int kCursorIBeam = 1021;
inline constexpr int kCursorMove = 1022;
inline constexpr int kCursorHand = 1023;
inline constexpr int kCursorZap = 1024;
inline constexpr int kCursorPencil = 1025;
inline constexpr int kCursorMagnifier = 1026;
inline constexpr int kCursorQuestion = 1027;
inline constexpr int kCursorThickCross = 1040;
inline constexpr int kCursorCross = 1041;
inline constexpr int kCursorDrag = 1047;
inline constexpr std::array<int, 4> kBusyCursors = {1050, 1051, 1052, 1053};
inline constexpr int kCursorColumnBorder = 1100;
inline constexpr int kCursorRowBorder = 1102;
inline constexpr int kCursorProbe = 1110;
inline constexpr int kCursorProbeLow = 1111;
inline constexpr int kCursorProbeHigh = 1112;
inline constexpr int kCursorProbeUndetermined = 1113;
inline constexpr int kCursorProbeUndriven = 1114;
inline constexpr int kCursorProbeConflict = 1115;
