#include <optional>

#include "core/settings/settings.h"
#include "framework/controls/native_control.h"
#include "framework/drawing/drawing_state.h"
#include "framework/tasks/module_resources.h"
#include "framework/windows/navigation.h"
#include "platform/scroll_bar.h"

namespace {

using platform::ControlKind;

constexpr struct {
    E_WIN_TYPE type;
    ControlKind kind;
} kKinds[] = {
    {E_WIN_TYPE::PushButton, ControlKind::PushButton},
    {E_WIN_TYPE::RadioButton, ControlKind::RadioButton},
    {E_WIN_TYPE::CheckBox, ControlKind::CheckBox},
    {E_WIN_TYPE::HorizontalScrollBar, ControlKind::HorizontalScrollBar},
    {E_WIN_TYPE::VerticalScrollBar, ControlKind::VerticalScrollBar},
    {E_WIN_TYPE::EditField, ControlKind::EditField},
    {E_WIN_TYPE::StaticText, ControlKind::Label},
    {E_WIN_TYPE::ListBox, ControlKind::ListBox},
    {E_WIN_TYPE::ListButton, ControlKind::DropDown},
    {E_WIN_TYPE::ListEdit, ControlKind::EditableDropDown},
    {E_WIN_TYPE::GroupBox, ControlKind::GroupBox},
    {E_WIN_TYPE::Icon, ControlKind::Icon},
};

std::optional<ControlKind> KindOfType(E_WIN_TYPE type) {
    for (const auto& entry : kKinds) {
        if (entry.type == type) return entry.kind;
    }
    return std::nullopt;
}

platform::TextAlignment AlignmentOf(ControlStyles styles) {
    if (styles.Has(ControlStyle::AlignCentre)) return platform::TextAlignment::Center;
    if (styles.Has(ControlStyle::AlignRight)) return platform::TextAlignment::Right;
    return platform::TextAlignment::Left;
}

void ApplyFontOverride(platform::Control& control) {
    constexpr int kEightPoints = 11;  // In pixels.
    static const bool wanted =
        INIGETBOOLEAN(EINIFILE::Main, "System", "Override System Font", true);
    if (wanted) control.SetFont("Helv", kEightPoints, /*bold=*/true);
}

bool AddControl(WinWindow& window, int id, E_WIN_TYPE type, const platform::Rect& rect,
                ControlStyles styles, std::string_view text) {
    const std::optional<ControlKind> kind = KindOfType(type);
    if (!kind || !window.State().native) return false;
    platform::Control* control = window.State().native->AddControl({
        .kind = *kind,
        .id = id,
        .rect = rect,
        .text = std::string(text),
        .visible = !styles.Has(ControlStyle::Hidden),
        .enabled = !styles.Has(ControlStyle::Disabled),
        .checked = styles.Has(ControlStyle::Checked),
        .isDefault = styles.Has(ControlStyle::Default),
        .readOnly = styles.Has(ControlStyle::ReadOnly),
        .multipleChoice = styles.Has(ControlStyle::MultipleSelection),
        .alignment = AlignmentOf(styles),
    });
    if (!control) return false;
    if (type == E_WIN_TYPE::PushButton && styles.Has(ControlStyle::Default))
        window.State().markedDefault = id;
    ++window.DrawingState().controlCount;
    ApplyFontOverride(*control);
    return true;
}

platform::ScrollBar* BarOf(const WinWindow& window, int id) {
    platform::Control* control = NativeControl(window, id);
    return control ? control->Bar() : nullptr;
}

}  // namespace

void WinControlsCreate(WinWindow& window, const WindowDefinition& definition) {
    for (const WIN_DEF& element : definition) {
        const DefinitionRect& rect = element.rect;
        const std::string_view text = element.type == E_WIN_TYPE::Icon
                                          ? TskResIcon(window.WINMODULE(), element.iconId)
                                          : element.title;
        AddControl(window, element.id, element.type, {rect.left, rect.top, rect.right, rect.bottom},
                   element.controlStyle, text);
    }
}

bool WinWindow::CTLCREATE(int id, E_WIN_TYPE type, const LRCT& rect, ControlStyles styles,
                          std::string_view title) {
    return id > 0 && AddControl(*this, id, type, WinCurrentPort(*this).ToDevice(rect), styles,
                                title.substr(0, kMaxControlText));
}

