// The stored form of a resource image, which the resource compiler writes and the core reads: a
// header, the records, and an index sorted by kind and id. All numbers are big-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/resources/definitions.h"

namespace image_format {

inline constexpr int kLocatorId = 10000;  // a text: total bytes, first slice's id, slice size
inline constexpr size_t kLargestImage = 32767;
inline constexpr int kLargestRecordId = 32767;
inline constexpr uint32_t kMagic = 0xDEADC0DE;
inline constexpr int kVersion = 4;
inline constexpr int kOldVersion = 3;
inline constexpr size_t kHeaderSize = 12;
inline constexpr size_t kIndexEntrySize = 12;

// The size of an average character, in pixels. A dialog unit is a quarter of it across and an
// eighth down.
inline constexpr int kDialogBaseWidth = 7;
inline constexpr int kDialogBaseHeight = 16;

enum class RecordKind : uint16_t {
    MenuBar = 0,
    OtherWindow = 1,
    WordTable = 2,
    Text = 3,
    OtherText = 4,
    Window = 5,
    Font = 6,
    Value = 7,

    // Never stored: these ask for a keyed text inside another record.
    OtherWindowText = 10,
    WindowText = 11,
    MenuText = 12,
};

enum class ElementCode : uint16_t {
    TitledWindow,
    PlainWindow,
    DoubleBorderWindow,
    BorderlessWindow,
    ModalDialog,
    ModelessDialog,
    PushButton,
    RadioButton,
    CheckBox,
    HorizontalScrollBar,
    VerticalScrollBar,
    EditField,
    StaticText,
    ListBox,
    TextEdit,
    Icon,
    ListEdit,
    ListButton,
    GroupBox,
    Custom,
    Image,
};

inline constexpr uint32_t kWindowResizable = 0x1;
inline constexpr uint32_t kWindowCloseBox = 0x2;
inline constexpr uint32_t kWindowHorizontalBar = 0x4;
inline constexpr uint32_t kWindowVerticalBar = 0x8;
inline constexpr uint32_t kWindowHidden = 0x10;
inline constexpr uint32_t kWindowDisabled = 0x20;
inline constexpr uint32_t kWindowMinimizable = 0x40;
inline constexpr uint32_t kWindowNoMenuBar = 0x400;
inline constexpr uint32_t kWindowMaximized = 0x800;

inline constexpr uint32_t kControlDisabled = 0x1;
inline constexpr uint32_t kControlChecked = 0x2;
inline constexpr uint32_t kControlDefault = 0x4;
inline constexpr uint32_t kControlHidden = 0x8;
inline constexpr uint32_t kControlReadOnly = 0x20;
inline constexpr uint32_t kControlMultiple = 0x40;
inline constexpr uint32_t kControlCentre = 0x100;
inline constexpr uint32_t kControlRight = 0x200;

inline constexpr int kSeparatorTag = 65535;
inline constexpr unsigned kItemDisabled = 0x1;
inline constexpr unsigned kItemCheckable = 0x2;
inline constexpr unsigned kItemChecked = 0x4;
inline constexpr unsigned kItemSeparator = 0x8;
inline constexpr unsigned kItemHasSubmenu = 0x10;

}  // namespace image_format
