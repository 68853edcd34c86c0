// The controls of a window. Changing one from code raises no event, texts are shown as they stand,
// and an operation that does not suit a control's kind does nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace platform {

class ScrollBar;

enum class ControlKind {
    PushButton,
    RadioButton,
    CheckBox,
    HorizontalScrollBar,
    VerticalScrollBar,
    EditField,
    Label,  // Wraps at word ends and at line feeds.
    ListBox,
    DropDown,
    EditableDropDown,
    GroupBox,  // Always lies behind the other controls.
    Icon,      // Its text is a sketch.
};

enum class TextAlignment { Left, Center, Right };

struct ControlSpec {
    ControlKind kind = ControlKind::Label;
    int id = 0;
    // In the window's client area. A drop-down is never higher than metrics::kEditHeight.
    Rect rect{};
    std::string text{};
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    bool isDefault = false;                         // Push buttons
    bool readOnly = false;                          // Edit fields; a list that allows no selection
    bool multipleChoice = false;                    // List boxes
    TextAlignment alignment = TextAlignment::Left;  // Labels and edit fields
};

// The items of a list box or drop-down. An index out of range is harmless.
class ItemList {
public:
    virtual int Count() const = 0;
    virtual std::string Item(int index) const = 0;
    // An index out of range, such as -1, appends.
    virtual void Insert(int index, std::string_view text) = 0;
    virtual void Remove(int index) = 0;
    virtual void Clear() = 0;
    virtual bool IsSelected(int index) const = 0;
    // Selecting scrolls the item into view.
    virtual void SetSelected(int index, bool selected) = 0;
    // -1 when nothing is selected.
    virtual int FirstSelected() const = 0;

protected:
    ~ItemList() = default;
};

// Owned by its window. While a control has the focus, the keys that it has no use for (always Tab,
// Enter and Escape) reach the window as character events.
class Control {
public:
    virtual int Id() const = 0;
    virtual ControlKind Kind() const = 0;

    virtual Rect Bounds() const = 0;
    virtual void Move(const Rect& rect) = 0;
    // The control's own state, whatever that of its window.
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Makes it the control that has the keys whenever its window has the focus, and gives the
    // window the focus if that is visible and enabled.
    virtual void Focus() = 0;

    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
    // Characters `first` up to but not including `last`, clamped to the text.
    virtual void SelectText(int first, int last) = 0;
    virtual void SetFont(std::string_view face, int pixelSize, bool bold) = 0;
    // The height at which a label shows its whole text at its present width.
    virtual int HeightForText() const = 0;

    // Radio buttons know nothing of each other.
    virtual bool IsChecked() const = 0;
    virtual void SetChecked(bool checked) = 0;
    virtual void SetDefaultLook(bool isDefault) = 0;

    // Null for the other kinds.
    virtual ItemList* Items() = 0;
    virtual ScrollBar* Bar() = 0;

protected:
    ~Control() = default;
};

}  // namespace platform