void WinWindow::CTLDESTROY(int id) {
    if (!CTLEXISTS(id)) return;
    State().native->RemoveControl(id);
    --DrawingState().controlCount;
    WinNavControlGone(*this, id);
}

int WinWindow::CTLCOUNTGET() const { return DrawingState().controlCount; }

bool WinWindow::CTLEXISTS(int id) const { return NativeControl(*this, id) != nullptr; }

E_WIN_TYPE WinWindow::CTLTYPE(int id) const {
    const platform::Control* control = NativeControl(*this, id);
    if (!control) return E_WIN_TYPE::None;
    for (const auto& entry : kKinds) {
        if (entry.kind == control->Kind()) return entry.type;
    }
    return E_WIN_TYPE::None;
}

int WinWindow::CTLFRONTGET() const { return WinNavCtlFrontGet(*this); }

void WinWindow::CTLFRONTSET(int id) {
    platform::Control* control = NativeControl(*this, id);
    if (!control) return;
    WinNavCtlFrontSet(*this, id);
    control->Focus();
}

void WinWindow::CTLMOVE(int id, const LRCT& rect) {
    if (platform::Control* control = NativeControl(*this, id)) {
        control->Move(WinCurrentPort(*this).ToDevice(rect));
    }
}

LRCT WinWindow::CTLRECTCLIENTGET(int id) const {
    const platform::Control* control = NativeControl(*this, id);
    if (!control) return {};
    const platform::Rect bounds = control->Bounds();
    return WinCurrentPort(*this).ToLogical(platform::Rect{0, 0, bounds.Width(), bounds.Height()});
}

LRCT WinWindow::CTLRECTOUTERGET(int id) const {
    const platform::Control* control = NativeControl(*this, id);
    return control ? WinCurrentPort(*this).ToLogical(control->Bounds()) : LRCT{};
}

void WinWindow::CTLENABLE(int id) {
    if (platform::Control* control = NativeControl(*this, id)) control->SetEnabled(true);
}

void WinWindow::CTLDISABLE(int id) {
    platform::Control* control = NativeControl(*this, id);
    if (!control) return;
    control->SetEnabled(false);
    WinNavControlGone(*this, id);
}

bool WinWindow::CTLISENABLED(int id) const {
    const platform::Control* control = NativeControl(*this, id);
    return control && control->IsEnabled();
}

void WinWindow::CTLSHOW(int id) {
    if (platform::Control* control = NativeControl(*this, id)) control->SetVisible(true);
}

void WinWindow::CTLHIDE(int id) {
    platform::Control* control = NativeControl(*this, id);
    if (!control) return;
    control->SetVisible(false);
    WinNavControlGone(*this, id);
}

bool WinWindow::CTLISVISIBLE(int id) const {
    const platform::Control* control = NativeControl(*this, id);
    return control && control->IsVisible();
}

std::string WinWindow::CTLTITLEGET(int id) const {
    const platform::Control* control = NativeControl(*this, id);
    return control ? control->Text().substr(0, kMaxControlText) : std::string();
}

void WinWindow::CTLTITLESET(int id, std::string_view title) {
    if (platform::Control* control = NativeControl(*this, id)) {
        control->SetText(title.substr(0, kMaxControlText));
    }
}

void WinWindow::CTLEDITTEXTSELECT(int id, int first, int last) {
    if (platform::Control* control = NativeControl(*this, id)) control->SelectText(first, last);
}

int WinWindow::CTLSCROLLPOSGET(int id) const {
    const platform::ScrollBar* bar = BarOf(*this, id);
    return bar ? bar->Position() : 0;
}

void WinWindow::CTLSCROLLPOSSET(int id, int position) {
    if (platform::ScrollBar* bar = BarOf(*this, id)) bar->SetPosition(position);
}

ScrollRange WinWindow::CTLSCROLLRANGEGET(int id) const {
    const platform::ScrollBar* bar = BarOf(*this, id);
    return bar ? ScrollRange{bar->Minimum(), bar->Maximum()} : ScrollRange{};
}

void WinWindow::CTLSCROLLRANGESET(int id, int minimum, int maximum) {
    if (platform::ScrollBar* bar = BarOf(*this, id)) bar->SetRange(minimum, maximum);
}
