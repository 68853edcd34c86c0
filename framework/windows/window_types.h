// The small types that the operations of a window take and return.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/resources/definitions.h"
#include "core/util/flags.h"
#include "core/util/geometry.h"

// Modal windows lie above palettes, and palettes above documents.
enum class EWINLAYER { Modal, Palette, Document };

// How much of a dialog's keyboard handling a window wants.
enum class EWINNAVIGATE {
    All,              // Tab, arrows in radio groups, Enter and Escape
    NoDefaultButton,  // the same without Enter and Escape
    None,             // keys only reach WinKey, and the focus is not tracked
};

enum class EWINSHOW { Normal, Minimized, Maximized };

enum class EWINWINDOW { Created, AlreadyCreated, NoDefinition, Failed };

// How WINPOSITION places one edge.
enum class EWINPOS {
    Leave,
    Centre,
    KeepSize,          // follow the opposite edge
    Percent,           // that percentage of the container in from its side
    PercentIfOutside,  // the same, only if the edge lies outside the container
    KeepInside,        // if outside: that percentage in from the side it crossed
};

enum class EWINPOSCONTAIN {
    Parent,           // the parent's client area, or the screen
    BesideTaskWindow  // the larger part of the screen above or below the task window
};

struct EdgePlacement {
    EWINPOS mode = EWINPOS::Leave;
    int percent = 0;
};

struct WinPlacement {
    EWINPOSCONTAIN container = EWINPOSCONTAIN::Parent;
    int cascade = 0;  // steps down and to the right
    EdgePlacement left = {};
    EdgePlacement top = {};
    EdgePlacement right = {};
    EdgePlacement bottom = {};
};

inline constexpr WinPlacement kWinCentred{.left = {EWINPOS::Centre},
                                          .top = {EWINPOS::Centre},
                                          .right = {EWINPOS::Centre},
                                          .bottom = {EWINPOS::Centre}};

enum class RestoreSize { Stored, Keep };

struct RestoredPosition {
    bool found = false;                 // a rectangle was stored, and the window moved there
    EWINSHOW state = EWINSHOW::Normal;  // only reported: WINSHOWSTATE applies it
};

struct WinScale {
    int numerator = 1;
    int denominator = 1;
    friend constexpr bool operator==(WinScale, WinScale) = default;
};

// Whose pixels WINPIXELADJUSTPNT and WINPIXELADJUSTRECT count.
enum class PixelMapping {
    Plain,  // 14 units each, without offset or zoom
    Port,   // the current port's
};

enum class ScrollBar { Horizontal, Vertical };

struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
};

using ControlStyles = Flags<ControlStyle>;

// As the index of a new list item: after all others.
inline constexpr int kListEnd = -1;

// Character positions; `last` is just past the selection.
struct TextSelection {
    int first = 0;
    int last = 0;
    friend constexpr bool operator==(TextSelection, TextSelection) = default;
};
inline constexpr int kTextEnd = 32767;

// What Enter does in a text edit.
enum class EWINTXTCRTYPE { NewLine = 1, Navigate = 2 };

enum class InPlaceFlag : uint16_t {
    SelectAll = 0x0100,  // otherwise the caret goes to the click point
    EnterEnds = 0x0200,
    FocusLossEnds = 0x0400,
    EscapeCancels = 0x0800,
    NavigationKeys = 0x1000,       // Tab, back-tab, Enter and Escape end the edit with a direction
    ControlEnterNewLine = 0x2000,  // with NavigationKeys
};
using InPlaceFlags = Flags<InPlaceFlag>;

// A text to be edited where it stands.
struct InPlaceEdit {
    LPNT at = {};  // where the text block's anchor lies
    EUTLANCHOR anchor = EUTLANCHOR::TopLeft;
    InPlaceFlags flags = {};
    LPNT click = {};
    int limit = -1;  // characters; negative for the most an editor holds
    std::string_view text = {};
};

struct InPlaceResult {
    bool cancelled = false;
    std::string_view text = {};  // valid during the call; the original text if cancelled
    int moveH = 0;               // -1 after Tab, 1 after back-tab
    int moveV = 0;               // -1 after Enter, 1 after Shift+Enter
};
