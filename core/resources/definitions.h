// Windows, controls and menus as a resource image describes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/flags.h"

enum class E_WIN_TYPE : uint16_t {
    None = 0,
    DocumentWindow = 1,  // with a title bar
    PlainWindow = 2,     // with a thin border
    DoubleBorderWindow = 3,
    BorderlessWindow = 7,
    ModalDialog = 9,
    ModelessDialog = 10,
    PushButton = 11,
    RadioButton = 12,
    CheckBox = 13,
    HorizontalScrollBar = 14,
    VerticalScrollBar = 15,
    EditField = 16,
    StaticText = 17,
    ListBox = 18,
    ListButton = 19,
    ListEdit = 20,
    GroupBox = 21,
    TextEdit = 22,
    Icon = 23,
    Custom = 24,
    Image = 25,
};

enum class WindowStyle : uint32_t {
    Resizable = 0x1,
    CloseBox = 0x2,
    HorizontalScrollBar = 0x4,
    VerticalScrollBar = 0x8,
    Hidden = 0x10,
    Disabled = 0x20,
    Minimizable = 0x40,
    Minimized = 0x80,
    NoMenuBar = 0x800,
    Maximized = 0x1000,
};

enum class ControlStyle : uint32_t {
    Disabled = 0x1,
    Checked = 0x4,
    Default = 0x8,
    Hidden = 0x10,
    ReadOnly = 0x200,
    MultipleSelection = 0x400,
    AlignLeft = 0x2000,
    AlignCentre = 0x4000,
    AlignRight = 0x8000,
};

enum class TextEditStyle : uint16_t { ReadOnly = 0x1 };

enum class DefinitionUnits : uint16_t { Pixels = 0, Characters = 1, DialogUnits = 2 };

struct DefinitionRect {
    int top = 0, left = 0, bottom = 0, right = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const DefinitionRect&) const = default;
};

// One element of a window definition: the window itself, or one of its controls.
struct WIN_DEF {
    E_WIN_TYPE type = E_WIN_TYPE::None;
    int id = 0;           // the resource id of a window, the control id of a control
    DefinitionRect rect;  // a window's client area; a control's place within it
    DefinitionUnits units = DefinitionUnits::Pixels;
    std::string title;

    Flags<WindowStyle> windowStyle;  // windows and dialogs
    int menuId = 0;

    Flags<ControlStyle> controlStyle;  // controls
    int iconId = 0;

    Flags<TextEditStyle> textEditStyle;  // text edits
    int margin = 0;
    int limit = 0;  // in characters; 0 for none
};

// The window, then its controls in order. Empty when there is no such definition.
using WindowDefinition = std::vector<WIN_DEF>;

struct MenuItemDefinition {
    int tag = 0;  // the command id
    std::string title;
    char mnemonic = 0;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool separator = false;
    bool hasSubmenu = false;  // a submenu may be empty
    std::vector<MenuItemDefinition> submenu;
};

using MenuDefinition = std::vector<MenuItemDefinition>;
