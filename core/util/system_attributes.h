// Colours and measures of the desktop, and other small services of the system.
#pragma once

#include <cstdint>
#include <string_view>

enum class EUTLATTR {
    // Colours, as 0x00RRGGBB.
    DialogBackground = 0,
    ControlBackground = 1,
    TaskBackground = 2,
    DocumentBackground = 3,
    WindowColor = 4,
    WindowTextColor = 5,
    HighlightTextColor = 6,
    HighlightColor = 7,
    GrayTextColor = 8,
    // Measures, in logical units.
    ScreenHeight = 9,
    ScreenWidth = 10,
    CascadeStepH = 11,
    CascadeStepV = 12,
    DocumentFrameHeight = 13,
    DocumentFrameWidth = 14,
    PlainFrameHeight = 15,
    PlainFrameWidth = 16,
    DoubleFrameHeight = 17,
    DoubleFrameWidth = 18,
    TitleBarHeight = 19,
    MenuBarHeight = 20,
    ButtonHeight = 21,
    CheckBoxHeight = 22,
    EditFieldHeight = 23,
    HorizontalScrollBarHeight = 24,
    VerticalScrollBarWidth = 25,
    RadioButtonHeight = 26,
    StaticTextHeight = 27,
};

// 0 for an unknown attribute.
int32_t UTLATTRGET(EUTLATTR attribute);
// One of WindowColor to GrayTextColor; anything else gives the window text colour.
uint32_t UtlSystemColorGet(EUTLATTR attribute);

// Starts playing a file of the program's folder, if it exists.
void UTLSOUNDPLAY(std::string_view fileName);
// In bytes. A figure to show: memory is virtual, so an allocation may well exceed it.
int64_t UTLMEMORYFREE();
